#include "platform/db/date_text.h"
#include "platform/db/dialect/oracle_masks.h"
#include "platform/db/dialect/sql_lexer.h"

#include <gtest/gtest.h>

namespace platform::db::dialect {
namespace {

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
    EXPECT_THROW(formatNumber(1, "DD/MM"), std::runtime_error);
}

TEST(DateMask, FormatsAndParsesTheMasksInUse)
{
    const QDateTime moment(QDate(2024, 3, 5), QTime(8, 9, 10));
    EXPECT_EQ(formatDate(moment, "dd/mm/yyyy"), "05/03/2024");
    EXPECT_EQ(formatDate(moment, "DD/MM/YY HH24:MI:SS"), "05/03/24 08:09:10");
    EXPECT_EQ(formatDate(QDateTime(QDate(2024, 3, 5), QTime(15, 0)), "HH:MI"), "03:00");
    EXPECT_EQ(formatDate(moment, "YYYY\"-semana\""), "2024-semana");
    EXPECT_EQ(parseDate("05/03/2024", "DD/MM/YYYY"), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    EXPECT_EQ(parseDate("5/3/2024 8:09", "DD/MM/YYYY HH24:MI"), QDateTime(QDate(2024, 3, 5), QTime(8, 9)));
    for (const char* bad : {"31/02/2024", "05/03", "05/03/2024x", "aa/bb/cccc", ""})
        EXPECT_THROW(parseDate(QString::fromLatin1(bad), "DD/MM/YYYY"), std::runtime_error) << bad;
}

TEST(DateText, CanonicalTextAndItsReading)
{
    EXPECT_EQ(toDateText(QDateTime(QDate(2024, 1, 2), QTime(0, 0))), "2024-01-02");
    EXPECT_EQ(toDateText(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5))), "2024-01-02 03:04:05");
    EXPECT_EQ(parseDateText("2024-01-02T03:04"), QDateTime(QDate(2024, 1, 2), QTime(3, 4)));
    EXPECT_EQ(parseDateText("2024-01-02 03:04:05.5"), QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
    for (const char* bad : {"2024-13-01", "02/01/2024", "2024-01-02X03:04", "abc"})
        EXPECT_FALSE(parseDateText(QString::fromLatin1(bad))) << bad;
}

TEST(Lexer, KeepsStringsCommentsAndQuotedNamesWhole)
{
    const SqlTokens tokens = tokenize("select 'a '':b' x, \"Y:z\" /* :c */ from t where k = :Empresa -- :d\n and j = :1||'x'");
    QStringList parameters;
    for (const SqlToken& t : tokens)
        if (t.kind == SqlToken::Kind::Parameter)
            parameters << t.text;
    EXPECT_EQ(parameters, (QStringList{"Empresa", "1"}));
    EXPECT_EQ(parameterNames("select :A, :a, :B from dual"), (QStringList{"a", "b"}));
    QString joined;
    for (const SqlToken& t : tokens)
        joined += t.kind == SqlToken::Kind::Parameter ? u':' + t.text : t.text;
    EXPECT_EQ(joined, "select 'a '':b' x, \"Y:z\" /* :c */ from t where k = :Empresa -- :d\n and j = :1||'x'");
}

} // namespace
} // namespace platform::db::dialect
