// Banks 001, 004, 033, 104, 409, 479, 745 and 422: modulo 11 over the nosso número.
#include "bancos_fixture.h"

#include "boleto/boleto_error.h"

using namespace boleto;
using namespace bancos_teste;

TEST(BancosModulo11, Bank001)
{
    // The 16-digit number is completed to 17 with a zero; six zeros before it and carteira 18
    // after it fill the free field. Agency and payee code have no place in this form, so the slip
    // leaves them empty.
    const auto convenio7 = [](TTitulo& t) {
        t.Cedente->CodigoConvenio = "1234567";
        t.NossoNumero = "1234567000000001";
        t.Carteira = "18";
    };
    // This form holds the number in eleven positions, agency, payee code in eight and carteira.
    // The weights fall from 9, starting at the right: 45 + 32 + 21 + 12 + 5 = 115, which leaves 5,
    // and here the remainder itself is the digit.
    const auto convenio6 = [](TTitulo& t) {
        t.Cedente->CodigoConvenio = "123456";
        t.Cedente->ContaBancaria->CodigoAgencia = "1234";
        t.Cedente->ContaBancaria->DigitoAgencia = "X";
        t.Cedente->CodigoCedente = "98765";
        t.Cedente->DigitoCodigoCedente = "0";
        t.NossoNumero = "12345";
        t.Carteira = "18";
    };
    // Only an agreement code of exactly seven characters takes the 17-digit number.
    confere("001", {{"7-character agreement", convenio7, "1", "0000000123456700000000118"},
                    {"6-character agreement", convenio6, "5", "0000001234512340009876518"},
                    {"8-character agreement", [&](TTitulo& t) { convenio6(t); t.Cedente->CodigoConvenio = "12345678"; },
                     "5", "0000001234512340009876518"}});
    // Agency and payee code left empty are printed as zeros of full width, with nothing after the
    // hyphen where the digit would be.
    confereTextos("001", {
        {"without the digit", convenio6, {"1234-X/00098765-0", "00000012345", "18", "DM", ""}},
        {"with the digit", [&](TTitulo& t) { convenio6(t); t.Cedente->ContaBancaria->ImprimirDigitoBoleto = 1; },
         {"1234-X/00098765-0", "00000012345-5", "18", "DM", ""}},
        {"7-character agreement", convenio7, {"0000-/00000000-", "01234567000000001", "18", "DM", ""}},
    });
}

TEST(BancosModulo11, Bank004)
{
    const auto exemplo = [](TTitulo& t) {
        t.Cedente->ContaBancaria->CodigoAgencia = "1234";
        t.Cedente->ContaBancaria->NumeroConta = "7654321";
        t.Cedente->ContaBancaria->DigitoConta = "8";
        t.NossoNumero = "1234567";
        t.Carteira = "21";
    };
    // The free field is agency 1234, account 7654321 with its digit 8, number 1234567, digit 9,
    // carteira 21 and 000. The number's weighted sum is 112, which leaves 2, and 11 - 2 is 9.
    confere("004", {{"example", exemplo, "9", "1234765432181234567921000"}});
    // The printed text takes the payee code, which this slip leaves empty, and not the account
    // that the free field uses.
    confereTextos("004", {{"example", exemplo, {"1234-/0000000-", "1234567-9", "21", "DM", ""}}});
}

TEST(BancosModulo11, Bank033)
{
    const auto exemplo = [](const char* nn) {
        return [=](TTitulo& t) {
            t.Cedente->ContaBancaria->CodigoAgencia = "1234";
            t.Cedente->CodigoCedente = "7654321";
            t.Carteira = "101";
            t.NossoNumero = QString::fromLatin1(nn);
        };
    };
    // The number and its digit share 13 positions after the payee code: 1234567 with 9 is filled
    // to 0000012345679, while 123456789012 with 3 fits exactly.
    confere("033", {{"short form", exemplo("1234567"), "9", "9765432100000123456790101"},
                    {"long form", exemplo("123456789012"), "3", "9765432112345678901230101"}});
    confereTextos("033", {{"short form", exemplo("1234567"), {"1234/7654321", "1234567-9", "101", "DM", ""}},
                          {"long payee code", [&](TTitulo& t) { exemplo("1234567")(t); t.Cedente->CodigoCedente = "87654321"; },
                           {"1234/087654321", "1234567-9", "101", "DM", ""}}});
}

TEST(BancosModulo11, Bank104)
{
    const auto exemplo = [](TTitulo& t) {
        t.Cedente->ContaBancaria->CodigoAgencia = "1234";
        t.Cedente->CodigoCedente = "123456";
        t.Cedente->DigitoCodigoCedente = "7";
        t.NossoNumero = "14000000000012345";
        t.Carteira = "SR";
        t.EspecieDocumento = TEspecieDocumento::edDuplicataMercantil;
    };
    // The 17-digit number is spread over the free field: after 1234567 come its digits 3 to 5, its
    // first digit 1, digits 6 to 8, its second digit 4, the last nine digits and a closing 0. A
    // seven-position payee code takes the place of the six-digit code with its digit 7, so both
    // cases give the same field.
    confere("104", {{"example", exemplo, "0", "1234567000100040000123450"},
                    {"7-position payee code", [&](TTitulo& t) {
                         exemplo(t);
                         t.Cedente->Cedente7posicoes = true;
                         t.Cedente->CodigoCedente = "1234567";
                     }, "0", "1234567000100040000123450"}});
    confereTextos("104", {{"example", exemplo, {"1234/123456-7", "14000000000012345-0",
                                                "SR", "DM", ""}}});
    confereEspecies("104", exemplo, {
        {TEspecieDocumento::edFatura, "FAT"}, {TEspecieDocumento::edNotaPromissoriaRural, "NPR"},
        {TEspecieDocumento::edRecibo, "RC"}, {TEspecieDocumento::edAluguel, ""}, {TEspecieDocumento::edWarrant, ""}});
}

TEST(BancosModulo11, Bank409)
{
    const auto exemplo = [](TTitulo& t) {
        t.DataVencimento = TDateTime::fromDate(2025, 3, 15);
        t.Cedente->ContaBancaria->CodigoAgencia = "1234";
        t.Cedente->ContaBancaria->DigitoAgencia = "5";
        t.Cedente->CodigoCedente = "123456";
        t.Cedente->DigitoCodigoCedente = "7";
        t.NossoNumero = "1234567890";
        t.Carteira = "20";
    };
    // The due date enters the free field as 250315, so the slip needs one. Before it stands 04;
    // after it come the agency with its digit, the number in ten positions, its digit 0 and a 7.
    confere("409", {{"example", exemplo, "0", "0425031512345123456789007"}});
    // The carteira is filled to three characters, hence the space after 20.
    confereTextos("409", {{"example", exemplo, {"1234-5/123456-7", "1/12345678900/7", "20 ", "DM", ""}}});
}

TEST(BancosModulo11, Banks479745And422)
{
    const auto boston = [](const char* nossoNumero) {
        // For 123456789012 the last eight digits, 56789012, add up to 242, which leaves 0 and
        // gives 0. The whole number would add up to 272, leave 8 and give 3, so the 12-digit case
        // tells the two apart.
        return [=](TTitulo& t) { t.Cedente->CodigoCedente = "123456789"; t.NossoNumero = QString::fromLatin1(nossoNumero); };
    };
    // The check digit takes the last 8 digits of a number the free field carries in 14.
    confere("479", {{"example", boston("12345678"), "9", "1234567890000001234567898"},
                    {"12 digits", boston("123456789012"), "0", "1234567890012345678901208"},
                    {"14 digits", boston("98765432109876"), "5", "1234567899876543210987658"}});
    EXPECT_THROW(campoLivreCodigoBarra(titulo("479", boston("198765432109876"))), BoletoError);
    EXPECT_THROW(titulo("479", boston("198765432109876")).CalcularDigitoNossoNumero(), BoletoError);
    const auto citi = [](TTitulo& t) {
        t.Cedente->ContaBancaria->CodigoAgencia = "1234";
        t.Carteira = "100";
        t.Cedente->CodigoConvenio = " 123456789 ";
        t.NossoNumero = "12345678901";
    };
    // After a 3 come carteira 100, the agreement code without its spaces, the number in eleven
    // positions and the digit. The sum 254 leaves 1, and the resulting 10 is written as 0.
    confere("745", {{"example", citi, "0", "3100123456789123456789010"}});
    // The printed number is the barcode's eleven digits, not its last ten.
    confereTextos("745", {{"example", citi, {"1234/123456789", "12345678901-0", "?", "?", ""}},
                          {"ten digits", [&](TTitulo& t) { citi(t); t.NossoNumero = "123"; t.EspecieDocumento = TEspecieDocumento::edDuplicataMercantialIndicacao; },
                           {"1234/123456789", "0000000123-6", "?", "DMI", ""}}});
    const auto safra = [](TTitulo& t) {
        t.Cedente->ContaBancaria->CodigoAgencia = "1234";
        t.Cedente->ContaBancaria->NumeroConta = "7654321";
        t.Cedente->DigitoCodigoCedente = "9";
        t.NossoNumero = "12345678";
    };
    // The number enters the free field together with its digit, as 123456789, before a closing 2.
    confere("422", {{"example", safra, "9", "7012340765432191234567892"}});
    confereTextos("422", {{"example", safra, {"01234/00000000-9", "12345678-9", "00", "DM", ""}}});
}

TEST(BancosModulo11, LettersInTheDigitsRaiseTheConversionError)
{
    // A letter has to stop the calculation: counted as some value, it would give a digit that
    // looks like a real one.
    const TTitulo t = titulo("001", [](TTitulo& t) { t.NossoNumero = "12A45"; });
    EXPECT_THROW(t.CalcularDigitoNossoNumero(), std::runtime_error);
}
