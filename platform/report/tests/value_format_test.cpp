#include "platform/report/value_format.h"

#include "platform/format/number_format.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace platform::report;

// The engine's default formatter hands numbers and dates to the library's masks by value type.
TEST(ValueFormat, FormatsByValueTypeUnderTheMask)
{
    struct Case {
        QVariant value;
        const char* mask;
        const char* expected;
    };
    const Case cases[] = {
        {QVariant(), "#,0.00", ""},
        {QVariant(1234567.891), "#,0.00;-#,0.00", "1.234.567,89"},
        {QVariant(-1234.5), "#,0.00;-#,0.00", "-1.234,50"},
        {QVariant(qlonglong(1234)), "#,0;-#,0", "1.234"},
        {QVariant(12.3456), "#,0.000;-#,0.000", "12,346"},
        {QVariant(42), "", "42"},
        {QVariant(2.5), "", "2,5"},
        {QVariant(QDate(2024, 1, 2)), "", "02/01/2024"},
        {QVariant(QDate(2024, 1, 2)), "dd/mm/yyyy", "02/01/2024"},
        {QVariant(QDateTime(QDate(2024, 3, 7), QTime(9, 5, 4))), "dd/mm/yyyy h:nn", "07/03/2024 9:05"},
        {QVariant(QDateTime(QDate(2024, 1, 2), QTime(13, 4, 5))), "", "02/01/2024 13:04:05"},
        {QVariant(QDateTime(QDate(2024, 1, 2), QTime(0, 0))), "", "02/01/2024"},
        {QVariant(QStringLiteral("abc")), "#,0.00", "abc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatValue(c.value, QString::fromUtf8(c.mask)), QString::fromUtf8(c.expected))
            << c.value.toString().toStdString() << " / " << c.mask;
    // A report's formatter keeps the masks it has read: the second round uses the kept ones,
    // each with its own mask although the masks take turns.
    MaskKeepingFormatter report;
    for (int round = 0; round < 2; ++round)
        for (const auto& c : cases)
            EXPECT_EQ(report(c.value, QString::fromUtf8(c.mask)), QString::fromUtf8(c.expected))
                << "round " << round << ": " << c.value.toString().toStdString() << " / " << c.mask;
}

// Whole numbers without a mask print exactly as the library's general number format prints them.
TEST(ValueFormat, WholeNumbersWithoutAMaskMatchTheGeneralFormat)
{
    for (qlonglong n : {0LL, 7LL, -7LL, 1234LL, -98765LL, 2147483647LL, 999999999999999LL, -999999999999999LL,
                        1000000000000000LL, -1000000000000000LL, 123456789012345678LL})
        for (const QVariant& value : {QVariant(n), QVariant(int(n))})
            if (value.toLongLong() == n) {
                EXPECT_EQ(formatValue(value, {}), platform::fmt::formatFloat({}, double(n))) << n;
            }
}
