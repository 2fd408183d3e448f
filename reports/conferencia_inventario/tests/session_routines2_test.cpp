// The session routines the second library adds: text routines by table, database
// routines on the sample database.
#include "runtime/session_routines2.h"
#include "conferencia_fixture.h"

using namespace quadrel;

namespace {

// Trimming touches only the ends of a line, so the blank inside "b c" stays. Line breaks alone
// give an empty text, although the empty line between a and b leaves two spaces there.
TEST(JuntaLinhas, JoinsTrimmedLinesWithSingleSpaces)
{
    struct Case {
        const char* texto;
        const char* esperado;
    };
    const Case cases[] = {
        {"", ""},
        {"a", "a"},
        {"a\r\n\r\nb", "a  b"},          // the empty line still adds its space
        {"  a  \r\n\tb c \n", "a b c"},  // blanks and tabs around each line go
        {"a\rb\nc\r\nd", "a b c d"},     // CR, LF and CR LF all end a line
        {"a\r\n", "a"},                  // a final break opens no further line
        {"\r\n\r\n", ""},
        {"só\r\ncarne", "só carne"},
    };
    // Both sides are decoded as UTF-8 because the table holds accented bytes.
    for (const Case& c : cases)
        EXPECT_EQ(JuntaLinhas(QString::fromUtf8(c.texto)), QString::fromUtf8(c.esperado)) << c.texto;
}

// The search resumes after the text just written: "aaa" with a to aa makes three replacements and
// ends at six letters, and "aaaa" with aa to b takes positions 0-1 and 2-3. The empty sought text
// needs its own case, since QString::replace would insert the substitute around every character.
TEST(SubstituiTexto, ReplacesEveryOccurrenceOnceLeftToRight)
{
    struct Case {
        const char* texto;
        const char* procurado;
        const char* substituto;
        const char* esperado;
    };
    const Case cases[] = {
        {"linha1\nlinha2\n", "\n", "", "linha1linha2"},
        {"aaa", "a", "aa", "aaaaaa"},      // the replacement holds the sought text: no loop
        {"aaaa", "aa", "b", "bb"},         // no overlap
        {"abc", "", "x", "abc"},           // an empty sought text is never found
        {"Abc abc", "abc", "X", "Abc X"},  // case-sensitive
        {"", "a", "b", ""},
        {"fim.", ".", "!", "fim!"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SubstituiTexto(c.texto, c.procurado, c.substituto), QString::fromUtf8(c.esperado)) << c.texto;
}

using SessionRoutines2 = RuntimeFixture;

TEST_F(SessionRoutines2, ConsultaCampoFindsTheFirstColumnOrNull)
{
    EXPECT_EQ(ConsultaCampo("TOLVA_MAT.ALMOXARIFADO", "NOME", "CODIGO_ALMOXARIFADO", QString(), 2).toString(),
              QStringLiteral("Expedição"));
    // An invalid QVariant is how a lookup without a matching row is told apart from a found value.
    EXPECT_FALSE(ConsultaCampo("TOLVA_MAT.ALMOXARIFADO", "NOME", "CODIGO_ALMOXARIFADO", QString(), 99).isValid());
    // The extra condition names its value as a parameter.
    const ParamValues familia{{QStringLiteral("codigo_familia"), 1.0}};
    EXPECT_EQ(ConsultaCampo("TOLVA_MAT.Grupo", "Nome", "Codigo_Grupo", "codigo_familia = :codigo_familia", 11.0, familia)
                  .toString(),
              QStringLiteral("Cortes Traseiros"));
    // The key is still 11, so only the extra condition can rule the row out: it is combined with
    // the key test and does not replace it.
    const ParamValues outra{{QStringLiteral("codigo_familia"), 2.0}};
    EXPECT_FALSE(ConsultaCampo("TOLVA_MAT.Grupo", "Nome", "Codigo_Grupo", "codigo_familia = :codigo_familia", 11.0, outra)
                     .isValid());
}

// Table and column names cannot be bound as SQL parameters, so they are checked instead. One
// qualifier is accepted, as in TOLVA_MAT.ALMOXARIFADO, but two are not.
TEST_F(SessionRoutines2, NamesThatAreNoIdentifiersAreRefused)
{
    const char* bad[] = {"TOLVA_MAT.ALMOXARIFADO WHERE 1=1 --", "nome; drop table x", "", "a.b.c", "1abc", "\"NOME\""};
    for (const char* name : bad) {
        // Each bad name takes one position while the others hold good names, so the exception can
        // only come from the position under test.
        EXPECT_THROW(ConsultaCampo(name, "NOME", "CODIGO_ALMOXARIFADO", QString(), 1), std::invalid_argument) << name;
        EXPECT_THROW(ConsultaCampo("TOLVA_MAT.ALMOXARIFADO", name, "CODIGO_ALMOXARIFADO", QString(), 1), std::invalid_argument)
            << name;
        EXPECT_THROW(ConsultaCampo("TOLVA_MAT.ALMOXARIFADO", "NOME", name, QString(), 1), std::invalid_argument) << name;
        EXPECT_THROW(ValorConfiguracao(name), std::invalid_argument) << name;
    }
}

TEST_F(SessionRoutines2, UsuarioBancoIsTheSessionUser)
{
    session_.setSessionUser(QStringLiteral("TOLVA"));
    EXPECT_EQ(UsuarioBanco(), QStringLiteral("TOLVA"));
}

TEST_F(SessionRoutines2, ConfigurationAndLineOfBusinessAreNullOrEmptyWhenMissing)
{
    // The sample rows go first, so that the null result and the row order below depend on this
    // test alone.
    exec("DELETE FROM tolva.config_tolva");
    EXPECT_FALSE(ValorConfiguracao("calculo_faturamento").isValid());
    exec("INSERT INTO tolva.config_tolva (calculo_faturamento) VALUES ('P')");
    exec("INSERT INTO tolva.config_tolva (calculo_faturamento) VALUES ('Q')");
    // With two rows present, the first one inserted supplies the value.
    EXPECT_EQ(ValorConfiguracao("calculo_faturamento").toString(), QStringLiteral("P"));

    // Clearing every company leaves company 3 as the only one with a value.
    exec("UPDATE tolva_fis.empresa SET ramo_atividade = NULL");
    exec("UPDATE tolva_fis.empresa SET ramo_atividade = 'Frigorífico' WHERE codigo_empresa = 3");
    EXPECT_EQ(RamoAtividadeEmpresa(3), QStringLiteral("Frigorífico"));
    // A null column gives an empty text here, where ValorConfiguracao gives an invalid variant.
    // QString equality does not separate null from empty, so callers should test with isEmpty.
    EXPECT_EQ(RamoAtividadeEmpresa(1), QString());
    EXPECT_EQ(RamoAtividadeEmpresa(42), QString());
}

} // namespace
