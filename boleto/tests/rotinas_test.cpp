/*
 * Pins down the routines a boleto is built from by comparing their results with fixed,
 * hand-checkable values. The cases start with fitting and masking texts, go on to the due-date
 * factor and the check digits, and end with exact money amounts. Most tests are independent calls
 * without fixtures or shared state, so a failure points straight at one routine. Two error types
 * are told apart: BoletoError for a refused date or amount, ConversionError for a character that
 * is not a digit.
 */
#include "boleto/boleto_error.h"
#include "boleto/cobranca_rotinas.h"
#include "boleto/currency.h"
#include "platform/format/conversion_error.h"

#include "platform/format/tests/qstring_printer.h"

#include <gtest/gtest.h>
#include <limits>

using namespace boleto;
using platform::fmt::DateTime;

TEST(FormatarCampo, FitsNumbersAndTexts)
{
    struct Caso { QString texto; int tamanho; bool esquerda; QChar preenchimento; QString esperado; };
    // A text that is too long keeps its end when right-aligned ("123456" in 4 gives "3456") and
    // its start when left-aligned. The fill is normalised like the text: 'x' pads as "X", while
    // '*' pads as a blank. Surrounding whitespace is dropped before the length is measured.
    const Caso casos[] = {
        {"12", 5, false, u'0', "00012"},
        {"123456", 4, false, u'0', "3456"},
        {QString::fromUtf8("José da Silva"), 6, true, u' ', "JOSE D"},
        {"ab", 4, true, u'x', "ABXX"},
        {QString::fromUtf8("São Paulo"), 9, true, u' ', "SAO PAULO"},
        {QString::fromUtf8("Ação?"), 6, true, u' ', "ACAO  "},
        {"7", 3, false, u'*', "  7"},
        {"  \t 41 \r\n", 3, false, u'0', "041"},
        {QString::fromUtf8("ÅÆÐ×Ø"), 5, true, u' ', "     "},
        {"a@b\"c", 5, true, u' ', "A@B\"C"},
        {"", 3, false, u'0', "000"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(FormatarCampo(c.texto, c.tamanho, c.esquerda, c.preenchimento), c.esperado) << c.texto.toStdString();
}

TEST(FormatarMascara, DocumentsAndPostalCodes)
{
    EXPECT_EQ(FormatarMascara(MascaraCNPJ, "12345678000195"), "12.345.678/0001-95");
    EXPECT_EQ(FormatarMascara(MascaraCEP, "29100123"), "29100-123");
    // Eleven digits under the company mask: the first three positions stay blank.
    EXPECT_EQ(FormatarMascara(MascaraCNPJ, "12345678909"), "  . 12.345/6789-09");
    // Masks fill from the right. Fourteen digits in the eleven-digit mask therefore keep their
    // surplus in front instead of losing it, and ten digits in the boleto mask below leave a
    // leading blank.
    EXPECT_EQ(FormatarMascara(MascaraCPF, "00012345678909"), "000.123.456.789-09");
    EXPECT_EQ(FormatarMascara(MascaraCPFBoleto, "12345678909"), "123.456.789-09");
    EXPECT_EQ(FormatarMascara(MascaraCPFBoleto, "2345678909"), " 23.456.789-09");
    EXPECT_EQ(FormatarMascara(MascaraCNPJBoleto, "12345678000195"), "12.345.678/0001-95");
    EXPECT_EQ(FormatarMascara(MascaraCEPBoleto, "29100123"), "29100-123");
}

TEST(FatorVencimento, CountsDaysInCyclesOf9000)
{
    struct Caso { DateTime data; QString fator; };
    // 21/02/2025 is day 9999 after 07/10/1997, so the next day, 10000, wraps to 1000. 15/03/2026
    // is 386 days after that wrap, hence 1386. The time of day must not change the factor.
    const Caso casos[] = {
        {DateTime::fromDate(1997, 10, 7), "0"},
        {DateTime::fromDate(2000, 7, 3), "1000"},
        {DateTime::fromDate(2025, 2, 21), "9999"},
        {DateTime::fromDate(2025, 2, 22), "1000"},
        {DateTime::fromDate(2025, 2, 22, 23, 59), "1000"},
        {DateTime::fromDate(2026, 3, 15), "1386"},
        {DateTime::fromDate(1997, 10, 6), "-1"},
        // After the second rollover the factor starts at 1000 again instead of growing a fifth digit.
        {DateTime::fromDate(2025, 2, 22) + 8999, "9999"},
        {DateTime::fromDate(2025, 2, 22) + 9000, "1000"},
        {DateTime::fromDate(2025, 2, 22) + 9001, "1001"},
        // No due date: the factor 0 (0000 in the barcode), never a real day.
        {DateTime(0), "0"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(FatorVencimento(c.data), c.fator) << c.data.date().toString().toStdString();
}

TEST(FatorVencimento, RefusesADateThatIsNoNumber)
{
    // The finite values 1e300 and -1e300 are here because a check for NaN and infinity alone would
    // let them through to the date arithmetic.
    for (const double dias : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(), 1e300, -1e300}) {
        try {
            FatorVencimento(DateTime(dias));
            ADD_FAILURE() << "accepted " << dias;
        } catch (const BoletoError& e) {
            EXPECT_TRUE(e.message().startsWith("A data de vencimento não é uma data válida")) << e.what();
        }
    }
}

TEST(CheckDigits, Modulo10And11Families)
{
    // Doubling every other digit from the right gives 10, 4, 6, 2, 2; with the digits of 10 added
    // the sum is 15, and 5 is missing to the next ten. "123" sums to exactly 10, which must give 0
    // and not 10.
    EXPECT_EQ(Modulo10("0000012345"), "5");
    EXPECT_EQ(Modulo10("123"), "0");
    EXPECT_EQ(Modulo10(""), "0");
    // "341" with weights 2, 3, 4 from the right sums to 26, remainder 4, digit 11 - 4 = 7. "104"
    // leaves remainder 1, and the resulting 10 is written as 0.
    for (auto [codigo, digito] : {std::pair{"001", "9"}, {"341", "7"}, {"237", "2"}, {"104", "0"}, {"", "0"}})
        EXPECT_EQ(Modulo11(codigo, 9, false), digito) << codigo;
    EXPECT_EQ(Modulo11Base9("341"), "7");
    // 1900000000001: weighted sum 67, remainder 1.
    EXPECT_EQ(Modulo11("1900000000001", 7, true), "1");
    // The last argument selects the bare remainder (true) or its complement to 11 (false):
    // remainder 1 gives "1" above and 11 - 1 = 10, written "0", here.
    EXPECT_EQ(Modulo11("1900000000001", 7, false), "0");
    EXPECT_EQ(Modulo11("3", 9, true), "6");
    // "55": 5*2 + 5*3 = 25, remainder 3; "0": remainder 0.
    EXPECT_EQ(Modulo11Alternativo("55", 9, false), "8");
    EXPECT_EQ(Modulo11("0", 9, false), "0");
    // The two variants part at remainder 0: the complement 11 becomes "0" in Modulo11 and "1"
    // here. A complement of 10 is "0" in both.
    EXPECT_EQ(Modulo11Alternativo("0", 9, false), "1");
    EXPECT_EQ(Modulo11Alternativo("1900000000001", 7, false), "0");
    // Weights 0 1 9 7 3 1 9 7 ... from the left, no complement.
    EXPECT_EQ(Modulo10Pesos("123412123456781234567"), "8");
    // The first weight is 0, so the 9 adds nothing and the result is 1 * 1.
    EXPECT_EQ(Modulo10Pesos("91"), "1");
}

TEST(CheckDigits, NonDigitsRaiseTheConversionError)
{
    EXPECT_THROW(Modulo10("12a"), platform::fmt::ConversionError);
    EXPECT_THROW(Modulo11("1 2", 9, false), platform::fmt::ConversionError);
    EXPECT_THROW(Modulo10Pesos("x1"), platform::fmt::ConversionError);
    EXPECT_THROW(ValorDigito(u'-'), platform::fmt::ConversionError);
}

TEST(RemoverZerosEsquerda, DropsEverythingBeforeTheFirstSignificantCharacter)
{
    EXPECT_EQ(RemoverZerosEsquerda("000123"), "123");
    // Letters among the leading zeros are dropped as well, but a minus sign ends the stripping, as
    // the last case shows.
    EXPECT_EQ(RemoverZerosEsquerda("00A12"), "12");
    EXPECT_EQ(RemoverZerosEsquerda("0000"), "");
    EXPECT_EQ(RemoverZerosEsquerda("00-5"), "-5");
}

TEST(Currency, ParsesAndRoundsWithoutFloatingPoint)
{
    EXPECT_EQ(Currency::parse("123.45").roundedCents(), 12345);
    // One unit is a ten-thousandth, so 0,1 is 1000 units; comma and point are both accepted as
    // decimal separator.
    EXPECT_EQ(Currency::parse("0,1").units(), 1000);
    // Halves round away from zero, on the negative side too.
    EXPECT_EQ(Currency::parse("-2.675").roundedCents(), -268);
    EXPECT_EQ(Currency::parse("0.005").roundedCents(), 1);
    EXPECT_EQ(Currency::parse("0.0049").roundedCents(), 0);
    EXPECT_EQ((Currency::parse("0.1") + Currency::parse("0.2")).toString(), "0.30");
    EXPECT_EQ(Currency::fromCents(-5).toString(), "-0.05");
    // The ends of the 64-bit range round without overflowing.
    constexpr auto maior = std::numeric_limits<std::int64_t>::max();
    constexpr auto menor = std::numeric_limits<std::int64_t>::min();
    // The maximum ends in 5807 units, which is 58.07 in the last cents and rounds down to 58.
    // Adding half a cent before dividing would overflow here. Subtracting 58 leaves 57.49, just
    // below the half.
    EXPECT_EQ(Currency::fromUnits(maior).roundedCents(), 92233720368547758);
    EXPECT_EQ(Currency::fromUnits(maior - 7).roundedCents(), 92233720368547758);
    EXPECT_EQ(Currency::fromUnits(maior - 58).roundedCents(), 92233720368547757);
    EXPECT_EQ(Currency::fromUnits(menor).roundedCents(), -92233720368547758);
    EXPECT_EQ(Currency::fromUnits(menor + 59).roundedCents(), -92233720368547757);
    EXPECT_EQ(Currency::fromUnits(maior).toString(), "922337203685477.58");
    EXPECT_EQ(Currency::fromUnits(menor).toString(), "-922337203685477.58");
    EXPECT_EQ(Currency::fromUnits(-50).roundedCents(), -1);
    EXPECT_EQ(Currency::fromUnits(-49).roundedCents(), 0);
    EXPECT_EQ(Currency::fromUnits(150).roundedCents(), 2);
    // A fifth decimal is refused rather than rounded away silently.
    for (const char* ruim : {"", "1.23456", "1e3", "12a", ".", "--1"})
        EXPECT_THROW(Currency::parse(QString::fromLatin1(ruim)), BoletoError) << ruim;
}
