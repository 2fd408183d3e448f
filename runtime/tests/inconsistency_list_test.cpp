/*
 * Checks the accounting inconsistency list on screen, in its rendered report and in a printed PDF.
 * The fixture fixes the server clock and inserts the rows before it creates the form, because the
 * tests read header, grid and report without any further load step. One row carries a very long
 * description to exercise wrapping, and the many short rows push the report past one page.
 * Printing goes through the choosePrinter hook, which lets a test redirect the output to a file or
 * cancel.
 */
#include "runtime/inconsistency_form.h"
#include "runtime/tests/runtime_fixture.h"

#include "platform/report/report.h"
#include "platform/report/tests/pdf_probe.h"
#include "platform/ui/application.h"

#include "platform/widgets/table_view_grid.h"

#include <QApplication>
#include <QLayout>
#include <QTest>

#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QToolButton>

using namespace quadrel;

namespace {

class InconsistencyList : public RuntimeFixture {
protected:
    InconsistencyList()
    {
        setServerClock("2026-12-17 09:30:00");
        // Dates cycle through the days 1 to 28: i = 27 gives 28, i = 28 gives 01 and i = 90 gives
        // 07. Keys run from 1001 to 1090 and documents from 000001 to 000090. The second
        // placeholder occurs twice, so the key also appears in the description.
        for (int i = 1; i <= 90; ++i)
            exec(QStringLiteral("insert into tolva_fis.inconsistencia_contabilizacao "
                                "(codigo_empresa, data, chave, especie, documento, descricao_erro) "
                                "values (1, '2026-12-%1', %2, 'NF', '%3', 'Conta contábil ausente na linha %2.')")
                     .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                     .arg(1000 + i)
                     .arg(i, 6, 10, QLatin1Char('0')));
        exec(QStringLiteral("insert into tolva_fis.inconsistencia_contabilizacao "
                            "(codigo_empresa, data, chave, especie, documento, descricao_erro) values "
                            "(1, '2026-12-01', 999, 'CTE', '000999', '%1')")
                 .arg(longDescription()));
        form_ = platform::ui::Form::create<TF_ProcessarContabilizacaoInconsistencia>();
    }
    ~InconsistencyList() override { delete form_; }

    // Joins palavra0 to palavra59 and a closing marker, so a test can find the beginning and the
    // end of the text separately.
    static QString longDescription()
    {
        QStringList words;
        for (int i = 0; i < 60; ++i)
            words << QStringLiteral("palavra%1").arg(i);
        return words.join(' ') + QStringLiteral(" FIM-DA-DESCRICAO");
    }

    TF_ProcessarContabilizacaoInconsistencia* form_ = nullptr;
};

TEST_F(InconsistencyList, HeaderTextsComeFromTheSession)
{
    EXPECT_EQ(form_->sEmpresaContabil, "FRIGORíFICO CORDALIS LTDA");
    // Both ends of the period are the day set on the server clock.
    EXPECT_EQ(form_->sPeriodoContabil, "17/12/2026 a 17/12/2026");
    // The 90 numbered rows and the one with the long description.
    EXPECT_EQ(form_->cxGrid1->rowCount(), 91);
    EXPECT_EQ(form_->footerTotal->text(), "Total:91");
}

TEST_F(InconsistencyList, GridShowsTheSixColumnsUnderTheirTitles)
{
    QStringList titles;
    int dateColumn = -1;
    for (int column = 0; column < form_->cxGrid1->columnCount(); ++column) {
        // Hidden columns are skipped, so the grid may hold more fields than the six titles.
        if (form_->cxGrid1->isColumnHidden(column))
            continue;
        titles << form_->cxGrid1->columnTitle(column);
        if (form_->cxGrid1->fieldName(column).compare("DATA", Qt::CaseInsensitive) == 0)
            dateColumn = column;
    }
    EXPECT_EQ(titles, (QStringList{"Empresa", "Data", "Chave", "Espécie", "Documento", "Descrição"}));
    // Stops here if no visible DATA column was found, as -1 is not a usable index.
    ASSERT_GE(dateColumn, 0);
    // Day 01 belongs to i = 28, 56 and 84 and to the long row; the stored ISO date must appear as
    // day/month/year.
    EXPECT_EQ(form_->cxGrid1->displayText(0, dateColumn), "01/12/2026");
}

TEST_F(InconsistencyList, PrintedListStretchesTheDescriptionAndNumbersThePages)
{
    const auto pages = form_->Relatorio->render();
    ASSERT_GE(pages.pageCount(), 2);
    // As many hits as pages: the title is expected to repeat on each page.
    EXPECT_EQ(pages.findText("Relação Inconsistências Contabilização").size(), size_t(pages.pageCount()));
    ASSERT_TRUE(pages.findFirst("FRIGORíFICO CORDALIS LTDA"));
    const auto first = pages.findFirst("palavra0", false);
    const auto last = pages.findFirst("FIM-DA-DESCRICAO", false);
    ASSERT_TRUE(first && last);
    // A larger top lies further down the page, so the end of the description must sit on a lower
    // line than its beginning.
    EXPECT_GT(last->item->rect.top(), first->item->rect.top()) << "the description runs over several lines";
}

TEST_F(InconsistencyList, FooterShowsThePrintDateWithoutTime)
{
    const auto pages = form_->Relatorio->render();
    const auto caption = pages.findFirst("Emissão:");
    ASSERT_TRUE(caption);
    const QRegularExpression dateOnly(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}$"));
    QStringList printed;
    // The date is a separate text item, so it is found by position: on the caption's page, level
    // with it to within 0.5, and starting between 0.5 before and 5 after its right edge. For a
    // caption ending at 20, that means a left edge between 19.5 and 25.
    for (const auto& item : pages.page(caption->pageIndex).items) {
        const auto* text = std::get_if<platform::report::TextItem>(&item);
        if (text && qAbs(text->rect.top() - caption->item->rect.top()) < 0.5 &&
            text->rect.left() > caption->item->rect.right() - 0.5 && text->rect.left() < caption->item->rect.right() + 5)
            printed << text->text;
    }
    ASSERT_EQ(printed.size(), 1);
    // The pattern is anchored at both ends, so a date followed by a time would fail.
    EXPECT_TRUE(dateOnly.match(printed.front()).hasMatch()) << printed.front().toStdString();
}

TEST_F(InconsistencyList, PrintButtonFollowsADividerAfterTheCloseButton)
{
    auto* bar = form_->ToolBar1->layout();
    ASSERT_TRUE(form_->ToolButton1);
    const int close = bar->indexOf(form_->B_Sair);
    // indexOf() gives -1 for a missing widget, and -1 + 1 would then accept a divider at position
    // 0.
    EXPECT_GE(close, 0);
    EXPECT_EQ(bar->indexOf(form_->ToolButton1), close + 1);
    EXPECT_EQ(bar->indexOf(form_->B_Imprime), close + 2);
    EXPECT_EQ(form_->B_Imprime->toolTip(), "Imprimir o relatório");
}

TEST_F(InconsistencyList, EnterInTheGridIsLeftToTheGrid)
{
    form_->show();
    // Keyboard focus needs an active window, hence the wait before setFocus().
    QApplication::setActiveWindow(form_);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_));
    form_->cxGrid1->setFocus();
    const int column = form_->cxGrid1->selectedColumn();
    QTest::keyClick(form_->cxGrid1, Qt::Key_Return);
    EXPECT_EQ(form_->cxGrid1->selectedColumn(), column);
    EXPECT_TRUE(form_->cxGrid1->hasFocus());
    form_->hide();
}

TEST_F(InconsistencyList, PrintsToAPdfWhoseTextHoldsEveryRow)
{
    const QString pdf = temp_.filePath("inconsistencias.pdf");
    // Fixes the print time, so the output does not depend on the day of the run.
    form_->Relatorio->setPrintDateTime(QDateTime(QDate(2026, 12, 17), QTime(9, 30)));
    // Stands in for the printer dialog; returning true lets the print go ahead.
    form_->choosePrinter = [&](QPrinter& printer, int) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    form_->B_Imprime->click();

    QProcess pdftotext;
    // Needs the pdftotext tool on the path. The final dash sends the text to standard output, and
    // the layout option keeps columns side by side.
    pdftotext.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    // pdftotext ends each page with a form feed, so the empty piece after the last one is dropped.
    const QStringList pagesText = text.split('\f', Qt::SkipEmptyParts);
    ASSERT_GE(pagesText.size(), 2);

    EXPECT_TRUE(text.contains("Relação Inconsistências Contabilização"));
    for (const char* heading : {"Empresa", "Data", "Chave", "Espécie", "Documento", "Descrição"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(heading))) << heading;
    EXPECT_TRUE(text.contains("Período:") && text.contains("17/12/2026 a 17/12/2026"));
    for (int i = 1; i <= 90; ++i)
        EXPECT_TRUE(text.contains(QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')))) << "row " << i;
    EXPECT_TRUE(text.contains("palavra0") && text.contains("FIM-DA-DESCRICAO"));
    // The word boundary keeps page 1 from being satisfied by "10".
    for (int page = 0; page < pagesText.size(); ++page)
        EXPECT_TRUE(QRegularExpression(QStringLiteral("Pag\\.:\\s+%1\\b").arg(page + 1)).match(pagesText[page]).hasMatch())
            << "page " << page + 1;

    // The file is the preview's pages: the same count, each with its texts, in fonts it carries.
    const auto preview = form_->Relatorio->render();
    // Must stop on a mismatch, since the loop below indexes both lists with the same page number.
    ASSERT_EQ(pagesText.size(), preview.pageCount());
    // Whitespace is collapsed on both sides because the layout option pads the text with spaces.
    for (int page = 0; page < preview.pageCount(); ++page)
        for (const QString& item : preview.pageTexts(page))
            EXPECT_TRUE(pagesText[page].simplified().contains(item.simplified())) << item.toStdString() << " page " << page + 1;
    const auto fonts = report_test::pdfFonts(pdf);
    // An empty font list would let the loop below pass without checking anything.
    ASSERT_FALSE(fonts.empty());
    for (const auto& font : fonts)
        EXPECT_TRUE(font.embedded) << font.name.toStdString();
}

TEST_F(InconsistencyList, CancellingThePrinterChoicePrintsNothing)
{
    const QString pdf = temp_.filePath("cancelado.pdf");
    bool asked = false;
    form_->choosePrinter = [&](QPrinter& printer, int) {
        // Without this flag a missing file would prove nothing, as the hook might never have been
        // called.
        asked = true;
        // The printer is set up completely before refusing, so a print that went ahead regardless
        // would leave a file at this path.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return false;
    };
    form_->B_Imprime->click();
    EXPECT_TRUE(asked);
    EXPECT_FALSE(QFile::exists(pdf));
}

} // namespace
