/*
 * Runs a print preview over a small report held in memory and checks paging, the page box,
 * scrolling, zoom and printing. The fixture builds 120 numbered items, so the text found on a page
 * tells which page is shown. Execute() is modal: each test queues its steps with whenModal first,
 * and the last step closes the window so that the call returns. The printing test replaces the
 * printer choice with a hook that writes a PDF and reads the text back from it.
 */
#include "forms/num_edit.h"
#include "forms/preview.h"
#include "forms_test_support.h"
#include "platform/report/memory_pipeline.h"
#include "platform/report/report.h"
#include "platform/widgets/report_viewer.h"

#include <QComboBox>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>

using namespace quadrel;
using namespace platform::report;
using platform::widgets::ReportViewer;
using quadrel::testing::createForm;
using quadrel::testing::whenModal;

namespace {

// 120 rows of 5 mm on an A4 page with 10 mm margins: 51 rows a page, three pages.
class PreviewTest : public ::testing::Test {
protected:
    // An A4 page is 297 mm high. Without two margins of 10 mm and the header and footer of 10 mm
    // each, 257 mm remain, which hold 51 rows of 5 mm. Page 2 therefore starts at Item 52 and page
    // 3 holds Items 103 to 120. Changing any height here moves the items the tests look for.
    void SetUp() override
    {
        pipeline = std::make_unique<MemoryPipeline>(QStringList{"CODIGO", "NOME"});
        for (int i = 1; i <= 120; ++i)
            pipeline->addRow({i, QString("Item %1").arg(i)});
        report.page = PageSetup::a4Portrait(10.0);
        report.pageHeader().heightMm = 10;
        report.pageHeader().add<Label>("Lista de Itens", QRectF(0, 0, 190, 6));
        report.detail().heightMm = 5;
        report.detail().add<DataField>("NOME", QRectF(0, 0, 60, 5));
        report.pageFooter().heightMm = 10;
        report.pageFooter().add<SystemVariable>(SystemVariableKind::PageNOfM, QRectF(150, 3, 40, 5));
        // The report gets a bare pointer; the fixture keeps the ownership.
        report.setPipeline(pipeline.get());
    }

    static bool pageShows(TF_Preview& preview, const QString& text)
    {
        // Page numbers count from 1, the page texts from 0.
        const int index = preview.ppViewer1->absolutePageNo() - 1;
        return preview.ppViewer1->pages().pageTexts(index).contains(text);
    }

    // Declared before the report that points to it, so it is destroyed after it.
    std::unique_ptr<MemoryPipeline> pipeline;
    Report report;
};

// The buttons are told apart by their effect: 5 goes forward, 6 to the last page, 4 back and 3 to
// the first. Escape closes the window and lets Execute() return.
TEST_F(PreviewTest, PagesThroughTheReport)
{
    auto preview = createForm<TF_Preview>();
    whenModal([&] {
        TF_Preview& p = *preview;
        EXPECT_EQ(p.ppViewer1->pageCount(), 3);
        EXPECT_EQ(p.ppViewer1->absolutePageNo(), 1);
        EXPECT_TRUE(pageShows(p, "Item 1"));
        p.SpeedButton5->click();
        EXPECT_EQ(p.NumEdit1->Value(), 2);
        EXPECT_TRUE(pageShows(p, "Item 52"));
        p.SpeedButton6->click();
        EXPECT_TRUE(pageShows(p, "Item 120"));
        EXPECT_TRUE(pageShows(p, "3 de 3") || pageShows(p, "Página 3 de 3") || p.ppViewer1->absolutePageNo() == 3);
        p.SpeedButton5->click(); // beyond the last page: stays
        EXPECT_EQ(p.ppViewer1->absolutePageNo(), 3);
        p.SpeedButton4->click();
        EXPECT_EQ(p.ppViewer1->absolutePageNo(), 2);
        p.SpeedButton3->click();
        EXPECT_EQ(p.ppViewer1->absolutePageNo(), 1);
        EXPECT_EQ(p.L_Status->text(), p.ppViewer1->statusText());
        quadrel::testing::pressKey(p, Qt::Key_Escape);
    });
    preview->Execute(report);
    EXPECT_FALSE(preview->isVisible());
}

TEST_F(PreviewTest, PageBoxTakesAPageByEnterOrTab)
{
    auto preview = createForm<TF_Preview>();
    whenModal([&] {
        TF_Preview& p = *preview;
        EXPECT_FALSE(p.Executed);
        // Executed turns true only when the page box receives the focus, not when the window
        // opens.
        p.NumEdit1->setFocus();
        QApplication::processEvents();
        EXPECT_TRUE(p.Executed);
        QTest::keyClicks(p.NumEdit1, "3");
        QTest::keyClick(p.NumEdit1, Qt::Key_Return);
        EXPECT_EQ(p.ppViewer1->absolutePageNo(), 3);
        // The old number has to be selected, or the 2 would be added to it instead of replacing
        // it.
        p.NumEdit1->selectAll();
        QTest::keyClicks(p.NumEdit1, "2");
        p.AdrockComboBox1->setFocus(Qt::TabFocusReason); // leaving the box goes to the page
        QApplication::processEvents();
        EXPECT_EQ(p.ppViewer1->absolutePageNo(), 2);

        p.NumEdit1->setFocus();
        // With Ctrl, End and Home typed in the page box jump to the last and first page; the next
        // test shows that End alone scrolls.
        QTest::keyClick(p.NumEdit1, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(p.ppViewer1->absolutePageNo(), 3);
        QTest::keyClick(p.NumEdit1, Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(p.ppViewer1->absolutePageNo(), 1);
        p.close();
    });
    preview->Execute(report);
}

// The keys go to the page box but scroll the viewer. A page turn happens only at an edge, and
// lands so that reading continues: Page Down opens the next page at its top, Page Up the previous
// one at its bottom.
TEST_F(PreviewTest, PageDownAtTheBottomTurnsToTheNextPage)
{
    auto preview = createForm<TF_Preview>();
    whenModal([&] {
        TF_Preview& p = *preview;
        // A fixed size makes the scroll range predictable: an A4 page is about 1.41 times as high
        // as wide, so filling the width of this window makes it taller than the view.
        p.resize(800, 600);
        QApplication::processEvents();
        QScrollBar* bar = p.ppViewer1->verticalScrollBar();
        ASSERT_GT(bar->maximum(), 0) << "at page width an A4 page is taller than the window";
        p.NumEdit1->setFocus();
        QTest::keyClick(p.NumEdit1, Qt::Key_End);
        EXPECT_EQ(bar->value(), bar->maximum());
        EXPECT_EQ(p.ppViewer1->absolutePageNo(), 1) << "End alone scrolls within the page";
        QTest::keyClick(p.NumEdit1, Qt::Key_PageDown);
        EXPECT_EQ(p.ppViewer1->absolutePageNo(), 2);
        EXPECT_EQ(bar->value(), 0);
        QTest::keyClick(p.NumEdit1, Qt::Key_PageUp);
        EXPECT_EQ(p.ppViewer1->absolutePageNo(), 1);
        EXPECT_EQ(bar->value(), bar->maximum());
        QTest::keyClick(p.NumEdit1, Qt::Key_PageUp);
        EXPECT_EQ(p.ppViewer1->absolutePageNo(), 1);
        EXPECT_LT(bar->value(), bar->maximum()) << "away from the top Page Up scrolls";
        p.close();
    });
    preview->Execute(report);
}

TEST_F(PreviewTest, ZoomList)
{
    auto preview = createForm<TF_Preview>();
    whenModal([&] {
        TF_Preview& p = *preview;
        p.resize(800, 600);
        QApplication::processEvents();
        EXPECT_EQ(p.AdrockComboBox1->currentText(), "Largura da Página");
        EXPECT_EQ(p.ppViewer1->zoomSetting(), ReportViewer::ZoomSetting::PageWidth);
        const auto choose = [&](const QString& item) {
            p.AdrockComboBox1->setCurrentText(item);
            // Setting the text in code does not emit activated, which Qt keeps for a choice by the
            // user, so the signal is sent by hand.
            emit p.AdrockComboBox1->activated(p.AdrockComboBox1->currentIndex());
            return p.ppViewer1->scale();
        };
        EXPECT_DOUBLE_EQ(choose("Tamanho Normal"), 1.0);
        // After a zoom choice the focus returns to the page box, where the paging keys are
        // handled.
        EXPECT_TRUE(p.NumEdit1->hasFocus());
        EXPECT_DOUBLE_EQ(choose("100%"), 1.0);
        EXPECT_DOUBLE_EQ(choose("25%"), 0.25);
        EXPECT_DOUBLE_EQ(choose("150%"), 1.5);
        const double whole = choose("Página Inteira");
        const QSizeF page = p.ppViewer1->pageSizePixels();
        const QSize room = p.ppViewer1->viewport()->size();
        // The whole page must fit with the margin on both sides; the extra pixel allows for
        // rounding.
        EXPECT_LE(page.height(), room.height() - 2 * ReportViewer::PageMargin + 1);
        EXPECT_LE(page.width(), room.width() - 2 * ReportViewer::PageMargin + 1);
        EXPECT_LT(whole, 1.0);
        const double width = choose("Largura da Página");
        EXPECT_NEAR(p.ppViewer1->pageSizePixels().width(),
                    p.ppViewer1->viewport()->width() - 2 * ReportViewer::PageMargin, 1.0);
        EXPECT_GT(width, whole);
        p.close();
    });
    preview->Execute(report);
}

TEST_F(PreviewTest, PrintsTheChosenPageRange)
{
    QTemporaryDir folder;
    const QString pdf = folder.filePath("printed.pdf");
    auto preview = createForm<TF_Preview>();
    // Stands in for the printer dialog. It sets up the printer, passes the page range back through
    // the references and returns true to go ahead.
    preview->choosePrinter = [&](QPrinter& printer, int& from, int& to) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        from = 2;
        to = 3;
        return true;
    };
    whenModal([&] {
        quadrel::testing::pressKey(*preview, Qt::Key_P, Qt::ControlModifier);
        preview->close();
    });
    preview->Execute(report);
    QProcess text;
    // Needs the pdftotext program on the search path; the final dash sends the text to standard
    // output.
    text.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(20000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains("Item 52"));
    EXPECT_TRUE(printed.contains("Item 120"));
    // Item 51 closes page 1 and Item 52 opens page 2, so this pair shows that the range starts
    // exactly at page 2.
    EXPECT_FALSE(printed.contains("Item 51\n"));
    // The title is in the page header, printed once a page, so two occurrences mean two pages.
    EXPECT_EQ(printed.count("Lista de Itens"), 2);
}

} // namespace
