// The statements that the runtime sends, exactly as it sends them, against the fixture database.
#include "platform/db/query.h"
#include "platform/db/tests/db_fixture.h"

namespace platform::db::testing {
namespace {

// Runs SQL and PL/SQL texts through Query and checks the rows, values or side effects that result.
// Tests take their statements from query(), which fills in the database name and the text but runs
// nothing; binding, opening and executing stay with the test. host_ is the raw SQLite connection
// beside it: rows put into its temp tables are what the statements read, and rawScalar() looks
// there for what they changed. SetUp() must have run first, since it finds host_ and fixes the
// clock.
class SystemStatementsTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        attachedDatabase();
        // front() needs a list that is not empty, so a host connection must exist by the time this
        // line runs.
        host_ = hostConnections_.front();
        // Two tests depend on this value: SessionRoutines expects it in full from SYSDATE, and
        // ErrorFormStatements expects its date alone in the DATA column.
        rawExec(host_, "INSERT INTO temp.quadrel_server_clock(fixed) VALUES ('2024-05-17 14:30:05')");
    }

    // Each element of `lines` is one line of the statement. The query comes back neither opened
    // nor executed, so that parameters can still be bound.
    std::unique_ptr<Query> query(const QStringList& lines, const char* databaseName = "Data_Base")
    {
        auto q = std::make_unique<Query>();
        q->setDatabaseName(QString::fromLatin1(databaseName));
        q->setSql(lines);
        return q;
    }

    // Borrowed from hostConnections_ and set anew for each test; nothing here closes it.
    sqlite3* host_ = nullptr;
};

TEST_F(SystemStatementsTest, SessionHandOverReadsAndDeletesOnlyTheParameterRows)
{
    // The rows go in out of order, so the sorted result shows that "order by n_value" works.
    // 'OUTRA' lacks the prefix and must survive the delete; in LIKE the "*" is an ordinary
    // character and "%" alone is the wildcard.
    rawExec(host_, "INSERT INTO temp.tolva_session VALUES ('*BDE*LANGUAGE', '3', 2), ('*BDE*DEFAULT COMPANY', '2', 1),"
                   " ('*BDE*X*BDE*', 'y', 3), ('OUTRA', 'fica', 0)");
    auto read = query({"select * from tolva.tolva_session where name like '*BDE*%' order by n_value"}, "data_base");
    read->open();
    QStringList lines;
    // remove() takes out every occurrence, so "*BDE*X*BDE*" becomes "X".
    for (; !read->eof(); read->next())
        lines << read->fieldByName("name").asString().remove("*BDE*") + "=" + read->fieldByName("c_value").asString();
    EXPECT_EQ(lines, (QStringList{"DEFAULT COMPANY=2", "LANGUAGE=3", "X=y"}));
    // The same Query takes a new text with no close() in between. This DELETE has no FROM, which
    // Oracle accepts and SQLite's grammar does not.
    read->setSql(QStringList{"delete tolva.tolva_session where name like '*BDE*%'"});
    read->execSql();
    // group_concat joins all names left, so "OUTRA" alone shows both that the three parameter rows
    // went and that the fourth stayed.
    EXPECT_EQ(rawScalar(host_, "SELECT group_concat(name) FROM temp.tolva_session"), "OUTRA");
}

TEST_F(SystemStatementsTest, AfterConnectStatements)
{
    // This statement and the next give nothing to compare: they pass by not throwing.
    query({QStringLiteral("SET ROLE TOLVA_USER IDENTIFIED BY ") + kRolePassword})->execSql();
    query({"BEGIN TOLVA.SET_NLS_PARAMETERS; END;"})->execSql();
    auto setCompany = query({"BEGIN TOLVA.PKG_TOLVA.SET_EMPRESA(:empresa); END;"});
    // Bound as a floating-point number, yet read back below as "1" and not "1.0".
    setCompany->paramByName("empresa").setAsFloat(1.0);
    setCompany->execSql();
    EXPECT_EQ(rawScalar(host_, "SELECT codigo_empresa FROM temp.sessao_empresa"), "1");
}

TEST_F(SystemStatementsTest, SessionRoutines)
{
    auto current = query({"select TOLVA.PKG_TOLVA.Get_Empresa EMPRESA from dual"});
    current->open();
    // Without a row in sessao_empresa the function yields null, which asInteger() reads as 0.
    EXPECT_TRUE(current->fieldByName("EMPRESA").isNull());
    EXPECT_EQ(current->fieldByName("EMPRESA").asInteger(), 0);  // no current company

    rawExec(host_, "INSERT INTO temp.sessao_empresa VALUES (2)");
    // The statement must run again to see the row just inserted, hence the close and the second
    // open.
    current->close();
    current->open();
    EXPECT_EQ(current->fieldByName("EMPRESA").asInteger(), 2);

    auto name = query({"select RAZAO_SOCIAL NOME from TOLVA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"});
    name->paramByName("empresa").setAsFloat(1.0);
    name->open();
    EXPECT_EQ(name->fieldByName("NOME").asString(), "Frigorífico Ávila Ltda");
    name->close();
    // No company 99 is expected: reading the field of the empty result must give an empty text.
    name->paramByName("empresa").setAsFloat(99.0);
    name->open();
    EXPECT_EQ(name->fieldByName("NOME").asString(), "");

    auto logo = query({"SELECT LOGOTIPO FROM TOLVA_FIS.EMPRESA", " WHERE CODIGO_EMPRESA = TOLVA.PKG_TOLVA.GET_EMPRESA"});
    logo->open();
    // The length 3 is given because the constructor would otherwise stop at the zero byte and
    // compare only "BM".
    EXPECT_EQ(logo->fieldByName("LOGOTIPO").asBlob(), QByteArray("BM\0", 3));

    auto clock = query({"SELECT SYSDATE \"Data\" FROM DUAL"});
    clock->open();
    EXPECT_EQ(clock->fieldByName("Data").asDateTime(), platform::fmt::DateTime::fromDate(2024, 5, 17, 14, 30, 5));
}

TEST_F(SystemStatementsTest, ErrorFormStatements)
{
    auto message = query({"select tolva.pkg_erro.mensagem_erro(:1) mensagem from dual"});
    // The text with ORA-00001 is replaced by a fixed message, while the unknown one further down
    // comes back behind "Erro: ".
    message->paramByName("1").setAsString("ORA-00001: unique constraint (X) violated");
    message->open();
    EXPECT_EQ(message->fieldByName("mensagem").asString(), "Registro duplicado.");
    message->close();
    message->paramByName("1").setAsString("falha qualquer");
    message->open();
    EXPECT_EQ(message->fieldByName("mensagem").asString(), "Erro: falha qualquer");

    // The current company has to be set before the block runs; the recorded row is expected to
    // carry it as CODIGO_EMPRESA.
    rawExec(host_, "INSERT INTO temp.sessao_empresa VALUES (1)");
    const QStringList record{"BEGIN", "  TOLVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;", "END;"};
    // The lines are joined with nothing between them, so the leading blanks of the second are what
    // separates it from BEGIN.
    query({record.join(QString())})->execSql();

    auto list = query({"select i.*,", "       substr(i.descricao_erro, 1, 250) descricao", "  from tolva_fis.inconsistencia_contabilizacao i",
                       "order by i.data,", "         i.especie", " "});
    list->open();
    ASSERT_FALSE(list->isEmpty());
    EXPECT_EQ(list->fieldByName("CODIGO_EMPRESA").asInteger(), 1);
    EXPECT_EQ(list->fieldByName("DATA").asDateTime(), platform::fmt::DateTime::fromDate(2024, 5, 17));
    EXPECT_EQ(list->fieldByName("DESCRICAO").asString(), "Conta contabil inexistente");
    list->close();

    const QStringList clear{"BEGIN", "  TOLVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;",
                            "  DELETE TOLVA_FIS.INCONSISTENCIA_CONTABILIZACAO;", "END;"};
    query({clear.join(QString())})->execSql();
    list->open();
    EXPECT_TRUE(list->isEmpty());
}

TEST_F(SystemStatementsTest, CompanyListsOfTheReports)
{
    // TO_CHAR with '09' keeps a place for the sign, so 1 becomes " 01" and the label "( 01) ...".
    // Sorting is by that label, which puts the row for 0 first although UNION ALL adds it last.
    // The empty lines are part of the statement.
    auto companies = query({"SELECT /*PRG 9135*/ *", "  FROM(", "    SELECT CODIGO_EMPRESA,",
                            "           '('||TO_CHAR(CODIGO_EMPRESA,'09')||') '||RAZAO_SOCIAL EMPRESA", "      FROM TOLVA_FIS.EMPRESA",
                            "     WHERE TOLVA.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA)=1", "", "    UNION ALL", "",
                            "    SELECT 0, '('||TO_CHAR(0,'09')||') < Todas >' FROM DUAL", ")ORDER BY EMPRESA"});
    companies->open();
    QStringList rows;
    for (; !companies->eof(); companies->next())
        rows << companies->fieldByName("EMPRESA").asString();
    EXPECT_EQ(rows, (QStringList{"( 00) < Todas >", "( 01) Frigorífico Ávila Ltda", "( 02) Carnes Sul"}));

    auto user = query({"select user \"USER\" from dual"});
    user->open();
    // The user's name is left open here; it only has to be there.
    EXPECT_FALSE(user->fieldByName("USER").asString().isEmpty());

    auto branch = query({"SELECT RAMO_ATIVIDADE FROM TOLVA_FIS.EMPRESA ", " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA "});
    branch->paramByName("CODIGO_EMPRESA").setAsFloat(1);
    branch->open();
    EXPECT_EQ(branch->fieldByName("RAMO_ATIVIDADE").asString(), "Abate");
}

} // namespace
} // namespace platform::db::testing
