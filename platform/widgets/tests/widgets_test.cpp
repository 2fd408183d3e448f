/*
 * Checks the widgets without showing them: the date edit's round trip through masked text, a grid
 * that has no query, and the empty grid's text as a localizer is installed, activated and taken
 * away.
 */
#include "platform/widgets/date_edit.h"
#include "platform/widgets/query_grid.h"
#include "platform/widgets/table_view_grid.h"
#include "platform/ui/localizer.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace platform::widgets;

namespace {

TEST(DateEdit, ShowsAndTakesDayCounts)
{
    DateEdit edit;
    // 13:00 goes in, but the text holds just the day, so the value read back is that day at
    // midnight.
    edit.setValue(platform::fmt::DateTime::fromDate(2024, 3, 5, 13, 0));
    EXPECT_EQ(edit.text(), "05/03/2024");
    ASSERT_TRUE(edit.value().has_value());
    EXPECT_DOUBLE_EQ(edit.value()->days(), platform::fmt::DateTime::fromDate(2024, 3, 5).days());
}

TEST(DateEdit, EmptyOrImpossibleDatesHaveNoValue)
{
    DateEdit edit;
    EXPECT_FALSE(edit.value().has_value());
    // The mask is completely filled, yet February has no day 31, so parsing fails.
    edit.setText("31/02/2024");
    EXPECT_FALSE(edit.value().has_value());
}

TEST(QueryGrid, WithoutAQueryIsEmpty)
{
    QueryGrid grid;
    grid.refresh();
    EXPECT_EQ(grid.rowCount(), 0);
    EXPECT_EQ(grid.currentRow(), -1);
    EXPECT_FALSE(grid.currentValue(0).isValid());
    EXPECT_TRUE(grid.fieldName(3).isEmpty());
}

TEST(TableViewGrid, TakesItsBuiltInTextsFromTheInstalledLocalizer)
{
    TableViewGrid grid;
    EXPECT_EQ(grid.noDataText(), "<No data to display>");

    platform::ui::Localizer localizer;
    localizer.loadFromString(QStringLiteral("[Portuguese]\nscxGridNoDataInfoText=<Sem dados para exibir>\n"
                                            "[Spanish]\nscxGridNoDataInfoText=<No hay datos>\n"));
    // Index 1 picks the second section, Spanish; the grid's text changes once activate() is
    // called.
    localizer.selectLanguage(1);
    platform::ui::setWidgetLocalizer(&localizer);
    EXPECT_EQ(grid.noDataText(), "<No data to display>") << "an inactive localizer leaves the built-in text";
    localizer.activate();
    EXPECT_EQ(grid.noDataText(), "<No hay datos>");
    // Detaches the local localizer before it is destroyed, so later lookups do not reach it.
    platform::ui::setWidgetLocalizer(nullptr);
    EXPECT_EQ(grid.noDataText(), "<No data to display>");
}

} // namespace
