// Banks 237, 329, 457, 274 and 094: the P digit over carteira and nosso número.
#include "bancos_fixture.h"

#include "boleto/boleto_error.h"
#include "boleto/relogio.h"

using namespace boleto;
using namespace bancos_teste;

namespace {
void exemplo(TTitulo& t)
{
    TContaBancaria& conta = t.Cedente->ContaBancaria;
    conta.CodigoAgencia = "1234";
    conta.DigitoAgencia = "5";
    conta.NumeroConta = "7654321";
    t.Cedente->CodigoCedente = "1112223";
    t.Cedente->DigitoCodigoCedente = "4";
    t.Carteira = "19";
    t.NossoNumero = "123456";
}
// The number is set after exemplo has run, or exemplo would overwrite it. Without a second
// argument the slip has no correspondent bank.
Prepara com(const char* nossoNumero, const char* correspondente = "")
{
    return [=](TTitulo& t) {
        exemplo(t);
        t.NossoNumero = QString::fromLatin1(nossoNumero);
        t.Cedente->ContaBancaria->BancoCorrespondente = QString::fromLatin1(correspondente);
    };
}
} // namespace

TEST(BancosDigitoP, Bank237)
{
    // Correspondent 422 puts the current year into the number, so the clock has to stay fixed
    // until the whole table has run.
    const RelogioFixo relogio(TDateTime::fromDate(2026, 5, 4));
    // Modulo 11 with weights 2 to 7 from the right runs over carteira 19 and the number in eleven
    // positions. The carteira adds 65. Number 1 makes 67, which leaves 1, and that is P; number 6
    // makes 77, which leaves 0; 123456 makes 142, which leaves 10, so the digit is 11 - 10 = 1.
    confere("237", {
        {"remainder 1 gives P", com("1"), "P", "1234190000000000176543210"},
        {"remainder 0 gives 0", com("6"), "0", "1234190000000000676543210"},
        {"remainder 10 gives 1", com("123456"), "1", "1234190000012345676543210"},
        {"correspondent 229 takes the payee code", com("123456", "229"), "1", "1234190000012345611122230"},
        {"correspondent 707 takes the payee code", com("123456", "707"), "1", "1234190000012345611122230"},
        {"correspondent 422: year and correspondent number", com("123456", "422"),
         "8", "1234192600123456176543210"},
        {"correspondent 320: correspondent agency", [](TTitulo& t) {
             // The correspondent's agency enters the check digit only: 123456 now gives P instead
             // of 1, while the free field stays that of a slip without a correspondent.
             com("123456", "320")(t);
             t.Cedente->ContaBancaria->CodigoAgenciaCorrespondente = "7";
         }, "P", "1234190000012345676543210"},
    });
}

TEST(BancosDigitoP, Bank237PrintedTexts)
{
    const RelogioFixo relogio(TDateTime::fromDate(2026, 5, 4));
    const auto casoA = [](TTitulo& t) {
        exemplo(t);
        t.Carteira = "9";
        t.NossoNumero = "12345678901";
        t.Cedente->ContaBancaria->NossoNumeroRegraPadrao = 1;
        t.Cedente->ContaBancaria->UsoBanco = "CIP";
    };
    // In case B the eleven digits are the year 26, the number 00123456 and a 1. With carteira 19
    // they add up to 201, which leaves 3, so the digit is 8. Case A splits its eleven digits into
    // four and seven.
    confereTextos("237", {
        {"A: standard number rule", casoA, {"1234-5/1112223-4", "009/1234/5678901-0", "009", "DM", "0000CIP"}},
        {"A: a short number is split as the barcode holds it", [&](TTitulo& t) { casoA(t); t.NossoNumero = "123"; },
         {"1234-5/1112223-4", "009/0000/0000123-9", "009", "DM", "0000CIP"}},
        {"B: correspondent 422", com("123456", "422"),
         {"1234-5/1112223-4", "19/26001234561-8", "19", "DM", "CIP130"}},
        {"C: every other case", exemplo, {"1234-5/1112223-4", "19/00000123456-1", "19", "DM", ""}},
        {"a long payee code is printed whole", [](TTitulo& t) { exemplo(t); t.Cedente->CodigoCedente = "123456789"; },
         {"1234-5/123456789-4", "19/00000123456-1", "19", "DM", ""}},
    });
}

TEST(BancosDigitoP, TheCorrespondentYearComesFromTheClock)
{
    // The slip is built once, before either clock is fixed, and each lambda below keeps its clock
    // alive while the free field is built. A year stored in the slip would make both results
    // equal.
    const TTitulo t = titulo("237", com("123456", "422"));
    const QString em2026 = [&] { const RelogioFixo r(TDateTime::fromDate(2026, 12, 31)); return campoLivreCodigoBarra(t); }();
    const QString em2027 = [&] { const RelogioFixo r(TDateTime::fromDate(2027, 1, 1)); return campoLivreCodigoBarra(t); }();
    // The year follows the agency's four positions and the carteira's two.
    EXPECT_EQ(em2026.mid(6, 2), "26");
    EXPECT_EQ(em2027.mid(6, 2), "27");
}

TEST(BancosDigitoP, Banks329457And274)
{
    for (const char* banco : {"329", "457", "274"})
        confere(banco, {{"example", com("123456"), "1", "1234190000012345676543210"},
                        {"P digit", com("1"), "P", "1234190000000000176543210"}});
    // 329 fills UsoBanco with zeros to seven positions, but leaves the text alone when the slip
    // has none, hence the "?" in the second case.
    confereTextos("329", {
        {"example", [](TTitulo& t) { exemplo(t); t.Cedente->ContaBancaria->UsoBanco = "12"; },
         {"1234/1112223-4", "00000123456-1", "019", "DM", "0000012"}},
        // The printed number is the one the check digit and the barcode use.
        {"leading zeros", [](TTitulo& t) { exemplo(t); t.NossoNumero = "000000000123456"; },
         {"1234/1112223-4", "00000123456-1", "019", "DM", "?"}},
    });
    for (const char* banco : {"457", "274"})
        confereTextos(banco, {{"example", exemplo, {"1234-5/1112223-4", "19/00000123456-1", "19", "DM", ""}}});
}

TEST(BancosDigitoP, Bank094)
{
    const auto exemplo094 = [](TTitulo& t) {
        exemplo(t);
        t.Cedente->CodigoCedente = "123456789012";
        t.NossoNumero = "1234567890";
    };
    // The number is read in ten positions here, not eleven, which shifts the weights of the
    // carteira: the sum is 256, it leaves 3, and the digit is 8. The free field ends in 193,
    // without that digit.
    confere("094", {{"example", exemplo094, "8", "1234567890121234567890193"}});
    confereTextos("094", {{"example", exemplo094, {"1234-5/123456789012-4", "1234567890-8", "19", "DM", "?"}}});
    const TTitulo longo = titulo("094", [&](TTitulo& t) { exemplo094(t); t.Cedente->CodigoCedente = "9123456789012"; });
    EXPECT_THROW(campoLivreCodigoBarra(longo), BoletoError);
}
