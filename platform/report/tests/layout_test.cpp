/*
 * Checks where a report puts things on the page, in millimetres from its top left corner: rows
 * that stack and move to the next page, memos that grow or split, callbacks that alter a band, and
 * shapes that become page items. A test lays out bands, hands over its rows if it has any, calls
 * render() and looks up the items in the returned PageModel. Expected positions add the page
 * margin and the heights of the bands above to a component's place in its own band.
 */
#include "report_fixture.h"

#include <gtest/gtest.h>

using namespace report_test;

namespace {
constexpr double kTolerance = 0.01;

// Collects a page's text items in the order the page holds them, passing over lines, shapes and
// images. The pointers refer into the model, which must outlive the result.
std::vector<const TextItem*> textsOnPage(const PageModel& model, int pageIndex)
{
    std::vector<const TextItem*> out;
    for (const auto& item : model.page(pageIndex).items)
        if (const auto* text = std::get_if<TextItem>(&item))
            out.push_back(text);
    return out;
}
} // namespace

TEST(ReportLayout, FieldsLandAtTheirPositionsRowAfterRow)
{
    auto rows = numberedRows(3);
    Report report;
    basicLayout(report);
    report.setPipeline(rows.get());
    const PageModel model = report.render();

    ASSERT_EQ(model.pageCount(), 1);
    const auto title = model.findFirst("Lista de Itens");
    ASSERT_TRUE(title);
    EXPECT_NEAR(title->item->rect.left(), 10, kTolerance); // left margin
    EXPECT_NEAR(title->item->rect.top(), 10, kTolerance);
    EXPECT_TRUE(title->item->alignment & Qt::AlignRight);
    EXPECT_TRUE(title->item->font.bold);
    EXPECT_DOUBLE_EQ(title->item->font.pointSize, 14);

    for (int i = 1; i <= 3; ++i) {
        const auto name = model.findFirst(QString("Item %1").arg(i));
        ASSERT_TRUE(name) << i;
        EXPECT_NEAR(name->item->rect.left(), 10 + 25, kTolerance);
        // Rows are 5 mm high and stack without a gap: row 3 starts 10 mm below the top of the
        // body.
        EXPECT_NEAR(name->item->rect.top(), kBodyTop + (i - 1) * 5, kTolerance);
    }
    const auto value = model.findFirst("4,50"); // 3 * 1.5 through the mask
    ASSERT_TRUE(value);
    EXPECT_NEAR(value->item->rect.top(), kBodyTop + 2 * 5, kTolerance);
    EXPECT_TRUE(value->item->alignment & Qt::AlignRight);
}

// A band set to height 0 prints nothing and leaves its page as it found it: the next group, which
// starts on a fresh page, finds the page still fresh.
TEST(ReportLayout, ABandOfHeightZeroLeavesThePageFresh)
{
    auto rows = numberedRows(4, 2);
    Report report;
    basicLayout(report);
    report.setPipeline(rows.get());
    // G1 is rows 1 and 2, G2 rows 3 and 4. The new page asked for before G2 must not come, since
    // G1 has put nothing in the body.
    report.addGroup("GRUPO").newPage = true;
    report.detail().beforePrint = [](BandEvent& event) {
        event.band.heightMm = event.row.value("GRUPO").toString() == "G1" ? 0 : 5;
    };
    const PageModel model = report.render();

    ASSERT_EQ(model.pageCount(), 1);
    EXPECT_FALSE(model.findFirst("Item 2"));
    const auto third = model.findFirst("Item 3");
    ASSERT_TRUE(third);
    EXPECT_NEAR(third->item->rect.top(), kBodyTop, kTolerance);
    EXPECT_NEAR(model.findFirst("Item 4")->item->rect.top(), kBodyTop + 5, kTolerance);
}

TEST(ReportLayout, DetailThatDoesNotFitMovesToTheNextPage)
{
    auto rows = numberedRows(120); // 51 rows per page: 51 + 51 + 18
    Report report;
    basicLayout(report);
    report.setPipeline(rows.get());
    const PageModel model = report.render();

    ASSERT_EQ(model.pageCount(), 3);
    const auto last = model.findFirst("Item 51");
    const auto firstOfPage2 = model.findFirst("Item 52");
    ASSERT_TRUE(last && firstOfPage2);
    EXPECT_EQ(last->pageIndex, 0);
    EXPECT_LE(last->item->rect.bottom(), kBodyBottom + kTolerance);
    EXPECT_EQ(firstOfPage2->pageIndex, 1);
    EXPECT_NEAR(firstOfPage2->item->rect.top(), kBodyTop, kTolerance);
    EXPECT_EQ(model.findFirst("Item 120")->pageIndex, 2);
    // The page header and footer are on every page; the footer sits at the bottom margin.
    EXPECT_EQ(model.findText("Lista de Itens").size(), 3u);
    const auto footer = model.findFirst("Página 2 de 3");
    ASSERT_TRUE(footer);
    EXPECT_EQ(footer->pageIndex, 1);
    // Page height less the bottom margin and the 10 mm footer band gives the band's top, 277; the
    // text sits 3 mm lower.
    EXPECT_NEAR(footer->item->rect.top(), 297 - 10 - 10 + 3, kTolerance);
}

TEST(ReportLayout, PageNOfMIsRightOnEveryPage)
{
    auto rows = numberedRows(250);
    Report report;
    basicLayout(report);
    report.setPipeline(rows.get());
    // The total is known only when the last page has been laid out, so a first pass counts the
    // pages and a second prints them.
    EXPECT_TRUE(report.needsTwoPasses());
    const PageModel model = report.render();
    ASSERT_EQ(model.pageCount(), 5);
    for (int page = 0; page < 5; ++page) {
        const auto hits = model.findText(QString("Página %1 de 5").arg(page + 1));
        ASSERT_EQ(hits.size(), 1u) << page;
        EXPECT_EQ(hits[0].pageIndex, page);
    }
}

TEST(ReportLayout, StretchingMemoGrowsTheDetailAndPushesTheNextRow)
{
    MemoryPipeline rows({"CODIGO", "DESCRICAO"});
    rows.addRow({1, QString("palavra ").repeated(40).trimmed()});
    rows.addRow({2, "curta"});
    Report report;
    report.page = PageSetup::a4Portrait(10);
    report.detail().heightMm = 4;
    report.detail().add<DataField>("CODIGO", QRectF(0, 0, 10, 4));
    auto& memo = report.detail().add<Memo>(QRectF(20, 0, 40, 4), "DESCRICAO");
    memo.font = font(8);
    report.setPipeline(&rows);
    const PageModel model = report.render();

    // Passing false also matches texts that merely contain the word; the default compares whole
    // texts. Each wrapped line is a text item of its own.
    const auto lines = model.findText("palavra", false);
    ASSERT_GT(lines.size(), 3u);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_GT(lines[i].item->rect.top(), lines[i - 1].item->rect.top());
        EXPECT_NEAR(lines[i].item->rect.top(), lines[i - 1].item->rect.bottom(), kTolerance);
        EXPECT_LE(lines[i].item->rect.width(), 40 + kTolerance);
    }
    QString joined;
    for (const auto& line : lines)
        joined += (joined.isEmpty() ? "" : " ") + line.item->text;
    EXPECT_EQ(joined, QString("palavra ").repeated(40).trimmed()); // nothing lost in the wrapping
    const auto next = model.findFirst("curta");
    ASSERT_TRUE(next);
    // The band grew from 4 mm to the memo's full height, so the second row begins where the last
    // line ends, and its code moves down with it.
    EXPECT_NEAR(next->item->rect.top(), lines.back().item->rect.bottom(), kTolerance);
    EXPECT_NEAR(model.findFirst("2")->item->rect.top(), next->item->rect.top(), kTolerance);
}

TEST(ReportLayout, MemoTallerThanAPageSplitsAcrossPagesAtLineBoundaries)
{
    MemoryPipeline rows({"TEXTO"});
    QStringList paragraphs;
    for (int i = 1; i <= 150; ++i)
        paragraphs << QString("linha %1").arg(i);
    // This short row makes the memo begin below the top of the page, so its first part has to fit
    // in the room left.
    rows.addRow({"antes"});
    rows.addRow({paragraphs.join('\n')});
    rows.addRow({"depois"});
    Report report;
    report.page = PageSetup::a4Portrait(10);
    report.pageFooter().heightMm = 8;
    report.pageFooter().add<SystemVariable>(SystemVariableKind::PageNumber, QRectF(0, 2, 20, 5));
    report.detail().heightMm = 5;
    report.detail().add<Memo>(QRectF(0, 0, 100, 5), "TEXTO");
    report.setPipeline(&rows);
    const PageModel model = report.render();

    ASSERT_GE(model.pageCount(), 2);
    const double bodyBottom = 297 - 10 - 8;
    int previousPage = 0;
    double previousTop = -1;
    for (int i = 1; i <= 150; ++i) {
        const auto hits = model.findText(QString("linha %1").arg(i));
        // Exactly one hit per line: none lost and none printed twice where the memo is cut. Whole
        // texts are compared, so "linha 1" does not find "linha 10".
        ASSERT_EQ(hits.size(), 1u) << "line " << i;
        const auto& hit = hits[0];
        EXPECT_LE(hit.item->rect.bottom(), bodyBottom + kTolerance) << "line " << i << " runs into the footer";
        // On the same page the lines must go down; after a change of page the line must start at
        // the 10 mm margin, as this report has no page header.
        if (hit.pageIndex == previousPage)
            EXPECT_GT(hit.item->rect.top(), previousTop);
        else
            EXPECT_NEAR(hit.item->rect.top(), 10, kTolerance) << "continues at the top of the next page";
        previousPage = hit.pageIndex;
        previousTop = hit.item->rect.top();
    }
    // The memo starts right below the first row rather than on a fresh page.
    EXPECT_EQ(model.findFirst("linha 1")->pageIndex, 0);
    EXPECT_EQ(model.findFirst("depois")->pageIndex, model.findFirst("linha 150")->pageIndex);
    EXPECT_EQ(model.findText("1").size(), 1u); // page numbers
}

// The page count of the first pass holds when bands split over pages and others move whole.
TEST(ReportLayout, PageCountOfTheFirstPassMatchesThePagesPrinted)
{
    MemoryPipeline rows({"TEXTO"});
    QStringList paragraphs;
    for (int i = 1; i <= 130; ++i)
        paragraphs << QString("linha %1").arg(i);
    // Rows 5, 18 and 31 carry 130 lines and split over pages; the other 37 hold a single line and
    // move whole when they do not fit.
    for (int r = 0; r < 40; ++r)
        rows.addRow({r % 13 == 5 ? paragraphs.join('\n') : QString("curta %1").arg(r)});
    Report report;
    report.page = PageSetup::a4Portrait(10);
    report.pageFooter().heightMm = 8;
    report.pageFooter().add<SystemVariable>(SystemVariableKind::PageNOfM, QRectF(0, 2, 60, 5));
    report.detail().heightMm = 5;
    report.detail().add<Memo>(QRectF(0, 0, 100, 5), "TEXTO");
    report.detail().add<DataField>("TEXTO", QRectF(110, 0, 30, 5)); // one line, clipped
    report.setPipeline(&rows);
    const PageModel model = report.render();
    ASSERT_GE(model.pageCount(), 6);
    // The printed total comes from the first pass, while pageCount() is what the second produced,
    // so any difference in layout between the passes fails here.
    for (int page = 1; page <= model.pageCount(); ++page)
        EXPECT_EQ(model.findText(QString("Página %1 de %2").arg(page).arg(model.pageCount())).size(), 1u) << page;
}

TEST(ReportLayout, BeforePrintChangesVisibilityTextAndHeight)
{
    auto rows = numberedRows(4);
    Report report;
    basicLayout(report);
    auto& detail = report.detail();
    auto& flag = detail.add<Label>("", QRectF(130, 0, 30, 5), "flag");
    // Row 1 gets an empty label, row 2 prints "par", row 3 has its band closed to 0, and row 4
    // gets "par" but hidden.
    detail.beforePrint = [&](BandEvent& event) {
        const int code = event.row.value("CODIGO").toInt();
        flag.setText(code % 2 == 0 ? "par" : "");
        flag.visible = code != 4;
        event.band.heightMm = code == 3 ? 0 : 5; // row 3 takes no room and prints nothing
    };
    int afterCount = 0;
    // Runs in both passes, and for row 3 as well though it prints nothing. A callback that keeps a
    // count or total of its own must allow for this in a report that prints its page count.
    detail.afterPrint = [&](BandEvent&) { ++afterCount; };
    report.setPipeline(rows.get());
    const PageModel model = report.render();

    EXPECT_EQ(model.findText("par").size(), 1u); // row 2; row 4's label is hidden
    EXPECT_FALSE(model.findFirst("Item 3"));
    const auto four = model.findFirst("Item 4");
    ASSERT_TRUE(four);
    EXPECT_NEAR(four->item->rect.top(), kBodyTop + 2 * 5, kTolerance);
    EXPECT_EQ(afterCount, 2 * 4); // two passes, four rows
}

TEST(ReportLayout, EmptyDataStillPrintsTitleSummaryAndPageBands)
{
    MemoryPipeline rows({"GRUPO", "CODIGO", "NOME", "VALOR"});
    Report report;
    basicLayout(report);
    report.title().heightMm = 8;
    report.title().add<Label>("Título", QRectF(0, 0, 50, 6));
    auto& group = report.addGroup("GRUPO");
    group.header.heightMm = 5;
    group.header.add<Label>("Grupo:", QRectF(0, 0, 20, 5));
    report.summary().heightMm = 6;
    report.summary().add<Label>("TOTAL", QRectF(0, 0, 20, 5));
    report.summary().add<CalcField>(CalcKind::Sum, "VALOR", QRectF(90, 0, 30, 5), "#,0.00;-#,0.00");
    report.setPipeline(&rows);
    const PageModel model = report.render();

    ASSERT_EQ(model.pageCount(), 1);
    // With no rows there is no group to open, so its header is left out, while the sum prints as
    // 0,00 and not as a blank.
    EXPECT_EQ(model.pageTexts(0), (QStringList{"Lista de Itens", "Título", "TOTAL", "0,00", "Página 1 de 1"}));
    EXPECT_FALSE(model.findFirst("Grupo:"));
}

TEST(ReportLayout, NoPipelinePrintsTheStaticBandsOnce)
{
    Report report;
    basicLayout(report);
    report.detail().heightMm = 5;
    const PageModel model = report.render();
    ASSERT_EQ(model.pageCount(), 1);
    // basicLayout() gives the detail data fields, which have no row to read here; the page must
    // still come out, with its header.
    EXPECT_TRUE(model.findFirst("Lista de Itens"));
}

TEST(ReportLayout, LabelsAutoSizeWrapAndKeepTheirAnchor)
{
    Report report;
    report.page = PageSetup::a4Landscape(5);
    auto& band = report.title();
    band.heightMm = 20;
    auto& right = band.add<Label>("Direita", QRectF(100, 0, 50, 5));
    // Shrinks the box to its text but keeps the side the alignment names: the right edge stays at
    // 5 + 150 and only the left one moves.
    right.autoSize = true;
    right.alignment = Qt::AlignRight;
    auto& centre = band.add<Label>("Centro", QRectF(100, 6, 50, 5));
    centre.autoSize = true;
    centre.alignment = Qt::AlignHCenter;
    auto& wrapped = band.add<Label>("um dois tres quatro cinco seis sete", QRectF(0, 0, 15, 8));
    wrapped.wordWrap = true;
    const PageModel model = report.render();

    const auto r = model.findFirst("Direita")->item->rect;
    EXPECT_NEAR(r.right(), 5 + 150, kTolerance);
    EXPECT_LT(r.width(), 50);
    EXPECT_GT(r.width(), 2);
    const auto c = model.findFirst("Centro")->item->rect;
    EXPECT_NEAR(c.center().x(), 5 + 125, kTolerance);
    // A fixed (non-stretching) box shows only the lines that fit its height.
    double bottom = 0;
    int lines = 0;
    // Only the wrapped label starts at the left margin, 5 mm; the other two lie beyond 100 mm, so
    // a left edge under 6 picks out its lines.
    for (const auto* text : textsOnPage(model, 0))
        if (text->rect.left() < 6) {
            ++lines;
            bottom = std::max(bottom, text->rect.bottom());
        }
    EXPECT_GE(lines, 1);
    // The box ends at 5 + 8 = 13 mm; the extra 4 allow a line that begins inside it to run over.
    EXPECT_LE(bottom, 5 + 8 + 4); // at most one line below the box
    EXPECT_TRUE(model.setup.isLandscape());
}

TEST(ReportLayout, ShapesRulesAndImagesBecomePageItems)
{
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    Report report;
    report.page = PageSetup::a4Portrait(10);
    auto& header = report.pageHeader();
    header.heightMm = 20;
    header.add<Image>(QRectF(0, 0, 30, 30), logo, ImageFit::KeepAspect);
    header.add<Shape>(QRectF(40, 0, 50, 10), QColor(Qt::lightGray), 0.0);
    auto& side = header.add<Rule>(Qt::Vertical, QRectF(100, 2, 0, 3), 1.5);
    // On its own measures the rule would end 2 + 3 = 5 mm below the band's top; with this its end
    // follows the band's height of 20.
    side.followBandHeight = true;
    const PageModel model = report.render();

    const auto& items = model.page(0).items;
    ASSERT_EQ(items.size(), 3u);
    const auto& image = std::get<ImageItem>(items[0]);
    EXPECT_TRUE(image.keepAspect);
    // The item keeps the whole 30 mm box and a flag for the proportions, so fitting the 2:1
    // picture is left to the drawing. The box is taller than the 20 mm band, which does not grow
    // for it.
    EXPECT_EQ(image.rect, QRectF(10, 10, 30, 30));
    EXPECT_EQ(std::get<RectItem>(items[1]).fill, QColor(Qt::lightGray));
    const auto& line = std::get<LineItem>(items[2]);
    EXPECT_NEAR(line.to.y(), 10 + 20, kTolerance); // reaches the band's bottom
    EXPECT_DOUBLE_EQ(line.weightPt, 1.5);
}

TEST(ReportLayout, UnknownFieldIsAClearError)
{
    auto rows = numberedRows(1);
    Report report;
    report.detail().heightMm = 5;
    report.detail().add<DataField>("NAO_EXISTE", QRectF(0, 0, 10, 5));
    report.setPipeline(rows.get());
    try {
        report.render();
        // Reached only if render() returns. FAIL() leaves the test by returning, not by throwing,
        // so the catch below does not see it.
        FAIL() << "expected an error";
    } catch (const std::out_of_range& error) {
        EXPECT_NE(std::string(error.what()).find("NAO_EXISTE"), std::string::npos);
    }
}
