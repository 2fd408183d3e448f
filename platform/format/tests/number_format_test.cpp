/*
 * Checks number formatting through one large table of mask, value and expected text, run under
 * default settings, and a few tests for what the table cannot show. Those cover other separators,
 * values for which the mask is not used, and the general form of floatToStr. Expected texts are
 * compared in full, so signs, grouping and padding are tested together with the digits.
 */
#include "platform/format/number_format.h"
#include "settings_guard.h"

#include "qstring_printer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace platform::fmt;

namespace {

struct MaskCase {
    const char* mask;
    double value;
    // For "00#.###" the first zero has index 0 and three placeholders stand before the point, so
    // at least 3 - 0 = 3 integer digits are shown: 7 gives "007". Three placeholders follow the
    // point, none of them a zero, so up to three decimals appear and none is forced: 1.2345 gives
    // "001,235". Integer digits beyond the placeholders are kept, as in "00" with 123.
    const char* expected;
};

// Prints the value next to the mask because many rows share a mask and could not be told apart by
// it.
void PrintTo(const MaskCase& c, std::ostream* os)
{
    *os << '"' << c.mask << "\" " << c.value;
}

// The rounding rows include numbers whose stored binary value lies just below the decimal one.
// 1.005 is held as about 1.00499999999999989, so rounding the stored value directly would give
// "1,00", while the row requires "1,01"; 2.675 and 0.285 are of the same kind. A change to the
// rounding has to keep these rows as well as the plain halves such as 2.5, which gives "3".
class FormatFloatMasks : public ::testing::TestWithParam<MaskCase> {};

// The section is chosen after rounding: -0.001 under "0.00;(0.00);'zero'" becomes 0.00 and is
// shown as "zero", not in brackets. A negative section supplies its own sign, so "0;0" shows -7 as
// "7". When that section is empty the first one is used and the minus is added, so "0.00;;'zero'"
// shows -5 as "-5,00". A fourth section has no effect.
TEST_P(FormatFloatMasks, FormatsWithCommaDecimalsAndPointThousands)
{
    const MaskCase& c = GetParam();
    // Passing fresh settings keeps these rows independent of changes other tests make to the
    // shared ones. In the scientific rows "E+" shows the sign of the exponent in either direction,
    // while "E-" shows none for a positive one: 1234.5 under "0.0E-0" is "1,2E3".
    EXPECT_EQ(formatFloat(c.mask, c.value, FormatSettings{}), QString::fromUtf8(c.expected));
}

// Every mask the invoice mirrors, reports and bank slips use, plus the section, rounding and
// literal rules they rely on.
INSTANTIATE_TEST_SUITE_P(UsedMasks, FormatFloatMasks, ::testing::Values(
    // zero-filled codes and numbers
    MaskCase{"000000", 1234, "001234"},
    MaskCase{"000000", 1234567, "1234567"},
    MaskCase{"00", 5, "05"},
    MaskCase{"00", 123, "123"},
    MaskCase{"000", 7, "007"},
    MaskCase{"0000", 12, "0012"},
    MaskCase{"00000", 0, "00000"},
    MaskCase{"0000000000", 12345.678, "0000012346"},
    MaskCase{"0000000000000", 150050, "0000000150050"},
    MaskCase{"000000000000000", 99, "000000000000099"},
    MaskCase{"0", 0, "0"},
    // optional digits
    MaskCase{"#######", 42, "42"},
    MaskCase{"#######", 0, ""},
    MaskCase{"#####", 12345.6, "12346"},
    MaskCase{"#", 0, ""},
    MaskCase{"#0", 17, "17"},
    MaskCase{"#0", 0, "0"},
    MaskCase{"#0", 17.5, "18"},
    // zeros to the left of '#' force the digits between them and the point
    MaskCase{"00#.###", 12.5, "012,5"},
    MaskCase{"00#.###", 7, "007"},
    MaskCase{"00#.###", 1.2345, "001,235"},
    MaskCase{"00#.###", 1234.5, "1234,5"},
    // decimals
    MaskCase{"#####.00", 12.5, "12,50"},
    MaskCase{"#####.00", 0.5, ",50"},
    MaskCase{"#####.00", 1234.567, "1234,57"},
    MaskCase{"###.00", 1500.456, "1500,46"},
    MaskCase{"###.00", 0, ",00"},
    MaskCase{"#0.0", 12, "12,0"},
    MaskCase{"#0.0", 0.05, "0,1"},
    MaskCase{"#0.0", 7.25, "7,3"},
    MaskCase{"##0.00", 18, "18,00"},
    MaskCase{"##0.00", 0.125, "0,13"},
    MaskCase{"###0.000", 0.1234, "0,123"},
    MaskCase{"###0.000", 1234.5, "1234,500"},
    // thousands grouping
    MaskCase{"###,###,##0.00", 1234567.891, "1.234.567,89"},
    MaskCase{"###,###,##0.00", 0, "0,00"},
    MaskCase{"###,###,##0.00", -1234.5, "-1.234,50"},
    MaskCase{"###,###,##0.00", 999.999, "1.000,00"},
    MaskCase{"###,###,##0.00", 1234567890.125, "1.234.567.890,13"},
    MaskCase{"##,###,##0.00", 123456.5, "123.456,50"},
    MaskCase{"#,###,##0.00", 1000, "1.000,00"},
    MaskCase{"#,##0.00", 1234.5, "1.234,50"},
    MaskCase{"#,##0.00", 12, "12,00"},
    MaskCase{"##,###.000", 12345.6789, "12.345,679"},
    MaskCase{"##,###.000", 0.5, ",500"},
    MaskCase{"##,##0.00", 100000, "100.000,00"},
    MaskCase{"#,###,###0.000", 1234567.5, "1.234.567,500"},
    // rounding half away from zero on the decimal value a user sees
    MaskCase{"0.00", 2.675, "2,68"},
    MaskCase{"0.00", 1.005, "1,01"},
    MaskCase{"0.00", 0.285, "0,29"},
    MaskCase{"0.00", -2.675, "-2,68"},
    MaskCase{"0", 0.5, "1"},
    MaskCase{"0", 2.5, "3"},
    MaskCase{"0", -2.5, "-3"},
    MaskCase{"0", 0.49, "0"},
    MaskCase{"#,##0.00", -0.005, "-0,01"},
    MaskCase{"0.00", 0.1 + 0.2, "0,30"},
    // amounts already whole in the mask's last place, near the widths where they are read
    // straight from their digits
    MaskCase{"#,##0.00", 999999999999.99, "999.999.999.999,99"},
    MaskCase{"#,##0.00", 1000000000000.5, "1.000.000.000.000,50"},
    MaskCase{"#,##0.00", -0.07, "-0,07"},
    MaskCase{"0.0", 1.1, "1,1"},
    MaskCase{"0.00", 120, "120,00"},
    MaskCase{"0.00000000", 0.00000001, "0,00000001"},
    MaskCase{"0.000000000", 0.000000001, "0,000000001"},
    MaskCase{"#.#", 0.1, ",1"},
    // a value that rounds to zero shows no sign
    MaskCase{"#0.0", -0.04, "0,0"},
    MaskCase{"#,0.000;-#,0.000", -0.0004, "0,000"},
    // positive;negative sections: the negative one carries its own sign
    MaskCase{"#,0.00;-#,0.00", -1234.5, "-1.234,50"},
    MaskCase{"#,0.00;-#,0.00", 1234.5, "1.234,50"},
    MaskCase{"#,0.00;-#,0.00", 0, "0,00"},
    MaskCase{"#,0;-#,0", -1500, "-1.500"},
    MaskCase{"#,0;-#,0", 999, "999"},
    MaskCase{"#,0;-#,0", 0.4, "0"},
    MaskCase{"#,0.000;-#,0.000", 1234.5678, "1.234,568"},
    // a negative section without a minus shows none, whole amounts and others alike
    MaskCase{"#,0.00;#,0.00", -1234.5, "1.234,50"},
    MaskCase{"#,0.00;#,0.00", -1234.567, "1.234,57"},
    MaskCase{"#,0.00;#,0.00", 1234.5, "1.234,50"},
    MaskCase{"0;0", -7, "7"},
    // three sections
    MaskCase{"0.00;(0.00);'zero'", -5, "(5,00)"},
    MaskCase{"0.00;(0.00);'zero'", 0, "zero"},
    MaskCase{"0.00;(0.00);'zero'", 0.001, "zero"},
    MaskCase{"0.00;(0.00);'zero'", -0.001, "zero"},
    MaskCase{"0.00;;'zero'", -5, "-5,00"},
    MaskCase{"0.00;(0.00);'zero';'more'", 0, "zero"},
    // literals
    MaskCase{"'R$ '#,##0.00", 1234.5, "R$ 1.234,50"},
    MaskCase{"\"x\"0", 3, "x3"},
    MaskCase{"000-0", 1234, "123-4"},
    MaskCase{"0 %", 15, "15 %"},
    MaskCase{"Total:,0", 1234, "Total:1.234"},
    MaskCase{"Total:,0", 0, "Total:0"},
    // scientific
    MaskCase{"0.00E+00", 1234.5, "1,23E+03"},
    MaskCase{"0.00E+00", 0.000123, "1,23E-04"},
    MaskCase{"0.0E-0", 1234.5, "1,2E3"},
    MaskCase{"0.00E+00", 0, "0,00E+00"},
    MaskCase{"0.00E+00", -1234.5, "-1,23E+03"},
    // a text longer than most: the pieces before and after its 64th character all kept
    MaskCase{"'Valor total das notas fiscais emitidas no periodo: R$ '#,0.00' (conferido)'", 1234567.5,
             "Valor total das notas fiscais emitidas no periodo: R$ 1.234.567,50 (conferido)"},
    MaskCase{"0000000000000000000000000000000000000000000000000000000000000000.00", 12.5,
             "0000000000000000000000000000000000000000000000000000000000000012,50"}));

TEST(FormatFloat, UsesTheSeparatorsOfTheSettings)
{
    FormatSettings settings;
    settings.decimalSeparator = '.';
    settings.thousandSeparator = ',';
    // The commas in the mask only request grouping and its point only marks the decimals; the
    // characters written come from the settings, here the reverse of the defaults.
    EXPECT_EQ(formatFloat("#,##0.00", 1234567.5, settings), "1,234,567.50");

    // Needed from here on, since the lines below change the shared settings that the two-argument
    // formatFloat reads.
    SettingsGuard guard;
    formatSettings().decimalSeparator = '.';
    formatSettings().thousandSeparator = ' ';
    EXPECT_EQ(formatFloat("#,##0.00", 1234.5), "1 234.50");
}

TEST(FormatFloat, FallsBackToTheGeneralFormForHugeEmptyMaskAndNonFiniteValues)
{
    const FormatSettings settings;
    // The mask asks for two decimals, yet none appear: a value this large bypasses the mask and
    // takes the form floatToStr gives.
    EXPECT_EQ(formatFloat("0.00", 1e20, settings), "1E20");
    EXPECT_EQ(formatFloat("", 1.5, settings), "1,5");
    // NaN and infinity have no digits to place under a mask, so fixed words appear instead, and an
    // infinity keeps its sign.
    EXPECT_EQ(formatFloat("0.00", std::numeric_limits<double>::quiet_NaN(), settings), "NAN");
    EXPECT_EQ(formatFloat("0.00", -std::numeric_limits<double>::infinity(), settings), "-INF");
}

TEST(FloatToStr, GivesTheShortestTextOfFifteenDigits)
{
    const FormatSettings s;
    // The sum 0.1 + 0.2 is stored as about 0.30000000000000004, and at 15 significant digits the
    // trailing part disappears. The limits are tested from both sides: 123456789012345 has 15
    // integer digits and stays plain, 1e15 has 16 and turns scientific, and 0.00001 stays plain
    // while 0.000001 does not. The exponent carries no plus sign and no padding, unlike the one of
    // an "E+00" mask.
    const std::pair<double, const char*> cases[] = {
        {0, "0"},
        {1.5, "1,5"},
        {100, "100"},
        {-2.5, "-2,5"},
        {0.1 + 0.2, "0,3"},
        {1.0 / 3.0, "0,333333333333333"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {1.5e20, "1,5E20"},
        {0.00001, "0,00001"},
        {0.000001, "1E-6"},
        {-1.25e-7, "-1,25E-7"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(floatToStr(value, s), expected) << value;
}

} // namespace
