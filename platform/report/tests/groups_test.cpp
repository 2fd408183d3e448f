/*
 * Checks how a report breaks its rows into groups: the order in which group headers, rows, footers
 * and the summary print, where pages start, and which totals begin again at a break. GroupedReport
 * builds a layout with one group over numbered rows; a test may still change the group or the
 * title before it calls render(). The tests on nested groups and on the detail's callback build
 * their own small table. Results are read back from the PageModel by searching for printed texts.
 */
#include "report_fixture.h"

#include <gtest/gtest.h>

using namespace report_test;

namespace {

// Outer group on GRUPO with header and footer (sum and count), report summary with totals.
struct GroupedReport {
    // Declared before report and so destroyed after it: report is given only the raw pointer from
    // rows.get().
    std::unique_ptr<MemoryPipeline> rows;
    Report report;
    Group* group = nullptr;

    explicit GroupedReport(int count, int groupSize) : rows(numberedRows(count, groupSize))
    {
        basicLayout(report);
        group = &report.addGroup("GRUPO");
        group->header.heightMm = 6;
        group->header.add<Label>("Grupo:", QRectF(0, 0, 15, 5));
        group->header.add<DataField>("GRUPO", QRectF(16, 0, 20, 5));
        group->footer.heightMm = 6;
        group->footer.add<Label>("Total Grupo", QRectF(0, 0, 30, 5));
        // The footer prints when the next row shows another key, yet it reads the closed group's
        // last row: G1, not G2.
        group->footer.add<DataField>("GRUPO", QRectF(31, 0, 20, 5), QString(), "lastGroup");
        auto& sum = group->footer.add<CalcField>(CalcKind::Sum, "VALOR", QRectF(90, 0, 30, 5), "#,0.00;-#,0.00");
        // Tied to the group, the sum starts from zero for each value of GRUPO: 9,00, then 22,50,
        // then 10,50 for seven rows in threes.
        sum.resetGroup = group;
        auto& rowCount = group->footer.add<CalcField>(CalcKind::Count, "", QRectF(125, 0, 20, 5), "0");
        rowCount.resetGroup = group;
        report.summary().heightMm = 6;
        report.summary().add<Label>("TOTAL", QRectF(0, 0, 20, 5));
        // No resetGroup here, so this sum runs through the breaks to the end: 42,00 for the same
        // seven rows.
        report.summary().add<CalcField>(CalcKind::Sum, "VALOR", QRectF(90, 0, 30, 5), "#,0.00;-#,0.00");
        report.setPipeline(rows.get());
    }
};

} // namespace

TEST(ReportGroups, HeadersFootersAndSumsInReadingOrder)
{
    GroupedReport fixture(7, 3); // G1: 1..3, G2: 4..6, G3: 7
    const PageModel model = fixture.report.render();
    ASSERT_EQ(model.pageCount(), 1);
    // VALOR is 1.5 times the code, so G1 sums 1.5 + 3 + 4.5 = 9. The end of the data closes G3 as
    // a change of key would, before the summary.
    const QStringList expected{
        "Lista de Itens",
        "Grupo:", "G1", "1", "Item 1", "1,50", "2", "Item 2", "3,00", "3", "Item 3", "4,50",
        "Total Grupo", "G1", "9,00", "3",
        "Grupo:", "G2", "4", "Item 4", "6,00", "5", "Item 5", "7,50", "6", "Item 6", "9,00",
        "Total Grupo", "G2", "22,50", "3",
        "Grupo:", "G3", "7", "Item 7", "10,50",
        "Total Grupo", "G3", "10,50", "1",
        "TOTAL", "42,00",
        "Página 1 de 1"};
    EXPECT_EQ(model.pageTexts(0), expected);
}

TEST(ReportGroups, NewPagePerGroupStartsEachLaterGroupOnAFreshPage)
{
    GroupedReport fixture(7, 3);
    // Takes effect from the second group on: G1 stays on the first page, so three groups make
    // three pages.
    fixture.group->newPage = true;
    const PageModel model = fixture.report.render();
    ASSERT_EQ(model.pageCount(), 3);
    for (int page = 0; page < 3; ++page) {
        const auto header = model.findText(QString("G%1").arg(page + 1));
        ASSERT_EQ(header.size(), 2u); // header and footer
        EXPECT_EQ(header[0].pageIndex, page);
        EXPECT_NEAR(header[0].item->rect.top(), kBodyTop, 0.01);
        EXPECT_EQ(model.findText(QString("Página %1 de 3").arg(page + 1)).size(), 1u);
    }
    EXPECT_EQ(model.findFirst("TOTAL")->pageIndex, 2);
}

// A title before a group that starts each value on a new page: the first group shares the
// title's page, and each group's footer closes the group on the group's own page.
TEST(ReportGroups, TheFirstOfTheGroupsThatStartPagesFollowsTheTitleOnItsPage)
{
    GroupedReport fixture(7, 3);
    fixture.group->newPage = true;
    fixture.report.title().heightMm = 12;
    fixture.report.title().add<Label>("Relação de Itens por Grupo", QRectF(0, 0, 120, 8));
    const PageModel model = fixture.report.render();
    ASSERT_EQ(model.pageCount(), 3);
    EXPECT_EQ(model.pageTexts(0).mid(0, 6), (QStringList{"Lista de Itens", "Relação de Itens por Grupo", "Grupo:", "G1", "1", "Item 1"}));
    EXPECT_NEAR(model.findFirst("Grupo:")->item->rect.top(), kBodyTop + 12, 0.01);
    const auto footers = model.findText("Total Grupo");
    ASSERT_EQ(footers.size(), 3u);
    for (int group = 0; group < 3; ++group) {
        EXPECT_EQ(footers[group].pageIndex, group) << group;
        EXPECT_EQ(model.findText(QString("G%1").arg(group + 1)).at(1).pageIndex, group) << group; // the footer's key
    }
    EXPECT_EQ(model.findFirst("TOTAL")->pageIndex, 2);
}

TEST(ReportGroups, HeaderRepeatsOnThePageAGroupRunsOntoAndSumsCarryOver)
{
    GroupedReport fixture(60, 60); // one group longer than a page
    const PageModel model = fixture.report.render();
    ASSERT_EQ(model.pageCount(), 2);
    const auto headers = model.findText("Grupo:");
    ASSERT_EQ(headers.size(), 2u);
    EXPECT_EQ(headers[1].pageIndex, 1);
    EXPECT_NEAR(headers[1].item->rect.top(), kBodyTop, 0.01);
    // 6 mm header + 50 rows of 5 mm fill the 257 mm body.
    EXPECT_EQ(model.findFirst("Item 50")->pageIndex, 0);
    // Row 51 would end at 6 + 51 * 5 = 261 mm, past the 257 mm body, so it moves on and starts
    // below the reprinted 6 mm header.
    const auto firstRowOnPage2 = model.findFirst("Item 51");
    EXPECT_EQ(firstRowOnPage2->pageIndex, 1);
    EXPECT_NEAR(firstRowOnPage2->item->rect.top(), kBodyTop + 6, 0.01);
    EXPECT_TRUE(model.findFirst("2.745,00")); // 1.5 * (1 + ... + 60): not reset by the reprint
    EXPECT_TRUE(model.findFirst("60"));
}

TEST(ReportGroups, WithoutReprintTheNextPageStartsWithTheRows)
{
    GroupedReport fixture(60, 60);
    fixture.group->reprintHeaderOnNewPage = false;
    const PageModel model = fixture.report.render();
    EXPECT_EQ(model.findText("Grupo:").size(), 1u);
    // Page one still holds 50 rows, as its own header takes 6 mm there; row 51 then starts right
    // at the top of the body.
    EXPECT_NEAR(model.findFirst("Item 51")->item->rect.top(), kBodyTop, 0.01);
}

TEST(ReportGroups, NestedGroupsBreakInnerFootersFirstAndResetOnlyTheirSums)
{
    MemoryPipeline rows({"APURACAO", "MOTORISTA", "VALOR"});
    rows.addRow({1, "Ana", 10.0});
    rows.addRow({1, "Ana", 5.0});
    rows.addRow({1, "Bia", 1.0});
    rows.addRow({2, "Bia", 2.0}); // same driver, new settlement: both groups break
    Report report;
    report.detail().heightMm = 5;
    auto& outer = report.addGroup("APURACAO");
    // Groups nest in the order they are added, so this one lies inside APURACAO. Its key comes
    // from a function of the row, not a field name.
    auto& inner = report.addGroup([](const Row& row) { return row.value("MOTORISTA"); });
    outer.footer.heightMm = 5;
    outer.footer.add<Label>("fim apuracao", QRectF(0, 0, 30, 5));
    auto& outerSum = outer.footer.add<CalcField>(CalcKind::Sum, "VALOR", QRectF(40, 0, 20, 5), "0.00");
    outerSum.resetGroup = &outer;
    inner.footer.heightMm = 5;
    inner.footer.add<DataField>("MOTORISTA", QRectF(0, 0, 30, 5));
    auto& innerSum = inner.footer.add<CalcField>(CalcKind::Sum, "VALOR", QRectF(40, 0, 20, 5), "0.00");
    innerSum.resetGroup = &inner;
    // Ten times the value, so an inner total cannot be mistaken for an outer one: Ana gives (10 +
    // 5) * 10 = 150.
    innerSum.expression = [](const Row& row) { return row.value("VALOR").toDouble() * 10; };
    report.setPipeline(&rows);
    const PageModel model = report.render();
    // The detail has no components, so only footers appear. From Ana to Bia only the inner sum
    // restarts; the outer one goes on to 10 + 5 + 1 = 16. The fourth row changes only APURACAO,
    // yet closes the inner group too, so Bia prints 10 and then 20, not a single 30.
    EXPECT_EQ(model.pageTexts(0),
              (QStringList{"Ana", "150,00", "Bia", "10,00", "fim apuracao", "16,00", "Bia", "20,00", "fim apuracao", "2,00"}));
}

// The synthetic gratification layout: a driver's total footer shows only when the driver has
// more than one line, decided in the detail's before-print from the neighbour columns.
TEST(ReportGroups, DetailBeforePrintDecidesTheGroupFooterVisibility)
{
    MemoryPipeline rows({"MOTORISTA", "ANTERIOR", "PROXIMO", "VALOR"});
    rows.addRow({"Ana", QVariant(), "Bia", 1.0});
    rows.addRow({"Bia", "Ana", "Bia", 2.0});
    rows.addRow({"Bia", "Bia", "Caio", 3.0});
    rows.addRow({"Caio", "Bia", QVariant(), 4.0});
    Report report;
    auto& group = report.addGroup("MOTORISTA");
    group.footer.heightMm = 5;
    group.footer.add<Label>("Total Motorista", QRectF(0, 0, 30, 5));
    report.detail().heightMm = 5;
    auto& name = report.detail().add<DataField>("MOTORISTA", QRectF(0, 0, 30, 5));
    report.detail().add<DataField>("VALOR", QRectF(40, 0, 20, 5), "0.0");
    report.detail().beforePrint = [&](BandEvent& event) {
        const QString driver = event.row.value("MOTORISTA").toString();
        // Each row overwrites the decision, and the footer prints before the next row's callback
        // runs, so the group's last row decides. Bia's second row finds Bia before it and turns
        // the footer on; Caio's row turns it off again. A null ANTERIOR reads as an empty string,
        // which matches no driver here.
        group.footer.visible = event.row.value("ANTERIOR").toString() == driver;
        name.visible = event.row.value("ANTERIOR").toString() != driver;
    };
    report.setPipeline(&rows);
    const PageModel model = report.render();
    EXPECT_EQ(model.pageTexts(0), (QStringList{"Ana", "1,0", "Bia", "2,0", "3,0", "Total Motorista", "Caio", "4,0"}));
}

TEST(ReportGroups, GroupFooterOverflowingTheLastLineMovesWithItsHeaderReprinted)
{
    GroupedReport fixture(50, 50); // header + 50 rows leave 1 mm: the 6 mm footer moves on
    const PageModel model = fixture.report.render();
    const auto footer = model.findFirst("Total Grupo");
    ASSERT_TRUE(footer);
    EXPECT_EQ(footer->pageIndex, 1);
    // The header is reprinted above the footer even though no row of the group is left for that
    // page.
    EXPECT_EQ(model.findText("Grupo:").size(), 2u);
    EXPECT_EQ(model.findFirst("TOTAL")->pageIndex, 1);
}
