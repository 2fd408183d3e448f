/*
 * Checks how masks and settings turn a DateTime into text. Each row of the mask table runs twice,
 * once through formatDateTime and once through a DateMask that has already formatted another
 * value, so both routes have to agree. Separate tests cover midnight, noon and dates before the
 * epoch, then separators, named formats and the shared library settings. Values that cannot be a
 * date have to end in ConversionError.
 */
#include "platform/format/date_format.h"
#include "platform/format/conversion_error.h"
#include "settings_guard.h"

#include "qstring_printer.h"

#include <gtest/gtest.h>

#include <limits>

using namespace platform::fmt;

namespace {

struct DateMaskCase {
    const char* mask;
    const char* expected;
};

// GoogleTest finds this overload through argument-dependent lookup and shows the mask in its
// reports; without it the row would appear as raw bytes.
void PrintTo(const DateMaskCase& c, std::ostream* os)
{
    *os << '"' << c.mask << '"';
}

// Tuesday 5 March 2024, 14:07:09.045
const DateTime kAfternoon = DateTime::fromDate(2024, 3, 5, 14, 7, 9, 45);

class FormatDateTimeMasks : public ::testing::TestWithParam<DateMaskCase> {};

TEST_P(FormatDateTimeMasks, FormatsAnAfternoon)
{
    const DateMaskCase& c = GetParam();
    // The expected texts contain accented letters such as those of "terça-feira", so they are
    // decoded as UTF-8 before the comparison.
    EXPECT_EQ(formatDateTime(c.mask, kAfternoon, FormatSettings{}), QString::fromUtf8(c.expected));
}

// The meaning of some letters depends on their surroundings: mm is the month in "dd/mm/yyyy" but
// the minutes after hh, so "hhmmss" gives 140709. A marker such as am/pm later in the mask changes
// the hour before it from 14 to 2. The length of a run matters too: d and dd give the number, ddd
// and dddd the name, ddddd and dddddd the short and long date.
INSTANTIATE_TEST_SUITE_P(Masks, FormatDateTimeMasks, ::testing::Values(
    // the masks the reports, mirrors and bank files use
    DateMaskCase{"dd/mm/yyyy", "05/03/2024"},
    DateMaskCase{"dd/mm/yyyy h:nn", "05/03/2024 14:07"},
    DateMaskCase{"hh:nn:ss", "14:07:09"},
    DateMaskCase{"ddmmyy", "050324"},
    DateMaskCase{"ddmmyyyy", "05032024"},
    DateMaskCase{"hhmmss", "140709"},
    DateMaskCase{"yy", "24"},
    // the other specifiers
    DateMaskCase{"d/m/yy", "5/3/24"},
    DateMaskCase{"ddd dddd", "ter terça-feira"},
    DateMaskCase{"mmm mmmm", "mar março"},
    DateMaskCase{"hh:mm", "14:07"},
    DateMaskCase{"h:n:s", "14:7:9"},
    DateMaskCase{"z zzz", "45 045"},
    DateMaskCase{"h:nn am/pm", "2:07 pm"},
    DateMaskCase{"hh:nn AM/PM", "02:07 PM"},
    DateMaskCase{"h a/p", "2 p"},
    DateMaskCase{"hh ampm", "02 PM"},
    DateMaskCase{"c", "05/03/2024 14:07:09"},
    DateMaskCase{"ddddd", "05/03/2024"},
    DateMaskCase{"dddddd", "terça-feira, 5 de março de 2024"},
    DateMaskCase{"t", "14:07"},
    DateMaskCase{"tt", "14:07:09"},
    DateMaskCase{"DD/MM/YYYY", "05/03/2024"},
    // literals
    DateMaskCase{"dd 'de' mmmm", "05 de março"},
    DateMaskCase{"\"dia\" d", "dia 5"},
    DateMaskCase{"'unclosed", "unclosed"},
    DateMaskCase{"dd-mm", "05-03"},
    DateMaskCase{"dd -- mm, yyyy", "05 -- 03, 2024"},
    // a text longer than most: the pieces before and after its 64th character all kept
    DateMaskCase{"dddddd 'ao meio-dia e sete' dddddd",
                 "terça-feira, 5 de março de 2024 ao meio-dia e sete terça-feira, 5 de março de 2024"}));

// A mask read once formats each value as the mask read afresh does, whatever came before.
TEST_P(FormatDateTimeMasks, FormatsAnAfternoonUnderAMaskReadOnce)
{
    const DateMaskCase& c = GetParam();
    const DateMask mask(QString::fromUtf8(c.mask));
    // The result is dropped: this call only gives the mask a chance to keep something. Year,
    // month, day, hour, minute and second all differ from those of kAfternoon, so a leftover would
    // show in the next text.
    mask.format(DateTime::fromDate(1999, 12, 31, 3, 59, 58), FormatSettings{});
    EXPECT_EQ(mask.format(kAfternoon, FormatSettings{}), QString::fromUtf8(c.expected));
}

// The formats a kept mask names are those of the settings it is given at each value.
TEST(DateMask, ReadsTheNamedFormatsOfTheSettingsGivenWithTheValue)
{
    const DateMask shortDate("ddddd");
    const DateMask whole("");
    FormatSettings s;
    EXPECT_EQ(shortDate.format(kAfternoon, s), "05/03/2024");
    EXPECT_EQ(whole.format(kAfternoon, s), "05/03/2024 14:07:09");
    s.shortDateFormat = "yyyy-mm-dd";
    // The quoted h is copied and the unquoted letters are filled in, which gives 14h07.
    s.longTimeFormat = "hh'h'nn";
    EXPECT_EQ(shortDate.format(kAfternoon, s), "2024-03-05");
    EXPECT_EQ(whole.format(kAfternoon, s), "2024-03-05 14h07");
    EXPECT_THROW(whole.format(DateTime(std::numeric_limits<double>::quiet_NaN()), s), ConversionError);
}

TEST(FormatDateTime, ShowsTwelveHourClockAndMidnight)
{
    const FormatSettings s;
    // The twelve-hour clock has no hour 0, so 0:30 is shown as 12:30 am, and noon keeps its 12 but
    // becomes pm.
    EXPECT_EQ(formatDateTime("h:nn am/pm", DateTime::fromDate(2024, 3, 5, 0, 30), s), "12:30 am");
    EXPECT_EQ(formatDateTime("h:nn am/pm", DateTime::fromDate(2024, 3, 5, 12, 0), s), "12:00 pm");
    // c leaves out a midnight time
    EXPECT_EQ(formatDateTime("c", DateTime::fromDate(2024, 3, 5), s), "05/03/2024");
    EXPECT_EQ(formatDateTime("", DateTime::fromDate(2024, 3, 5, 1), s), "05/03/2024 01:00:00");
    // day 0 and a date before it
    EXPECT_EQ(formatDateTime("dd/mm/yyyy", DateTime(0), s), "30/12/1899");
    // The fraction counts forward from midnight even for a negative value: -1.25 is day -1,
    // 29/12/1899, plus 0.25 * 24 = 6 hours.
    EXPECT_EQ(formatDateTime("dd/mm/yyyy hh:nn", DateTime(-1.25), s), "29/12/1899 06:00");
}

TEST(FormatDateTime, WritesTheSeparatorsOfTheSettings)
{
    FormatSettings s;
    s.dateSeparator = '-';
    s.timeSeparator = '.';
    EXPECT_EQ(formatDateTime("dd/mm/yyyy hh:nn", kAfternoon, s), "05-03-2024 14.07");
    // Quotes are the way to keep a slash, since an unquoted one is replaced by the date separator.
    EXPECT_EQ(formatDateTime("dd'/'mm", kAfternoon, s), "05/03");
}

TEST(FormatDateTime, DoesNotRecurseWithoutEndOnASelfNamingFormat)
{
    FormatSettings s;
    // The mask c expands to the short date format, which here is c again, so an expansion without
    // a limit would exhaust the stack. The test asks only that the call returns, not for a
    // particular text.
    s.shortDateFormat = "c";
    EXPECT_NO_THROW(formatDateTime("c", kAfternoon, s));
}

TEST(DateToStr, UsesTheLibrarySettings)
{
    SettingsGuard guard;
    // Confirms the starting format first, so that a setting left changed by another test is
    // reported here.
    EXPECT_EQ(formatSettings().shortDateFormat, "dd/mm/yyyy");
    EXPECT_EQ(dateToStr(kAfternoon), "05/03/2024");
    EXPECT_EQ(dateTimeToStr(kAfternoon), "05/03/2024 14:07:09");
    EXPECT_EQ(dateTimeToStr(DateTime::fromDate(2024, 3, 5)), "05/03/2024");
    EXPECT_EQ(timeToStr(kAfternoon), "14:07:09");

    formatSettings().shortDateFormat = "yyyy/mm/dd";
    // The slashes of the format become this separator, giving 2024.03.05. The hyphens of the
    // format set next are literals and stay, although the separator is still a point.
    formatSettings().dateSeparator = '.';
    EXPECT_EQ(dateToStr(kAfternoon), "2024.03.05");
    formatSettings().shortDateFormat = "yyyy-mm-dd";
    EXPECT_EQ(dateToStr(kAfternoon), "2024-03-05");
}

} // namespace

namespace {

TEST(FormatDateTime, RefusesAValueThatIsNoDate)
{
    const FormatSettings s;
    EXPECT_THROW(formatDateTime("dd/mm/yyyy", DateTime(std::numeric_limits<double>::quiet_NaN()), s),
                 ConversionError);
    EXPECT_THROW(dateToStr(DateTime(std::numeric_limits<double>::infinity())), ConversionError);
    // This value is finite, so a test for NaN and infinity alone would let it through; it is far
    // outside the days a calendar date can hold.
    EXPECT_THROW(dateToStr(DateTime(1e300)), ConversionError);
}

} // namespace
