#include "report_fixture.h"

#include <gtest/gtest.h>

using namespace report_test;

namespace {

// Rows that tell how often the report went back to the start and how many rows it read.
class CountingPipeline : public Pipeline {
public:
    explicit CountingPipeline(Pipeline& rows) : rows_(rows) {}
    void first() override
    {
        ++rewinds;
        rows_.first();
    }
    void next() override
    {
        ++rowsRead;
        rows_.next();
    }
    bool eof() const override { return rows_.eof(); }
    QStringList fieldNames() const override { return rows_.fieldNames(); }
    QVariant value(const QString& field) const override { return rows_.value(field); }
    QVariant value(int column) const override { return rows_.value(column); }

    int rewinds = 0;
    int rowsRead = 0;

private:
    Pipeline& rows_;
};

// The basic layout (51 rows a page) with the page count in the page header too: once sized to its
// text, once in a box too narrow for "Página n de m", which then shows only what fits.
void layoutWithHeaderTotals(Report& report)
{
    basicLayout(report);
    auto& count = report.pageHeader().add<SystemVariable>(SystemVariableKind::PageCount, QRectF(0, 0, 10, 5));
    count.autoSize = true;
    report.pageHeader().add<SystemVariable>(SystemVariableKind::PageNOfM, QRectF(40, 0, 18, 5));
}

struct PrintedText {
    int page;
    QString text;
    QRectF rect;
    bool operator==(const PrintedText&) const = default;
};

std::vector<PrintedText> printedTexts(const PageModel& model)
{
    std::vector<PrintedText> texts;
    for (int page = 0; page < model.pageCount(); ++page)
        for (const auto& item : model.page(page).items)
            if (const auto* text = std::get_if<TextItem>(&item))
                texts.push_back({page, text->text, text->rect});
    return texts;
}

} // namespace

TEST(ReportPageTotals, PageModelReadsTheRowsOnceAndPrintsAsTwoPassesDo)
{
    auto rows = numberedRows(520); // 11 pages: the count has two digits where "?" has one
    CountingPipeline counted(*rows);
    Report report;
    layoutWithHeaderTotals(report);
    report.setPipeline(&counted);

    const PageModel model = report.render();
    EXPECT_EQ(counted.rewinds, 1);
    EXPECT_EQ(counted.rowsRead, 520);

    ASSERT_EQ(model.pageCount(), 11);
    const auto totals = model.findText("Página 3 de 11");
    ASSERT_EQ(totals.size(), 2u); // the header's, then the footer's
    const auto& footer = totals[1];
    EXPECT_EQ(footer.pageIndex, 2);
    EXPECT_EQ(footer.item->rect, QRectF(160, 280, 40, 5)); // margin + its place in the footer
    EXPECT_TRUE(footer.item->alignment & Qt::AlignRight);
    int countsInHeader = 0; // "11" is also the code of row 11, lower down
    for (const auto& hit : model.findText("11"))
        if (hit.item->rect.top() == 10) {
            EXPECT_EQ(hit.pageIndex, countsInHeader++);
            EXPECT_DOUBLE_EQ(hit.item->rect.left(), 10);
        }
    EXPECT_EQ(countsInHeader, 11);
    EXPECT_TRUE(model.findText("?", false).empty());
    // "Página 3 de ?" fits the header's box; "Página 3 de 11" does not, and is drawn whole in a
    // smaller font rather than cut into "Página 3 de 1": from the box's left edge, where it is
    // aligned, to a space (0.784 mm at 8 points) short of its right edge.
    const auto& header = totals[0];
    EXPECT_EQ(header.pageIndex, 2);
    EXPECT_LT(header.item->font.pointSize, 8);
    EXPECT_DOUBLE_EQ(header.item->rect.left(), 50);
    EXPECT_NEAR(header.item->rect.right(), 68 - 0.784, 0.005);
    EXPECT_TRUE(model.findText("Página 3 de 1").empty());

    // The same report page by page, counted first in a pass of its own, prints the same.
    PageModel twoPasses;
    twoPasses.setup = report.page;
    PageModelSink sink(twoPasses);
    EXPECT_EQ(report.renderTo(sink), 11);
    EXPECT_EQ(counted.rewinds, 3);
    EXPECT_EQ(printedTexts(model), printedTexts(twoPasses));
    for (int page = 0; page < 11; ++page)
        EXPECT_EQ(model.page(page).items.size(), twoPasses.page(page).items.size()) << page;
}

TEST(ReportPageTotals, TotalsOutsideThePageBandsStillCountThePagesFirst)
{
    auto rows = numberedRows(120);
    CountingPipeline counted(*rows);
    Report report;
    basicLayout(report);
    report.summary().heightMm = 6;
    report.summary().add<SystemVariable>(SystemVariableKind::PageNOfM, QRectF(0, 0, 40, 5));
    report.setPipeline(&counted);

    const PageModel model = report.render();
    EXPECT_EQ(counted.rewinds, 2);
    ASSERT_EQ(model.pageCount(), 3);
    const auto summary = model.findText("Página 3 de 3");
    ASSERT_EQ(summary.size(), 2u); // the summary's and the footer's
    EXPECT_DOUBLE_EQ(summary[0].item->rect.top(), kBodyTop + 18 * 5);
    EXPECT_EQ(summary[0].pageIndex, 2);
}

// "Página n de m" in a footer box that wraps and grows with its lines: the count is known only
// once every page is laid out, and "Página 3 de 11" takes two lines where "Página 3 de ?" took
// one. The preview and the printed file put its lines at the same places, inside the footer.
TEST(ReportPageTotals, AWrappedTotalThatGrowsItsFooterPrintsAsTwoPassesDo)
{
    auto rows = numberedRows(520);
    Report report;
    basicLayout(report);
    auto& total = report.pageFooter().add<SystemVariable>(SystemVariableKind::PageNOfM, QRectF(100, 3, 18, 3.5));
    total.wordWrap = true;
    total.stretch = true;
    report.setPipeline(rows.get());

    const PageModel preview = report.render();
    PageModel printed;
    printed.setup = report.page;
    PageModelSink sink(printed);
    ASSERT_EQ(report.renderTo(sink), 11);
    ASSERT_EQ(preview.pageCount(), 11);

    // The total's two lines of 3.25 mm grow the 10 mm footer by 3 mm (6.5 - 3.5): it starts at
    // 274 instead of 277, and the total 3 mm into it.
    struct Line {
        QString text;
        double top;
    };
    const Line expected[] = {{"Página 3 de", 277.01}, {"11", 280.25}};
    for (const PageModel* model : {&preview, static_cast<const PageModel*>(&printed)}) {
        const char* which = model == &preview ? "preview" : "printed";
        std::vector<Line> lines;
        for (const PrintedText& text : printedTexts(*model))
            if (text.page == 2 && text.rect.left() == 110)
                lines.push_back({text.text, text.rect.top()});
        ASSERT_EQ(lines.size(), 2u) << which;
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(lines[i].text, expected[i].text) << which;
            EXPECT_NEAR(lines[i].top, expected[i].top, 0.02) << which << ": " << lines[i].text.toStdString();
        }
    }
    EXPECT_TRUE(printedTexts(preview) == printedTexts(printed)) << "the preview and the printed pages differ";
}
