/*
 * Checks number masks, date masks, canonical date text and the SQL lexer by direct calls, with no
 * database involved. The mask tests go through tables of value, mask and expected result, and
 * PrintTo makes failed date comparisons readable. Rules that depend on the current day are tested
 * with a fmt::Today built on a callback, which fixes the day and lets the test count how often it
 * is read.
 */
#include "platform/db/date_text.h"
#include "platform/db/dialect/oracle_masks.h"
#include "platform/db/dialect/sql_lexer.h"

#include <gtest/gtest.h>

namespace platform::db {
// Shows a date in failure messages as its canonical text.
inline void PrintTo(const DateValue& value, std::ostream* os)
{
    *os << toDateText(value).toStdString();
}
} // namespace platform::db

namespace platform::db::dialect {
namespace {

// Without FM, the result keeps one place for the sign and blanks for unused digits: 12 under 9,999
// takes six characters, the unused separator being blank too. A 0 in the mask forces a digit where
// a 9 leaves a blank, hence .50 against 0.50. A number too large for its mask fills the whole
// width with #, so 123 under 09 gives ###. Extra decimals are rounded, so 1234.567 ends in .57.
TEST(NumberMask, FormatsLikeTheOriginal)
{
    const struct {
        double value;
        const char* mask;
        const char* expected;
    } cases[] = {
        {5, "09", " 05"},      {0, "09", " 00"},        {-5, "09", "-05"},       {123, "09", "###"},
        {7, "999", "   7"},    {0, "999", "   0"},      {0.5, "9.99", "  .50"},  {0.5, "0.99", " 0.50"},
        {1234.567, "9,999.99", " 1,234.57"},            {1234.5, "FM9G990D00", "1,234.50"},
        {-1234.5, "FM9,999.0", "-1,234.5"},             {12, "9,999", "    12"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatNumber(c.value, QString::fromLatin1(c.mask)), QString::fromLatin1(c.expected)) << c.value << " " << c.mask;
    // A date mask is refused for a number instead of producing some text.
    EXPECT_THROW(formatNumber(1, "DD/MM"), std::runtime_error);
}

TEST(DateMask, FormatsAndParsesTheMasksInUse)
{
    // Day, month, hour, minute and second all differ, so a mask element that picks the wrong part
    // shows up in the result.
    const DateValue moment = DateValue::fromParts(2024, 3, 5, 8, 9, 10);
    const struct {
        DateValue value;
        const char* mask;
        const char* expected;
    } formats[] = {
        {moment, "dd/mm/yyyy", "05/03/2024"},
        {moment, "DD/MM/YY HH24:MI:SS", "05/03/24 08:09:10"},
        {DateValue::fromParts(2024, 3, 5, 15), "HH:MI", "03:00"},
        {DateValue::fromParts(2024, 3, 5, 15), "HH12:MI PM", "03:00 PM"},
        {moment, "YYYY\"-semana\"", "2024-semana"},
        // names follow the case of the mask and are padded to the longest name ("FEVEREIRO") unless FM
        {DateValue::fromParts(2026, 12, 17), "dd \"de\" Month \"de\" yyyy", "17 de Dezembro  de 2026"},
        {DateValue::fromParts(2024, 5, 17), "FMdd \"de\" month \"de\" yyyy", "17 de maio de 2024"},
        {DateValue::fromParts(2024, 3, 5), "DD-MON-YYYY", "05-MAR-2024"},
        {DateValue::fromParts(2024, 3, 5), "FMDay, DD/MM", "Terça-feira, 5/3"},
        {DateValue::fromParts(2024, 3, 5), "Dy D DDD", "Ter 3 065"},
    };
    // Two expectations need some arithmetic. Dezembro has eight letters and is padded to nine,
    // which with the mask's own blank leaves two before "de"; and 5 March 2024 is day 31 + 29 + 5
    // = 065 of its year.
    for (const auto& c : formats)
        EXPECT_EQ(formatDate(c.value, QString::fromUtf8(c.mask)), QString::fromUtf8(c.expected)) << c.mask;

    EXPECT_EQ(parseDate("05/03/2024", "DD/MM/YYYY"), DateValue::fromParts(2024, 3, 5));
    // Reading is looser than writing: days, months and hours may have a single digit.
    EXPECT_EQ(parseDate("5/3/2024 8:09", "DD/MM/YYYY HH24:MI"), DateValue::fromParts(2024, 3, 5, 8, 9));
    EXPECT_EQ(parseDate("17 de MAIO de 2024", "DD \"de\" MONTH \"de\" YYYY"), DateValue::fromParts(2024, 5, 17));
    // The mask says AM but the text says pm. The text decides, so 03:10 becomes 15:10.
    EXPECT_EQ(parseDate("05-Mar-2024 03:10 pm", "DD-MON-YYYY HH:MI AM"), DateValue::fromParts(2024, 3, 5, 15, 10));
    // In order: a day that does not exist, a missing year, text left over after the mask, letters
    // in place of digits, and an empty text.
    for (const char* bad : {"31/02/2024", "05/03", "05/03/2024x", "aa/bb/cccc", ""})
        EXPECT_THROW(parseDate(QString::fromLatin1(bad), "DD/MM/YYYY"), std::runtime_error) << bad;
    // An element the masks do not know is an error, never copied into the text.
    for (const char* unknown : {"dd de yyyy", "DD/MM/YYYY X", "Mes", "\"open"})
        EXPECT_THROW(DateMask(QString::fromLatin1(unknown)), std::runtime_error) << unknown;
}

// reparse must give the same value as formatting and then parsing, including what a mask loses:
// Month YYYY drops the day and the time.
TEST(DateMask, ADateReadBackThroughItsTextKeepsWhatTheMaskShows)
{
    const DateValue moment = DateValue::fromParts(2024, 3, 5, 15, 9, 10);
    for (const char* mask : {"DD/MM/YYYY", "DD/MM/YYYY HH24:MI", "YYYY-MM-DD HH24:MI:SS", "Month YYYY", "DD/MM/RR", "HH12:MI AM",
                             "Day, DD \"de\" Mon \"de\" YYYY"}) {
        const DateMask compiled(QString::fromUtf8(mask));
        EXPECT_EQ(compiled.reparse(moment), compiled.parse(compiled.format(moment))) << mask;
    }
    // Pins the value itself, since the loop only shows that the two ways agree. The time of day is
    // gone because the mask does not show it.
    EXPECT_EQ(DateMask("DD/MM/YYYY").reparse(moment), DateValue::fromParts(2024, 3, 5));
}

// Two-digit years by the current year, as Oracle places them: RR in the century that brings the
// year nearest, YY in the current century; and what the mask leaves out from today's date.
TEST(DateMask, TwoDigitYearsAndMissingPartsComeFromToday)
{
    // The pairs around 2049, 2050 and 2051 mark where the RR rule changes: 49 read on the last day
    // of 2049 is 2049, but a year later it is 2149. Day 060 of 2023 is 1 March, since January and
    // February have 31 + 28 = 59 days; in a leap year it would be 29 February.
    const struct {
        QDate today;
        const char* text;
        const char* mask;
        DateValue expected;
    } cases[] = {
        {QDate(2024, 5, 17), "01/01/49", "DD/MM/RR", DateValue::fromParts(2049, 1, 1)},
        {QDate(2024, 5, 17), "01/01/50", "DD/MM/RR", DateValue::fromParts(1950, 1, 1)},
        // a current year ending in 50 is late in its century: 50-99 stay in it, 00-49 go to the next
        {QDate(2050, 1, 1), "01/01/50", "DD/MM/RR", DateValue::fromParts(2050, 1, 1)},
        {QDate(2050, 12, 31), "01/01/49", "DD/MM/RR", DateValue::fromParts(2149, 1, 1)},
        {QDate(2049, 12, 31), "01/01/49", "DD/MM/RR", DateValue::fromParts(2049, 1, 1)},
        {QDate(2049, 12, 31), "01/01/50", "DD/MM/RR", DateValue::fromParts(1950, 1, 1)},
        {QDate(2051, 1, 1), "01/01/49", "DD/MM/RR", DateValue::fromParts(2149, 1, 1)},
        {QDate(2051, 1, 1), "01/01/50", "DD/MM/RR", DateValue::fromParts(2050, 1, 1)},
        {QDate(2051, 1, 1), "01/01/99", "DD/MM/RR", DateValue::fromParts(2099, 1, 1)},
        {QDate(1999, 12, 31), "01/01/00", "DD/MM/RR", DateValue::fromParts(2000, 1, 1)},
        {QDate(1999, 12, 31), "01/01/50", "DD/MM/RR", DateValue::fromParts(1950, 1, 1)},
        {QDate(2051, 1, 1), "01/01/49", "DD/MM/RRRR", DateValue::fromParts(2149, 1, 1)},
        {QDate(2024, 5, 17), "01/01/50", "DD/MM/YY", DateValue::fromParts(2050, 1, 1)},
        {QDate(1999, 12, 31), "01/01/05", "DD/MM/YY", DateValue::fromParts(1905, 1, 1)},
        {QDate(2024, 5, 17), "2023", "YYYY", DateValue::fromParts(2023, 5, 1)},
        {QDate(2024, 11, 30), "15", "DD", DateValue::fromParts(2024, 11, 15)},
        {QDate(2024, 11, 30), "08:05", "HH24:MI", DateValue::fromParts(2024, 11, 1, 8, 5)},
        {QDate(2024, 11, 30), "MARÇO", "MONTH", DateValue::fromParts(2024, 3, 1)},
        {QDate(2023, 11, 30), "060", "DDD", DateValue::fromParts(2023, 3, 1)},
    };
    for (const auto& c : cases) {
        // Counter and Today are new for each case, so no day or count carries over from the one
        // before.
        int reads = 0;
        fmt::Today today([&] {
            ++reads;
            return c.today;
        });
        EXPECT_EQ(DateMask(QString::fromUtf8(c.mask)).parse(QString::fromUtf8(c.text), today), c.expected)
            << c.text << " " << c.mask << " on " << c.today.toString(Qt::ISODate).toStdString();
        // Exactly one read, even when both year and month are missing as with 08:05, so all parts
        // filled in come from the same day.
        EXPECT_EQ(reads, 1) << c.text << " " << c.mask;
    }
    // A text that gives every part, four digits of its year among them, never asks for today.
    fmt::Today never([]() -> QDate { throw std::logic_error("today was read"); });
    // The seconds are missing too, but they become zero without asking for the day.
    EXPECT_EQ(DateMask("DD/MM/YYYY HH24:MI").parse("05/03/2024 08:09", never), DateValue::fromParts(2024, 3, 5, 8, 9));
    // RRRR needs the current year only for two digits; 1949 is taken as written.
    EXPECT_EQ(DateMask("DD/MM/RRRR").parse("01/01/1949", never), DateValue::fromParts(1949, 1, 1));
}

TEST(DateText, CanonicalTextAndItsReading)
{
    // The time is written even at midnight, so the canonical text always has the same shape.
    EXPECT_EQ(toDateText(DateValue::fromParts(2024, 1, 2)), "2024-01-02 00:00:00");
    EXPECT_EQ(toDateText(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5))), "2024-01-02 03:04:05");
    EXPECT_EQ(parseDateText(u"2024-01-02"), DateValue::fromParts(2024, 1, 2));
    EXPECT_EQ(parseDateText(u"2024-01-02T03:04"), DateValue::fromParts(2024, 1, 2, 3, 4));
    // Blanks around the text are ignored and the fraction of a second is dropped.
    EXPECT_EQ(parseDateText(u" 2024-01-02 03:04:05.123456 "), DateValue::fromParts(2024, 1, 2, 3, 4, 5));
    // Unlike parseDate, a bad text gives an empty result and no exception. Hour 24, a one-digit
    // second and a point with no digits after it are all refused.
    for (const char16_t* bad : {u"2024-13-01", u"2023-02-29", u"02/01/2024", u"2024-01-02X03:04", u"2024-01-02 24:00",
                                u"2024-01-02 03:04:5", u"2024-01-02 03:04:05.", u"abc", u""})
        EXPECT_FALSE(parseDateText(QStringView(bad))) << QString::fromUtf16(bad).toStdString();
}

TEST(DateText, DaysMoveAndMeasureExactlyOnBothSidesOfTheEpoch)
{
    const DateValue noon = DateValue::fromParts(2024, 2, 28, 12);
    EXPECT_EQ(noon.plusDays(1.5), DateValue::fromParts(2024, 3, 1));  // through 29 February
    // One twenty-fourth has no exact binary form, so the result has to be rounded to land on
    // 11:00:00.
    EXPECT_EQ(noon.plusDays(-1.0 / 24), DateValue::fromParts(2024, 2, 28, 11));
    // From noon on 28 February to noon on the 29th is one day, and the 18 hours to 06:00 on 1
    // March add 0.75.
    EXPECT_DOUBLE_EQ(DateValue::fromParts(2024, 3, 1, 6).daysSince(noon), 1.75);
    // The last two values lie before 30 December 1899, where day numbers are negative and a
    // conversion that mishandles the sign would not come back to the same moment.
    for (const DateValue value : {noon, DateValue::fromParts(1899, 12, 29, 6), DateValue::fromParts(1, 1, 1, 23, 59, 59)}) {
        EXPECT_EQ(DateValue::fromDateTime(value.toDateTime()), value);
        EXPECT_EQ(DateValue::fromQDateTime(value.toQDateTime()), value);
    }
    // The whole part counts days from 30 December 1899 and the fraction is the time of day
    // whatever the sign: day -1 at 06:00 is written -1.25, although it lies only 0.75 days before
    // the origin.
    EXPECT_DOUBLE_EQ(DateValue::fromParts(1899, 12, 29, 6).toDateTime().days(), -1.25);
}

TEST(Lexer, KeepsStringsCommentsAndQuotedNamesWhole)
{
    // :b, :Z, :c and :d sit inside a string, a quoted name and the two kinds of comment, so only
    // :Empresa and :1 are parameters. The doubled quote must not end the string.
    const SqlTokens tokens = tokenize("select 'a '':b' x, \"Y:z\" /* :c */ from t where k = :Empresa -- :d\n and j = :1||'x'");
    QStringList parameters;
    for (const SqlToken& t : tokens)
        if (t.kind == SqlToken::Kind::Parameter)
            parameters << t.text;
    // A parameter token holds its name without the colon and in the case it was written in.
    EXPECT_EQ(parameters, (QStringList{"Empresa", "1"}));
    // parameterNames, by contrast, folds names to lower case and lists a repeated one once, in
    // order of first appearance.
    EXPECT_EQ(parameterNames("select :A, :a, :B from dual"), (QStringList{"a", "b"}));
    QString joined;
    for (const SqlToken& t : tokens)
        joined += t.kind == SqlToken::Kind::Parameter ? u':' + t.text : t.text;
    // Joined together, the tokens give back the input exactly, so blanks and comments must be
    // tokens too. Only the colon of a parameter has to be put back.
    EXPECT_EQ(joined, "select 'a '':b' x, \"Y:z\" /* :c */ from t where k = :Empresa -- :d\n and j = :1||'x'");
}

} // namespace
} // namespace platform::db::dialect
