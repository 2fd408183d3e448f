// Banks 021, 399, 453, 748 and 756: check-digit routines of their own.
#include "bancos_fixture.h"

#include "boleto/banks/cob021.h"
#include "boleto/banks/cob399.h"
#include "boleto/boleto_error.h"
#include "platform/format/conversion_error.h"

using namespace boleto;
using namespace bancos_teste;

TEST(BancosProprios, Bank021)
{
    const auto exemplo = [](TTitulo& t) {
        t.NossoNumero = "12345678";
        t.Cedente->ContaBancaria->NumeroConta = "1234567";
        t.Cedente->ContaBancaria->DigitoConta = "8";
        t.Cedente->ContaBancaria->CodigoAgencia = "1234";
        t.Cedente->CodigoCedente = "99";
        t.Cedente->DigitoCodigoCedente = "1";
        t.Carteira = "11";
    };
    // Nosso número 00000161: the first digit of the key's check starts at 9, the remainder with
    // it is 1, so it moves up to 10, which is 0; the remainder with 0 gives 6.
    const auto comVolta = [&](TTitulo& t) {
        exemplo(t);
        t.NossoNumero = "00000161";
    };
    // The number gets two digits. 12345678 with weights 2 to 9 from the right adds up to 156,
    // which leaves 2 and gives 9. With that 9 appended and weights up to 10 the sum is 210, which
    // leaves 1, and the resulting 10 is written as 0.
    confere("021", {{"example", exemplo, "90", "1234567800012345678402103"},
                    {"first digit 9 wraps to 0", comVolta, "95", "0000016100012345678402106"}});
    confereTextos("021", {{"example", exemplo, {"1234/00000000099-1", "12345678-90", "11", "DM", ""}}});
    // The argument is the free field without its last two positions. Modulo 10 adds up to 80, so
    // the first digit is 0. With it appended, modulo 11 with weights 2 to 7 adds up to 371, which
    // leaves 8, so the second is 3.
    EXPECT_EQ(regras::DigitoAsbace("12345678000123456784021"), "03");
    // The first digit starts at 0, the remainder with it is 1, so it becomes 1.
    EXPECT_EQ(regras::DigitoAsbace("00000004000123456784021"), "18");
    EXPECT_EQ(regras::DigitoAsbace("00000161000123456784021"), "06");
    // This one wraps as well: the sum 61 gives 9, and with it 287 leaves 1, so the 9 becomes 0.
    // Then 269 leaves 5, which gives 6.
    EXPECT_EQ(regras::DigitoAsbace("00000229000123456784021"), "06");
    // The slip keeps this bank's free field as its ASBACE key.
    TTitulo t = titulo("021", exemplo);
    t.DataVencimento = TDateTime::fromDate(2026, 3, 15);
    // The free field follows 19 positions of bank, currency, overall digit, due date factor and
    // amount. CodigoBarra sets ChaveASBACE while it runs; EXPECT_EQ takes both sides by reference,
    // so it compares the new value.
    EXPECT_EQ(t.CodigoBarra().Codigo.mid(19), t.ChaveASBACE);
    EXPECT_EQ(t.ChaveASBACE, "1234567800012345678402103");
    // The same slip now changes its bank and still holds the key of 021. CodigoBarra has to clear
    // it, or a slip of 237 would carry a stale key.
    t.Cedente->ContaBancaria->Banco.setCodigo("237");
    t.Carteira = "9";
    t.CodigoBarra();
    EXPECT_TRUE(t.ChaveASBACE.isEmpty());
}

TEST(BancosProprios, Bank399)
{
    const auto registrado = [](TTitulo& t) {
        t.Cedente->ContaBancaria->CodigoAgencia = "1234";
        t.Cedente->ContaBancaria->NumeroConta = "12345";
        t.Cedente->ContaBancaria->DigitoConta = "67";
        t.NossoNumero = "1234567890";
        t.EspecieDocumento = TEspecieDocumento::edDuplicataMercantil;
    };
    const auto semRegistro = [](TTitulo& t) {
        t.CobrancaRegistrada = 0;
        t.Cedente->CodigoCedente = "1234567";
        t.NossoNumero = "1234567890123";
        t.DataJuliana = "0435";
    };
    // A registered slip gives number, digit 3, agency, account with its digit in seven positions
    // and 001. Account 12345 with digit 67 fills the seven; with digit 6 it becomes 0123456. An
    // unregistered slip needs the payee code and DataJuliana instead, and leaves agency and
    // account empty.
    confere("399", {
        {"registered", registrado, "3", "1234567890312341234567001"},
        {"unregistered", semRegistro, "0", "1234567000123456789004352"},
        {"CobrancaRegistrada 2 counts as registered", [&](TTitulo& t) { registrado(t); t.CobrancaRegistrada = 2; },
         "3", "1234567890312341234567001"},
        {"correspondent 637", [&](TTitulo& t) {
             registrado(t);
             t.Cedente->ContaBancaria->BancoCorrespondente = "637";
             t.Cedente->ContaBancaria->DigitoConta = "6";
         }, "3", "1234567890312340123456001"},
    });
    confereTextos("399", {
        {"registered", registrado, {"1234/12345-67", "1234567890-3", "?", "", ""}},
        {"CobrancaRegistrada 2 prints nothing else", [&](TTitulo& t) { registrado(t); t.CobrancaRegistrada = 2; },
         {"?", "?", "?", "", "?"}},
    });
    // February 12 is day 43 of the year, and the year's last digit 5 follows it. The result is a
    // number, so it lacks the leading zero that DataJuliana has in its four positions.
    EXPECT_EQ(regras::DataJuliano(TDateTime::fromDate(2025, 2, 12)), 435);

    // An unregistered slip's nosso número goes to the digit routine as it stands: a NUL in it is
    // named in the message, which goes on past it.
    const TTitulo comNul = titulo("399", [&](TTitulo& t) {
        semRegistro(t);
        // The NUL is added as a QChar because a C string would end at it.
        t.NossoNumero = QStringLiteral("123") + QChar(0) + QStringLiteral("4567890123");
    });
    try {
        comNul.CalcularDigitoNossoNumero();
        ADD_FAILURE() << "no error for a NUL in the nosso número";
    } catch (const platform::fmt::ConversionError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8("'␀' is not a valid integer value"));
    }
}

TEST(BancosProprios, Bank453)
{
    const auto exemplo = [](const char* agencia) {
        return [=](TTitulo& t) {
            TContaBancaria& conta = t.Cedente->ContaBancaria;
            conta.CodigoAgencia = QString::fromLatin1(agencia);
            conta.TipoContrato = "12";
            conta.NumeroContrato = "1234567";
            conta.DigitoContrato = "8";
            conta.TipoConta = "3";
            conta.NumeroConta = "55";
            conta.DigitoConta = "X";
            conta.UsoBanco = "ab";
            t.NossoNumero = "1234567";
        };
    };
    // The number's last digit weighs 3, so going from 7 to 8 raises the sum from 8 to 11, which
    // counts as 1. The check digit is what is missing to the next ten, here 9, and a missing 10 is
    // written as 0.
    const auto numero = [&](const char* nossoNumero) {
        return [=](TTitulo& t) { exemplo("1234")(t); t.NossoNumero = QString::fromLatin1(nossoNumero); };
    };
    // The agency's first digit weighs nothing in the check digit and stays out of the free field.
    confere("453", {
        {"four-digit agency, sum 8", exemplo("1234"), "2", "0234121234567812345672000"},
        {"three-digit agency", exemplo("234"), "2", "0234121234567812345672000"},
        {"sum 0 gives 0", numero("1234561"), "0", "0234121234567812345610000"},
        {"sum 1 gives 9", numero("1234568"), "9", "0234121234567812345689000"},
        {"sum 9 gives 1", numero("1234564"), "1", "0234121234567812345641000"},
    });
    // UsoBanco is put in capitals and filled with zeros to ten positions, the account type to two
    // and the account to seven.
    confereTextos("453", {{"example", exemplo("1234"), {"1234 03.0000055-X", "1234567-2", "CV", "DM", "00000000AB"}}});
    EXPECT_THROW(campoLivreCodigoBarra(titulo("453", exemplo("51234"))), BoletoError);
}

TEST(BancosProprios, Bank748)
{
    const auto exemplo = [](TTitulo& t) {
        t.Cedente->ContaBancaria->CodigoAgencia = "0101";
        t.Cedente->ContaBancaria->PostoAgencia = "02";
        t.Cedente->CodigoCedente = "12345";
        t.NossoNumero = "21200001";
        t.Carteira = "1";
    };
    // The first position is 1 for a registered slip and 3 otherwise. It weighs 9 in the closing
    // digit: the remainder 9 plus 18 is 27, which leaves 5, so the last position goes from 2 to 6.
    // The value 2, registered for 399, is not so here. With an empty payee code the account number
    // takes its place.
    confere("748", {
        {"registered", exemplo, "3", "1121200001301010212345102"},
        {"unregistered", [&](TTitulo& t) { exemplo(t); t.CobrancaRegistrada = 0; }, "3", "3121200001301010212345106"},
        {"CobrancaRegistrada 2 is not registered", [&](TTitulo& t) { exemplo(t); t.CobrancaRegistrada = 2; }, "3",
         "3121200001301010212345106"},
        {"account form", [&](TTitulo& t) { exemplo(t); t.Cedente->CodigoCedente = ""; t.Cedente->ContaBancaria->NumeroConta = "12345"; },
         "3", "1121200001301010212345102"},
    });
    // The number is first filled to eight positions and then split after the second, so 1 becomes
    // 00/000001.
    confereTextos("748", {
        {"example", exemplo, {"0101.02.12345", "21/200001-3", "001", "DM", "?"}},
        {"a short number is printed as the digit reads it", [&](TTitulo& t) { exemplo(t); t.NossoNumero = "1"; },
         {"0101.02.12345", "00/000001-0", "001", "DM", "?"}},
    });
}

TEST(BancosProprios, Bank756)
{
    // The free field built from this slip is 1, agency 4321, 01, payee code with its digit as
    // 0012345, number with its digit as 00000073 and three positions for the instalment.
    const auto exemplo = [](TTitulo& t) {
        t.Cedente->ContaBancaria->CodigoAgencia = "4321";
        t.Cedente->CodigoCedente = "1234";
        t.Cedente->DigitoCodigoCedente = "5";
        t.NossoNumero = "7";
        t.Carteira = "1";
        t.Parcela = "1";
    };
    // The instalment is a number and is written like every number of the barcode, right-aligned
    // with zeros: the first is "001". Padding it on the right ("100") would tell the bank
    // instalment 100.
    confere("756", {
        {"first instalment is 001, not 100", exemplo, "3", "1432101001234500000073001"},
        {"twelfth instalment", [&](TTitulo& t) { exemplo(t); t.Parcela = "12"; }, "3", "1432101001234500000073012"},
    });
    confereTextos("756", {
        {"example", exemplo, {"4321/0012345", "0000007", "1", "DM", ""}},
        {"with the digit", [&](TTitulo& t) { exemplo(t); t.Cedente->ContaBancaria->ImprimirDigitoBoleto = 1; },
         {"4321/0012345", "0000007-3", "1", "DM", ""}},
    });
    const TTitulo zeros = titulo("756", [&](TTitulo& t) { exemplo(t); t.Cedente->CodigoCedente = "0000"; });
    // The six positions after 1, the agency and 01 hold the payee code without its digit. A code
    // of zeros alone is accepted and filled like any other number.
    EXPECT_EQ(campoLivreCodigoBarra(zeros).mid(7, 6), "000000");
}
