// Banks 707, 246, 212, 643, 224 and 604: modulo 10 over agency, carteira and nosso número.
#include "bancos_fixture.h"

#include "boleto/boleto_error.h"

using namespace boleto;
using namespace bancos_teste;

namespace {
// Base slip of the cases below, which change one field at a time. UsoBanco has spaces around it on
// purpose: the printed texts show which banks trim it.
void exemplo(TTitulo& t)
{
    t.Cedente->ContaBancaria->CodigoAgencia = "1234";
    t.Cedente->ContaBancaria->DigitoAgencia = "5";
    t.Cedente->ContaBancaria->UsoBanco = " uso ";
    t.Cedente->CodigoCedente = "1234567";
    t.Cedente->DigitoCodigoCedente = "8";
    t.Cedente->CodigoConvenio = "7654321";
    t.Carteira = "109";
    t.NossoNumero = "12345678";
}
} // namespace

TEST(BancosAgenciaCarteira, SharedDigitAndFreeField)
{
    for (const char* banco : {"707", "246", "212", "643", "224", "604"}) {
        // The free field is agency 1234, carteira 109, agreement code 7654321, number 0012345678
        // and the digit. Over agency, carteira and number, with two-digit products reduced to
        // their digit sum, modulo 10 adds up to 63, so 7 completes 70. An empty carteira counts as
        // 000: the sum drops to 52 and the digit is 8.
        confere(banco, {
            {"example", exemplo, "7", "1234109765432100123456787"},
            {"leading zeros beyond ten positions", [](TTitulo& t) { exemplo(t); t.NossoNumero = "0000012345678"; },
             "7", "1234109765432100123456787"},
            {"long agreement code with zeros", [](TTitulo& t) { exemplo(t); t.Cedente->CodigoConvenio = "007654321"; },
             "7", "1234109765432100123456787"},
            {"empty carteira", [](TTitulo& t) { exemplo(t); t.Carteira = ""; }, "8", "1234000765432100123456788"},
        });
    }
}

TEST(BancosAgenciaCarteira, PrintedTexts)
{
    confereTextos("707", {{"example", exemplo, {"1234-5/1234567-8", "12345/109/0012345678-7", "109", "DM", " uso "}}});
    confereTextos("246", {{"example", exemplo, {"01234/012345678", "12345/109/0012345678-7", "109", "DM", "uso"}}});
    confereTextos("212", {{"example", exemplo, {"01234/012345678", "12345/109/0012345678-7", "109", "DM", "uso"}}});
    // 643 writes the digit straight after the number, without a hyphen, and keeps the spaces in
    // UsoBanco that 246, 212 and 604 trim.
    confereTextos("643", {{"example", exemplo, {"1234/1234567", "1234/109/00123456787", "109", "DM", " uso "}}});
    confereTextos("224", {{"example", exemplo, {"1234/0012345678", "1234/109/0012345678-7", "109", "DM", " uso "}}});
    confereTextos("604", {{"example", exemplo, {"12345/012345678", "12345/109/0012345678-7", "109", "DM", "uso"}}});
}

// A number longer than its field would put another slip or payee into the barcode: it is refused
// instead of being cut to its last digits.
TEST(BancosAgenciaCarteira, SignificantDigitsAreNeverCut)
{
    const TTitulo longo = titulo("707", [](TTitulo& t) { exemplo(t); t.NossoNumero = "112345678901"; });
    EXPECT_THROW(longo.CalcularDigitoNossoNumero(), BoletoError);
    const TTitulo convenio = titulo("707", [](TTitulo& t) { exemplo(t); t.Cedente->CodigoConvenio = "87654321"; });
    EXPECT_THROW(campoLivreCodigoBarra(convenio), BoletoError);
    // EXPECT_THROW above already fails when nothing is thrown, so this block only has to check
    // that the message names the field, its value and its width.
    try {
        campoLivreCodigoBarra(convenio);
    } catch (const BoletoError& erro) {
        EXPECT_EQ(erro.message(), QString::fromUtf8("CodigoConvenio \"87654321\" não cabe em 7 posições"));
    }
}
