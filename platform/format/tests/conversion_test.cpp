/*
 * Checks the conversions from text to dates, times, floats and integers, with accepted spellings
 * compared to exact values and refused ones expected to throw ConversionError, return false or
 * give the default. Tables of texts are run in loops that stream the text into the assertion, so a
 * failing row names itself. Where a result depends on the current year, FixedClock supplies the
 * date through a Today and counts how often it was asked. Tests that change the shared
 * formatSettings() declare a SettingsGuard first, while others pass a FormatSettings of their own.
 */
#include "platform/format/conversion_error.h"
#include "platform/format/date_conversion.h"
#include "platform/format/number_conversion.h"
#include "settings_guard.h"

#include "qstring_printer.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace platform::fmt;

namespace {

QDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

// A clock that tells a fixed date, and how often it was read.
struct FixedClock {
    QDate date;
    int reads = 0;
    Today today()
    {
        // The lambda captures a pointer to this clock, so the clock has to outlive the Today it
        // hands out and stay at the same address meanwhile.
        return Today([this] {
            ++reads;
            return date;
        });
    }
};

// On 15/06/2026, with the window of 50 years: two-digit years from 76 fall in 1976 to 1999, the
// rest in 2000 to 2075; a year of three or four digits is taken as written.
TEST(StrToDate, ReadsTheShortDateFormat)
{
    const FormatSettings s;
    FixedClock clock{QDate(2026, 6, 15)};
    // The window opens at 2026 - 50 = 1976: 76 falls on that first year and stays there, while 75
    // would lie before it and moves on to 2075. A single digit follows the same rule as two, so 5
    // gives 2005, but a leading zero counts towards the length, so 026 is the year 26. A date
    // without a year takes the clock's 2026.
    const std::pair<const char*, QDate> cases[] = {
        {"05/03/2024", QDate(2024, 3, 5)},
        {"5/3/2024", QDate(2024, 3, 5)},
        {"  05/03/2024  ", QDate(2024, 3, 5)},
        {"29/02/2024", QDate(2024, 2, 29)},
        {"01/01/99", QDate(1999, 1, 1)},
        {"01/01/30", QDate(2030, 1, 1)},
        {"01/01/76", QDate(1976, 1, 1)},
        {"31/12/75", QDate(2075, 12, 31)},
        {"01/01/00", QDate(2000, 1, 1)},
        {"01/01/5", QDate(2005, 1, 1)},
        {"01/01/126", QDate(126, 1, 1)},
        {"01/01/026", QDate(26, 1, 1)},
        {"01/01/0076", QDate(76, 1, 1)},
        {"5/3", QDate(2026, 3, 5)},
        {"31/12/9999", QDate(9999, 12, 31)},
    };
    for (const auto& [text, expected] : cases) {
        // A Today keeps the date it has read, so a new one for each row keeps the rows independent
        // of one another.
        Today today = clock.today();
        DateTime value;
        EXPECT_TRUE(tryStrToDate(text, value, s, today)) << text;
        EXPECT_EQ(value.toQDateTime(), QDateTime(expected, QTime(0, 0))) << text;
    }

    // A window of 0 places the year in the current century.
    FormatSettings century = s;
    // Now 99 gives 2099 instead of 1999, because the year stays in the century of 2026 however far
    // ahead it lies.
    century.twoDigitYearCenturyWindow = 0;
    for (const auto& [text, expected] : {std::pair{"01/01/99", QDate(2099, 1, 1)}, std::pair{"01/01/00", QDate(2000, 1, 1)}}) {
        Today today = clock.today();
        DateTime value;
        EXPECT_TRUE(tryStrToDate(text, value, century, today)) << text;
        EXPECT_EQ(value.date(), expected) << text;
    }

    // Without a clock of its own the conversion reads the local one.
    EXPECT_EQ(strToDate("5/3", s).date(), QDate(QDate::currentDate().year(), 3, 5));
}

// The clock is read only for a text that needs the year, and once for every text read with
// the same Today.
TEST(StrToDate, ReadsTheClockOnceForEveryTextThatNeedsTheYear)
{
    const FormatSettings s;
    // The texts of a row share one Today. In the last row four texts need the year and still only
    // one read is expected, so the date has to be remembered between conversions; the first row
    // needs no year from the clock, not even for the three-digit 126.
    const struct {
        std::vector<const char*> texts;
        int reads;
    } cases[] = {
        {{"05/03/2024", "05/03/2024 10:00", "10:00", "01/01/126"}, 0},
        {{"05/03/24"}, 1},
        {{"05/03"}, 1},
        {{"05/03/24", "06/03", "07/03/24 10:00", "08/03 10:00", "05/03/2024"}, 1},
    };
    for (const auto& c : cases) {
        FixedClock clock{QDate(2026, 6, 15)};
        Today today = clock.today();
        for (const char* text : c.texts) {
            DateTime value;
            EXPECT_TRUE(tryStrToDateTime(text, value, s, today)) << text;
        }
        EXPECT_EQ(clock.reads, c.reads) << c.texts.front();
    }
}

TEST(StrToDate, FollowsTheOrderAndSeparatorOfTheFormat)
{
    FormatSettings s;
    s.shortDateFormat = "mm/dd/yyyy";
    EXPECT_EQ(strToDate("03/05/2024", s).date(), QDate(2024, 3, 5));
    s.shortDateFormat = "yyyy-mm-dd";
    s.dateSeparator = '-';
    EXPECT_EQ(strToDate("2024-03-05", s).date(), QDate(2024, 3, 5));
    // The day-first text with slashes, which the default settings accept, has to fail once order
    // and separator have both changed.
    EXPECT_THROW(strToDate("05/03/2024", s), ConversionError);
}

TEST(StrToDate, RefusesTextThatIsNoDate)
{
    const FormatSettings s;
    // The rows cover days their month does not have (2023 is no leap year), a month 13, a day 0, a
    // foreign separator, missing parts, trailing text and an overlong year. A valid date followed
    // by a time is refused too: that text belongs to strToDateTime.
    for (const char* text : {"", "   ", "31/02/2024", "29/02/2023", "05/13/2024", "00/01/2024", "2024-03-05",
                             "05/03/2024x", "05/03/", "05", "abc", "05/03/2024 10:00",
                             "05/03/1234567890"}) {
        // Starts from a value that no failed conversion would produce by itself, so that a partial
        // write before the failure shows up.
        DateTime value(42);
        EXPECT_FALSE(tryStrToDate(text, value, s)) << text;
        EXPECT_EQ(value.days(), 42) << "left unchanged: " << text;
        EXPECT_THROW(strToDate(text, s), ConversionError) << text;
    }
    try {
        strToDate("31/02/2024", s);
        FAIL();
    } catch (const ConversionError& error) {
        // Pins the whole message, including the quoted input, so a change of wording has to be
        // made here as well.
        EXPECT_STREQ(error.what(), "'31/02/2024' is not a valid date");
    }
}

TEST(StrToDate, UsesTheLibrarySettingsByDefault)
{
    // Declared before the first assignment to formatSettings(), because that object is shared with
    // the other tests in the process.
    SettingsGuard guard;
    EXPECT_EQ(strToDate("05/03/2024").date(), QDate(2024, 3, 5));
    formatSettings().shortDateFormat = "mm/dd/yyyy";
    // The same text now means 3 May instead of 5 March, which shows that the settings are read at
    // the call.
    EXPECT_EQ(strToDate("05/03/2024").date(), QDate(2024, 5, 3));
    DateTime value;
    EXPECT_TRUE(tryStrToDate("12/31/2024", value));
    EXPECT_EQ(value.date(), QDate(2024, 12, 31));
}

TEST(StrToDateTime, ReadsADateFollowedByATime)
{
    const FormatSettings s;
    EXPECT_EQ(strToDateTime("05/03/2024 14:07", s).toQDateTime(), at(2024, 3, 5, 14, 7));
    EXPECT_EQ(strToDateTime("05/03/2024 14:07:09", s).toQDateTime(), at(2024, 3, 5, 14, 7, 9));
    // Milliseconds may follow a point or a comma, whatever the decimal separator of the settings
    // is; three digits are accepted, and the four of ".1000" below are refused.
    EXPECT_EQ(strToDateTime("05/03/2024 14:07:09.250", s).toQDateTime(), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 250)));
    EXPECT_EQ(strToDateTime("05/03/2024 14:07:09,999", s).toQDateTime(), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 999)));
    EXPECT_EQ(strToDateTime("05/03/2024", s).toQDateTime(), at(2024, 3, 5));
    EXPECT_EQ(strToDateTime("05/03/2024 2:07 PM", s).toQDateTime(), at(2024, 3, 5, 14, 7));
    EXPECT_EQ(strToDateTime("05/03/2024 12:07 am", s).toQDateTime(), at(2024, 3, 5, 0, 7));
    EXPECT_EQ(strToDateTime("05/03/2024 12:30 PM", s).toQDateTime(), at(2024, 3, 5, 12, 30));
    EXPECT_EQ(strToDateTime("05/03/2024 23:59:59", s).toQDateTime(), at(2024, 3, 5, 23, 59, 59));
    // A time alone lies on day 0, so only the fraction remains: 6 / 24 = 0.25.
    EXPECT_DOUBLE_EQ(strToDateTime("06:00", s).days(), 0.25);
    // With AM or PM the hour runs from 1 to 12, so both 0:30 and 13:00 are refused there. Without
    // a marker 24:00 is already past the end of the day, and a lone hour such as "14" is no time.
    for (const char* text : {"05/03/2024 25:00", "05/03/2024 24:00", "24:00", "05/03/2024 14", "05/03/2024 14:60",
                             "05/03/2024 13:00 PM", "05/03/2024 0:30 PM", "05/03/2024 0:30 AM", "0:30 PM",
                             "05/03/2024 14:07:09.1000", "05/03/2024 14:07 x", "32/03/2024 10:00", "hoje"})
        EXPECT_THROW(strToDateTime(text, s), ConversionError) << text;
}

// Before 30/12/1899 the days count down and the time of day counts up: 01/01/1899 is day -363,
// and six in the morning of it is -363.25, not -362.75 (02/01/1899 at 18:00).
TEST(StrToDateTime, TheTimeOfADayBefore1900IsAddedAwayFromTheEpoch)
{
    const FormatSettings s;
    // For 29/12/1899 18:00 the day is -1 and the time 0.75, giving -1 - 0.75 = -1.75. From the
    // epoch onwards the time is added instead: 31/12/1899 12:00 is 1 + 0.5 = 1.5.
    const std::pair<const char*, double> cases[] = {
        {"01/01/1899 06:00", -363.25},
        {"29/12/1899 18:00", -1.75},
        {"30/12/1899 06:00", 0.25},
        {"31/12/1899 12:00", 1.5},
    };
    for (const auto& [text, days] : cases) {
        EXPECT_DOUBLE_EQ(strToDateTime(text, s).days(), days) << text;
    }
    // The way back has to apply the same rule, or -363.25 would come out as 18:00 of the day
    // before.
    EXPECT_EQ(strToDateTime("01/01/1899 06:00", s).toQDateTime(), at(1899, 1, 1, 6));
}

TEST(StrToFloat, ReadsTheDecimalSeparatorOfTheSettings)
{
    const FormatSettings s;
    // Digits may be missing on one side of the separator, but not on both: ",5" is 0.5 and "7," is
    // 7, while a lone "," is refused below.
    const std::pair<const char*, double> cases[] = {
        {"1234,5", 1234.5}, {" -0,25 ", -0.25}, {"1,5E3", 1500}, {"+3", 3}, {",5", 0.5}, {"7,", 7},
        {"000012", 12}, {"2e-2", 0.02},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_DOUBLE_EQ(strToFloat(text, s), expected) << text;

    // Thousands separators are not read, so a grouped text like "1.234,5", which formatFloat can
    // write, does not convert back. "1e999" is well formed but exceeds the range of a double, and
    // is refused rather than turned into infinity.
    for (const char* text : {"", " ", "1.234,5", "1.5", "12a", "E5", "1,5E", "-", ",", "1e999", "1 2"})
        EXPECT_THROW(strToFloat(text, s), ConversionError) << text;

    FormatSettings point;
    point.decimalSeparator = '.';
    EXPECT_DOUBLE_EQ(strToFloat("1.5", point), 1.5);
    EXPECT_THROW(strToFloat("1,5", point), ConversionError);
}

TEST(StrToFloat, DefaultTakesOverForTextThatIsNoNumber)
{
    SettingsGuard guard;
    EXPECT_DOUBLE_EQ(strToFloatDef("2,5", 7.5), 2.5);
    EXPECT_DOUBLE_EQ(strToFloatDef("x", 7.5), 7.5);
    EXPECT_DOUBLE_EQ(strToFloatDef("", 7.5), 7.5);
    formatSettings().decimalSeparator = '.';
    EXPECT_DOUBLE_EQ(strToFloatDef("2.5", 7.5), 2.5);
    EXPECT_DOUBLE_EQ(strToFloat("2.5"), 2.5);
}

TEST(StrToInt, ReadsDecimalAndHexadecimalIntegers)
{
    // Both "$" and "0x" introduce hexadecimal digits: $1F is 1 * 16 + 15 = 31. The lowest int is
    // listed because its digits without the sign, 2147483648, do not fit an int.
    const std::pair<const char*, int> valid[] = {
        {"3", 3}, {" 42", 42}, {"-17", -17}, {"+8", 8}, {"$1F", 31}, {"0x10", 16}, {"007", 7},
        {"2147483647", std::numeric_limits<int>::max()}, {"-2147483648", std::numeric_limits<int>::min()},
    };
    for (const auto& [text, expected] : valid) {
        EXPECT_EQ(strToInt(text), expected) << text;
        // The default -1 differs from each expected value in the table, so a wrong fallback cannot
        // pass unnoticed.
        EXPECT_EQ(strToIntDef(text, -1), expected) << text;
    }
    // Spaces are accepted in front but not behind: " 42" converts and "42 " does not, unlike in
    // strToFloat. One step past either limit is refused instead of wrapping round.
    for (const char* text : {"", "abc", "42 ", "1,0", "2147483648", "-2147483649", "$", "0x", "-", "1G", "12$"}) {
        EXPECT_EQ(strToIntDef(text, 99), 99) << text;
        EXPECT_THROW(strToInt(text), ConversionError) << text;
    }
}

} // namespace
