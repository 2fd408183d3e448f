// Banks 341, 275, 356, 347 and 653: modulo 10 over agency and account or payee code.
#include "bancos_fixture.h"

#include "boleto/boleto_error.h"

using namespace boleto;
using namespace bancos_teste;

namespace {
// The returned closure runs later, inside titulo. It copies the pointers and not the characters,
// so the arguments must outlive it, as string literals do.
Prepara conta(const char* agencia, const char* numero, const char* digito, const char* cedente, const char* carteira,
              const char* nossoNumero)
{
    return [=](TTitulo& t) {
        t.Cedente->ContaBancaria->CodigoAgencia = QString::fromLatin1(agencia);
        t.Cedente->ContaBancaria->NumeroConta = QString::fromLatin1(numero);
        t.Cedente->ContaBancaria->DigitoConta = QString::fromLatin1(digito);
        t.Cedente->ContaBancaria->UsoBanco = " U ";
        t.Cedente->CodigoCedente = QString::fromLatin1(cedente);
        t.Cedente->DigitoCodigoCedente = "3";
        t.Carteira = QString::fromLatin1(carteira);
        t.NossoNumero = QString::fromLatin1(nossoNumero);
    };
}
} // namespace

TEST(BancosConta, Bank341)
{
    const auto exemplo = conta("0057", "12345", "", "4321", "109", "12345678");
    // The free field is 109, 12345678, digit 0, agency 0057, account 12345, a second digit 7 and
    // 000. DigitoConta is empty, so the 7 is calculated: modulo 10 over 005712345 adds up to 23,
    // and 7 completes 30.
    confere("341", {{"example", exemplo, "0", "1091234567800057123457000"}});
    confereTextos("341", {{"example", exemplo, {"0057/04321-3", "109/12345678-0", "109", "DM", "U"}}});
}

TEST(BancosConta, Banks275And356)
{
    const auto exemplo = conta("1234", "7654321", "8", "", "1", "12345");
    // Number, agency and account add up to 61, so the digit is 9 for both banks. 356 puts this 9
    // after the account in the free field, where 275 carries the account's own digit 8.
    confere("356", {{"example", exemplo, "9", "1234765432190000000012345"}});
    confere("275", {{"example", exemplo, "9", "1234765432180000000012345"}});
    confereTextos("275", {{"example", exemplo, {"1234/7654321-8", "000000000012345-9", "1", "", "U"}}});
    // The printed digit and number are the barcode's, also for a number of more than seven digits.
    confereTextos("356", {
        {"example", exemplo, {"1234/7654321-9", "0012345", "01", "DM", "U"}},
        {"ten-digit number", conta("1234", "7654321", "8", "", "1", "1234567890"),
         {"1234/7654321-7", "1234567890", "01", "DM", "U"}},
    });
}

TEST(BancosConta, Bank347)
{
    const auto exemplo = conta("1234", "", "", "7654321", "01", "12345");
    // The check digit takes the last 6 digits of a number the free field carries in 13.
    confere("347", {{"example", exemplo, "8", "1234765432190000000012345"},
                    {"8 digits", conta("1234", "", "", "7654321", "01", "12345678"), "4", "1234765432160000012345678"},
                    {"13 digits", conta("1234", "", "", "7654321", "01", "9876543210987"), "8", "1234765432109876543210987"}});
    // Fourteen significant digits do not fit the 13 positions, so even the check digit, which
    // would read only six of them, is refused.
    EXPECT_THROW(titulo("347", conta("1234", "", "", "7654321", "01", "19876543210987")).CalcularDigitoNossoNumero(),
                 boleto::BoletoError);
    // A slip with an 8-digit number builds its barcode.
    TTitulo oito = titulo("347", conta("1234", "", "", "7654321", "01", "12345678"));
    oito.DataVencimento = TDateTime::fromDate(2026, 3, 15);
    oito.ValorDocumento = Currency::fromCents(1000);
    // The parts are bank 347, currency 9, overall digit 1, due date factor 1386, 1000 cents in ten
    // positions and the free field.
    EXPECT_EQ(oito.CodigoBarra().Codigo, "34791138600000010001234765432160000012345678");
    // The printed 9 is the free field's own digit at its twelfth position, taken over the whole
    // number, agency and payee code. It is not the 8 that CalcularDigitoNossoNumero returns.
    confereTextos("347", {{"example", exemplo, {"1234.7654321.9", "0000000012345", "01", "05", "U"}}});
    confereEspecies("347", exemplo, {
        {TEspecieDocumento::edDuplicataMercantil, "01"}, {TEspecieDocumento::edDuplicataMercantialIndicacao, "01"},
        {TEspecieDocumento::edDuplicataServico, "08"}, {TEspecieDocumento::edDuplicataServicoIndicacao, "08"},
        {TEspecieDocumento::edNotaSeguro, "03"}, {TEspecieDocumento::edRecibo, "05"},
        {TEspecieDocumento::edDuplicataRural, ""}});
}

TEST(BancosConta, Bank653)
{
    const auto exemplo = [](TTitulo& t) {
        conta("1234", "", "", "55", "121", "12345678")(t);
        t.Cedente->CodigoEmpresaBanco = "4321";
    };
    // The free field holds the number and CodigoEmpresaBanco 4321, but neither the carteira 121
    // nor the check digit 2.
    confere("653", {{"example", exemplo, "2", "3000012345678000043210000"}});
    confereTextos("653", {{"example", exemplo, {"1234/000000055-3", "12345678", "121", "DM", "U"}}});
}
