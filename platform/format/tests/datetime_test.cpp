#include "platform/format/datetime.h"

#include <gtest/gtest.h>

using platform::fmt::DateTime;

TEST(DateTime, CountsDaysFromTheEpochWithTheTimeAsFraction)
{
    EXPECT_DOUBLE_EQ(DateTime::fromDate(1899, 12, 30).days(), 0.0);
    EXPECT_DOUBLE_EQ(DateTime::fromDate(1900, 1, 1, 3).days(), 2.125);
    const DateTime t = DateTime::fromDate(2026, 12, 17, 10, 0);
    EXPECT_EQ((t + 0.125).toQDateTime(), QDateTime(QDate(2026, 12, 17), QTime(13, 0)));
    EXPECT_EQ(DateTime::fromQDateTime(t.toQDateTime()), t);
    // A date alone is its midnight, on either side of the epoch.
    EXPECT_DOUBLE_EQ(DateTime::fromQDate(QDate(1899, 12, 30)).days(), 0.0);
    EXPECT_DOUBLE_EQ(DateTime::fromQDate(QDate(2024, 1, 2)).days(), 45293.0);
    EXPECT_DOUBLE_EQ(DateTime::fromQDate(QDate(1800, 3, 1)).days(), -36463.0);
    EXPECT_EQ(DateTime::fromQDate(QDate(1800, 3, 1)).toQDateTime(), QDateTime(QDate(1800, 3, 1), QTime(0, 0)));
}

namespace {
// Built during static initialization, before or after the epoch of datetime.cpp.
const DateTime kStaticValue = DateTime::fromDate(2024, 3, 5, 6);
}

TEST(DateTime, ValuesBuiltDuringStaticInitializationUseTheEpoch)
{
    EXPECT_EQ(QDate::fromJulianDay(2415019), QDate(1899, 12, 30));
    EXPECT_EQ(kStaticValue.toQDateTime(), QDateTime(QDate(2024, 3, 5), QTime(6, 0)));
}
