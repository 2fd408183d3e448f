/*
 * Checks the registry that maps class names such as TBanco341 to bank rules and their operations.
 * registraClassesBancos fills it for the whole program, and TBanco::Nome reaches it through the
 * bank code. Each test registers first, so it can run alone, and the exact list holds only while
 * nothing else in the program adds classes.
 */
#include "boleto/boleto_error.h"
#include "boleto/cobranca.h"
#include "boleto/despacho.h"
#include "boleto/registro_bancos.h"

#include "platform/format/tests/qstring_printer.h"

#include <gtest/gtest.h>

using namespace boleto;

TEST(Registro, HoldsExactlyTheTwentyNineBanksWithTheirNames)
{
    registraClassesBancos();
    registraClassesBancos(); // a second load registers nothing more
    // The comparison includes the order, and the names are not sorted: 707 comes first. A bank
    // added or moved has to be changed here too.
    const QStringList esperados{
        "TBanco707", "TBanco237", "TBanco001", "TBanco004", "TBanco275", "TBanco356", "TBanco033", "TBanco341",
        "TBanco453", "TBanco422", "TBanco399", "TBanco479", "TBanco409", "TBanco347", "TBanco653", "TBanco745",
        "TBanco748", "TBanco756", "TBanco104", "TBanco246", "TBanco212", "TBanco643", "TBanco224", "TBanco021",
        "TBanco604", "TBanco329", "TBanco457", "TBanco094", "TBanco274"};
    EXPECT_EQ(registroBancos().nomes(), esperados);

    // Names are compared character by character, including the space in front of bank 212's.
    const std::pair<const char*, const char*> nomes[] = {
        {"001", "Banco do Brasil SA"}, {"004", "BANCO DO NORDESTE"}, {"021", "BANESTES"}, {"033", "Santander"},
        {"094", "Banco FINAXIS"}, {"104", "Caixa Econ. Federal"}, {"212", " Banco Original S/A"},
        {"224", "BANCO FIBRA"}, {"237", "BRADESCO S.A."}, {"246", "ABC do Brasil"}, {"274", "Banco BMP"},
        {"275", "Banco Real S.A."}, {"329", "QI SCD"}, {"341", "Banco Itaú S.A."}, {"347", "SUDAMERIS"},
        {"356", "Banco Real ABN AMRO"}, {"399", "HSBC"}, {"409", "UNIBANCO"}, {"422", "Banco Safra"},
        {"453", "BANCO RURAL"}, {"457", "UY3"}, {"479", "Bank Boston"}, {"604", "BANCO INDUSTRIAL DO BRASIL"},
        {"643", "Banco Pine S/A"}, {"653", "Banco Indusval S. A. - Voiter"}, {"707", "DAYCOVAL"},
        {"745", "CITIBANK"}, {"748", "SICREDI"}, {"756", "SICOOB"}};
    for (const auto& [codigo, nome] : nomes) {
        TBanco banco;
        banco.setCodigo(QString::fromLatin1(codigo));
        EXPECT_EQ(banco.Nome(), QString::fromUtf8(nome)) << codigo;
    }
    // Only bank 399 offers DataJuliano besides the six operations.
    EXPECT_TRUE(registroBancos().procura("TBanco399")->operacoes.contains(Operacao::DataJuliano));
    EXPECT_FALSE(registroBancos().procura("TBanco341")->operacoes.contains(Operacao::DataJuliano));
    Operacao op;
    EXPECT_TRUE(operacaoPorNome("GetCampoLivreCodigoBarra", op));
    EXPECT_EQ(op, Operacao::GetCampoLivreCodigoBarra);
    // Class names and operation names are separate sets, so a class name is no operation.
    EXPECT_FALSE(operacaoPorNome("TBanco341", op));
}

TEST(Registro, NamesFromOutsideSelectOnlyRegisteredClasses)
{
    registraClassesBancos();
    // A name has to match whole and in case: too short, too long, lower case and well-formed but
    // unregistered names all give null instead of a near match.
    for (const char* nome : {"TBanco", "TBanco34", "TBanco3411", "tbanco341", "TBanco999", "TObject", "TBanco../1"})
        EXPECT_EQ(registroBancos().procura(QString::fromLatin1(nome)), nullptr) << nome;
    TCobranca cobranca;
    // The code of a return file selects the class, so text that is no bank code has to end in
    // BoletoError, not in a lookup that succeeds by accident.
    EXPECT_THROW(lerRetorno(cobranca, "../", {}), BoletoError);
}

// 229 takes 237's rules for the check digit and the barcode only; its name is looked up under
// its own code, which has no class.
TEST(Registro, TheBank229HasNoNameOfItsOwn)
{
    registraClassesBancos();
    TBanco banco;
    banco.setCodigo("229");
    EXPECT_EQ(banco.Codigo(), "229");
    // The object keeps the code 229 and only the name lookup raises, so the borrowed rules do not
    // lend 237's name.
    try {
        banco.Nome();
        ADD_FAILURE() << "229 answered a name";
    } catch (const BoletoError& e) {
        EXPECT_EQ(e.message(), "O banco 229 não está disponível");
    }
    // The same object answers once it has a served code, so the earlier failure left nothing
    // behind.
    banco.setCodigo("237");
    EXPECT_EQ(banco.Nome(), "BRADESCO S.A.");
}
