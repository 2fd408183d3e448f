/*
 * Sends Oracle-dialect text through Query to the fixture's SQLite database and compares what comes
 * back with the expected text, values or errors. Each test starts with a fresh database, a fixed
 * server clock, a user name and a current company. The run helper returns a single value and exec
 * is for effects, while host_ talks plain SQLite to arrange or inspect state. Query and host_
 * share one connection, so temp tables and open transactions are common to both.
 */
#include "platform/db/database_error.h"
#include "platform/db/query.h"
#include "platform/db/tests/db_fixture.h"

namespace platform::db::testing {
namespace {

// Adds a known session state to the fixture, so that expected dates, user and company can be
// written as constants.
class DialectTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // This has to come before the inserts below: temp tables belong to one connection, and
        // this call is what opens the connection and prepares it.
        attachedDatabase();
        // attachedDatabase has just opened the first connection of this test, so the front element
        // is the one the Database uses.
        host_ = hostConnections_.front();
        // SYSDATE reads this value, so every expectation that depends on the current date is
        // worked out from 17 May 2024, 14:30:05.
        rawExec(host_, "INSERT INTO temp.quadrel_server_clock(fixed) VALUES ('2024-05-17 14:30:05')");
        // Stored in lower case on purpose for the tests: USER is expected to give TOLVA_APP.
        rawExec(host_, "INSERT INTO temp.quadrel_session_user VALUES ('tolva_app')");
        // This is the table the dialect calls TOLVA.SESSAO_EMPRESA, so GET_EMPRESA returns 1 until
        // a test changes it.
        rawExec(host_, "INSERT INTO temp.sessao_empresa VALUES (1)");
    }

    // Returns the first field of the first row as text. NULL becomes the marker <null>, which
    // keeps it apart from an empty text in the comparisons.
    QString run(const QString& sql)
    {
        Query query;
        query.setDatabaseName("Data_Base");
        query.setSql(sql);
        query.open();
        const Field value = query.field(0);
        return value.isNull() ? QStringLiteral("<null>") : value.asString();
    }

    // Binds no parameters and lets exceptions through, which the tests of refused statements
    // depend on.
    void exec(const QString& sql)
    {
        Query query;
        query.setDatabaseName("Data_Base");
        query.setSql(sql);
        query.execSql();
    }

    // Borrowed from hostConnections_; the fixture closes it.
    sqlite3* host_ = nullptr;
};

// RR by the server's year: with the server in 2050, late in its century, 50-99 stay in it and
// 00-49 go to the next one.
TEST_F(DialectTest, TwoDigitYearsFollowTheServersYearEndingIn50)
{
    // SetUp has already inserted the clock row, so it is updated rather than inserted again. The
    // last two cases show the contrast: with the server in 2050, 49 becomes 2149 under RRRR but
    // 2049 under YY.
    rawExec(host_, "UPDATE temp.quadrel_server_clock SET fixed = '2050-06-15 09:00:00'");
    const struct {
        const char* oracle;
        const char* expected;
    } cases[] = {
        {"select to_date('01/01/50', 'DD/MM/RR') from dual", "2050-01-01 00:00:00"},
        {"select to_date('31/12/99', 'DD/MM/RR') from dual", "2099-12-31 00:00:00"},
        {"select to_date('31/12/49', 'DD/MM/RR') from dual", "2149-12-31 00:00:00"},
        {"select to_date('01/01/00', 'DD/MM/RR') from dual", "2100-01-01 00:00:00"},
        {"select to_date('01/01/49', 'DD/MM/RRRR') from dual", "2149-01-01 00:00:00"},
        {"select to_date('01/01/49', 'DD/MM/YY') from dual", "2049-01-01 00:00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(run(QString::fromUtf8(c.oracle)), QString::fromUtf8(c.expected)) << c.oracle;
}

// Each row is one complete statement and the text of its first value. The results rest on the
// fixture's rows and clock: PERMISSAO_EMPRESA turns codes 1 and 2 into 1 through SIGN and DECODE,
// so the count is 2, and mensagem_erro finds its message because the parameter contains the stored
// key ORA-00001.
TEST_F(DialectTest, ExpressionsGiveTheOriginalResults)
{
    // Some results are easy to misread. The blank in ( 05) is the place of the sign; lpad('7', 5,
    // 'ab') needs four characters of filling, so it repeats the pattern to abab7; and decode(9, 1,
    // 'um') has neither a match nor a default, so it gives NULL. Unlike plain SQL equality, DECODE
    // treats two NULLs as equal.
    const struct {
        const char* oracle;
        const char* expected;
    } cases[] = {
        // DUAL, clock, user
        {"select dummy from dual", "X"},
        {"select d.dummy from dual d", "X"},
        {"SELECT SYSDATE \"Data\" FROM DUAL", "2024-05-17 14:30:05"},
        {"select user \"USER\" from dual", "TOLVA_APP"},
        {"select count(*) from (select 1 from dual union all select 2 from dual)", "2"},
        // package functions with and without parentheses, parameters passed on
        {"select TOLVA.PKG_TOLVA.Get_Empresa EMPRESA from dual", "1"},
        {"select tolva.pkg_tolva.get_empresa() from dual", "1"},
        {"select TOLVA.DOBRO(TOLVA.DOBRO(3)) from dual", "12"},
        {"select tolva.pkg_erro.mensagem_erro('ORA-00001: unique constraint') from dual", "Registro duplicado."},
        {"SELECT COUNT(*) FROM TOLVA_FIS.EMPRESA WHERE TOLVA.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA)=1", "2"},
        // DECODE and NVL
        {"select decode(2, 1, 'um', 2, 'dois', 'outro') from dual", "dois"},
        {"select decode(9, 1, 'um', 'outro') from dual", "outro"},
        {"select decode(9, 1, 'um') from dual", "<null>"},
        {"select decode(null, null, 'nulo', 'valor') from dual", "nulo"},
        {"select decode(2.0, 2, 'igual', 'diferente') from dual", "igual"},
        {"select decode(nvl(null,0), 0, 'todos', 'um') from dual", "todos"},
        {"select nvl(null, 'x') || nvl('y', 'z') from dual", "xy"},
        {"select nvl2(null, 'a', 'b') from dual", "b"},
        // || ignores NULL, the empty string is NULL
        {"select 'a' || null || 'b' from dual", "ab"},
        {"select null || null from dual", "<null>"},
        {"select '(' || to_char(5, '09') || ') ' || (select razao_social from tolva_fis.empresa where codigo_empresa = 2) from dual", "( 05) Carnes Sul"},
        {"select 1 || '-' || 2.5 from dual", "1-2.5"},
        {"select nvl('', 'vazio') from dual", "vazio"},
        {"select case when '' is null then 'nulo' end from dual", "nulo"},
        {"select 'it''s' from dual", "it's"},
        // TO_CHAR / TO_DATE masks
        {"SELECT '('||TO_CHAR(0,'09')||') < Todas >' FROM DUAL", "( 00) < Todas >"},
        {"select to_char(to_date('05/03/2024','DD/MM/YYYY'),'dd/mm/yyyy') from dual", "05/03/2024"},
        {"select to_date('05/03/2024 08:09:10','DD/MM/YYYY HH24:MI:SS') from dual", "2024-03-05 08:09:10"},
        {"select to_char(sysdate, 'DD/MM/YYYY HH24:MI') from dual", "17/05/2024 14:30"},
        {"select substr(to_char(sysdate,'dd/mm/yyyy'),1,15) from dual", "17/05/2024"},
        {"select TO_DATE('2024-01-31 17:00:00','DD/MM/YYYY') from dual", "2024-01-31 00:00:00"},
        // what the mask leaves out comes from the server's date: its year and month, the first day
        {"select to_date('2023', 'YYYY') from dual", "2023-05-01 00:00:00"},
        {"select to_date('15', 'DD') from dual", "2024-05-15 00:00:00"},
        {"select to_date('10:20', 'HH24:MI') from dual", "2024-05-01 10:20:00"},
        {"select to_date('12/2023', 'MM/YYYY') from dual", "2023-12-01 00:00:00"},
        // RR: with the server in 2024, 00-49 stay in this century and 50-99 go to the one before;
        // RRRR does the same with two digits and takes four as written; YY keeps the century
        {"select to_date('01/01/50', 'DD/MM/RR') from dual", "1950-01-01 00:00:00"},
        {"select to_date('31/12/49', 'DD/MM/RR') from dual", "2049-12-31 00:00:00"},
        {"select to_date('01/01/99', 'DD/MM/RR') from dual", "1999-01-01 00:00:00"},
        {"select to_date('01/01/00', 'DD/MM/RR') from dual", "2000-01-01 00:00:00"},
        {"select to_date('01/01/50', 'DD/MM/RRRR') from dual", "1950-01-01 00:00:00"},
        {"select to_date('01/01/2050', 'DD/MM/RRRR') from dual", "2050-01-01 00:00:00"},
        {"select to_date('01/01/50', 'DD/MM/YY') from dual", "2050-01-01 00:00:00"},
        {"select to_date('01/01/99', 'DD/MM/YY') from dual", "2099-01-01 00:00:00"},
        {"select to_char(1234.5, 'FM9G990D00') from dual", "1,234.50"},
        {"select to_char(42) from dual", "42"},
        {"select to_number('12.50') * 2 from dual", "25"},
        // TRUNC on dates and numbers
        {"select trunc(sysdate) from dual", "2024-05-17 00:00:00"},
        {"select trunc(to_date('17/05/2024','DD/MM/YYYY'), 'MM') from dual", "2024-05-01 00:00:00"},
        {"select trunc(-7.9) from dual", "-7"},
        {"select trunc(7.456, 2) from dual", "7.45"},
        {"select case when trunc(sysdate) = to_date('17/05/2024','DD/MM/YYYY') then 'sim' end from dual", "sim"},
        // Unicode-aware UPPER / LOWER
        {"select upper('frigorífico ávila ção') from dual", "FRIGORÍFICO ÁVILA ÇÃO"},
        {"select lower('ÇÃO') from dual", "ção"},
        // other functions of the dialect
        {"select lpad('7', 3, '0') || rpad('a', 3, '.') from dual", "007a.."},
        // a text longer than the length is cut to it, from the left, on either side
        {"select lpad('12345', 3, '0') from dual", "123"},
        {"select rpad('abcde', 2) from dual", "ab"},
        {"select lpad('abc', 3, '*') || rpad('xyz', 3, '*') from dual", "abcxyz"},
        {"select lpad('7', 5, 'ab') from dual", "abab7"},
        {"select mod(-7, 3) from dual", "-1"},
        {"select greatest(1, 5, 3) + least(4, 2) from dual", "7"},
        {"select add_months(to_date('31/01/2024','DD/MM/YYYY'), 1) from dual", "2024-02-29 00:00:00"},
        // the last day of a month gives the last day of the other month, time of day kept
        {"select add_months(to_date('29/02/2024','DD/MM/YYYY'), 1) from dual", "2024-03-31 00:00:00"},
        {"select add_months(to_date('30/04/2024 10:15','DD/MM/YYYY HH24:MI'), -2) from dual", "2024-02-29 10:15:00"},
        {"select add_months(to_date('28/02/2023','DD/MM/YYYY'), 12) from dual", "2024-02-29 00:00:00"},
        {"select add_months(to_date('30/06/2024','DD/MM/YYYY'), 1) from dual", "2024-07-31 00:00:00"},
        {"select add_months(to_date('15/01/2024','DD/MM/YYYY'), 1) from dual", "2024-02-15 00:00:00"},
        {"select add_months(to_date('30/03/2024','DD/MM/YYYY'), -1) from dual", "2024-02-29 00:00:00"},
        {"select last_day(to_date('10/02/2023','DD/MM/YYYY')) from dual", "2023-02-28 00:00:00"},
        {"select count(*) from (select 1 x from dual minus select 1 from dual)", "0"},
        // strings and comments are left alone
        {"select 'dual sysdate user :x ||' /* nvl(:y) */ from dual -- decode(", "dual sysdate user :x ||"},
        {"select \"SYSDATE\" from (select 1 \"SYSDATE\" from dual)", "1"},
    };
    for (const auto& c : cases) {
        // The try sits inside the loop so that a statement that throws is reported with its own
        // text and the remaining rows still run.
        try {
            EXPECT_EQ(run(QString::fromUtf8(c.oracle)), QString::fromUtf8(c.expected)) << c.oracle;
        } catch (const std::exception& error) {
            ADD_FAILURE() << c.oracle << "\n  " << error.what();
        }
    }
}

// Companies 1 and 2 have different uf values, so each partition holds one row and row_number is 1.
// No message key equals a uf, so only a real left join keeps both companies in the result.
TEST_F(DialectTest, WindowFunctionsAndAnsiJoinsRunAsWritten)
{
    const QString sql = QStringLiteral(
        "select e.codigo_empresa, row_number() over (partition by e.uf order by e.codigo_empresa) linha,\n"
        "       lag(e.codigo_empresa) over (order by e.codigo_empresa) anterior,\n"
        "       sum(e.codigo_empresa) over () total\n"
        "  from tolva_fis.empresa e left join tolva_fis.mensagem m on m.chave = e.uf\n"
        " order by e.codigo_empresa");
    Query query;
    query.setDatabaseName("Data_Base");
    query.setSql(sql);
    query.open();
    EXPECT_EQ(query.fieldByName("linha").asInteger(), 1);
    // The first row has no predecessor, so lag gives NULL.
    EXPECT_TRUE(query.fieldByName("anterior").isNull());
    // An empty over () spans the whole result: 1 + 2 = 3.
    EXPECT_EQ(query.fieldByName("total").asInteger(), 3);
    query.next();
    // On the second row, company 2, lag gives the code of the row before it.
    EXPECT_EQ(query.fieldByName("anterior").asInteger(), 1);
}

TEST_F(DialectTest, ABlockParameterWithoutValueIsRefused)
{
    // exec leaves :empresa without a value. The block must fail, not run as though NULL had been
    // passed.
    EXPECT_THROW(exec("BEGIN TOLVA.PKG_TOLVA.SET_EMPRESA(:empresa); END;"), std::runtime_error);
}

// The steps build on one another: the company set by the first block is the one stored by
// grava_inconsistencia further down, so their order matters.
TEST_F(DialectTest, BlocksCallProceduresWithAndWithoutArguments)
{
    Query query;
    query.setDatabaseName("Data_Base");
    query.setSql("BEGIN TOLVA.PKG_TOLVA.SET_EMPRESA(:empresa); END;");
    // The value is bound as a float but must read back as 2, with no decimal part.
    query.paramByName("empresa").setAsFloat(2.0);
    query.execSql();
    EXPECT_EQ(run("select TOLVA.PKG_TOLVA.Get_Empresa EMPRESA from dual"), "2");

    // A procedure without parameters is called by its bare name, and its body of NULL does
    // nothing.
    exec("BEGIN TOLVA.SET_NLS_PARAMETERS; END;");
    // The routine's body itself calls GET_EMPRESA and TRUNC(SYSDATE), so the row carries company 2
    // and midnight of the fixed date.
    exec("BEGIN  TOLVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
    EXPECT_EQ(run("select data || ' ' || codigo_empresa || ' ' || descricao_erro from tolva_fis.inconsistencia_contabilizacao"),
              "2024-05-17 00:00:00 2 Conta contabil inexistente");
    // A block may mix procedure calls with DML, and DELETE may omit FROM as in Oracle.
    exec("BEGIN  TOLVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE TOLVA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");
    EXPECT_EQ(run("select count(*) from tolva_fis.inconsistencia_contabilizacao"), "0");

    // DML and commit inside a block; commit outside a transaction is harmless
    exec(" BEGIN  \n INSERT INTO tolva_fis.mensagem (chave, mensagem) VALUES ('K', 'M');\n  commit;            \n END;                ");
    // Reads with plain SQLite, so the check does not itself depend on the dialect.
    EXPECT_EQ(rawScalar(host_, "SELECT mensagem FROM tolva_fis.mensagem WHERE chave = 'K'"), "M");
    // Opens a transaction as the host would, behind the library's back.
    rawExec(host_, "BEGIN");
    exec("BEGIN INSERT INTO tolva_fis.mensagem VALUES ('K2', 'M2'); commit; END;");
    // SQLite reports 1 here only when no explicit transaction is open, so the value shows that the
    // one begun above has ended.
    EXPECT_EQ(sqlite3_get_autocommit(host_), 1) << "the block's commit ends the host's transaction";
    // A block with nothing to do must be accepted without an error.
    exec("BEGIN NULL; END;");
}

// No transaction is opened by the test, so the block has to provide its own all-or-nothing
// behaviour.
TEST_F(DialectTest, AFailingBlockUndoesItsEarlierSteps)
{
    // The DELETE comes first and can succeed; the INSERT then fails because its table does not
    // exist.
    EXPECT_THROW(exec("BEGIN DELETE tolva_fis.mensagem; INSERT INTO tolva_fis.nao_existe VALUES (1); END;"), DatabaseError);
    // The fixture's single message is back. A count of 0 would mean that the DELETE had outlived
    // the failed block.
    EXPECT_EQ(run("select count(*) from tolva_fis.mensagem"), "1");
}

// Each case makes one mistake: an undeclared routine, a function called as a procedure, a wrong
// argument count, a (+) join and a declaration section. The messages are compared in full, so
// rewording one in the library means changing it here too.
TEST_F(DialectTest, UnknownOrMisusedRoutinesAreClearErrors)
{
    const struct {
        const char* sql;
        const char* message;
    } cases[] = {
        {"BEGIN TOLVA.PKG_NADA.FAZ; END;", "procedure TOLVA.PKG_NADA.FAZ is not declared"},
        {"BEGIN TOLVA.PKG_TOLVA.GET_EMPRESA; END;", "TOLVA.PKG_TOLVA.GET_EMPRESA is a function and cannot be called as a procedure"},
        {"BEGIN TOLVA.PKG_TOLVA.SET_EMPRESA(1, 2); END;", "wrong number or types of arguments in call to TOLVA.PKG_TOLVA.SET_EMPRESA (2 given, 1 expected)"},
        {"select a.x from tolva_fis.empresa a, tolva_fis.mensagem b where a.uf = b.chave(+)", "outer joins written with (+) are not supported; use LEFT JOIN"},
        {"DECLARE x NUMBER; BEGIN NULL; END;", "blocks with declarations are not supported"},
    };
    for (const auto& c : cases) {
        try {
            exec(QString::fromUtf8(c.sql));
            // Reached only if exec did not throw. The failure is not fatal, so the later cases
            // still run.
            ADD_FAILURE() << "accepted: " << c.sql;
        } catch (const DatabaseError& error) {
            EXPECT_STREQ(error.what(), c.message);
            // The error must carry the statement as the caller wrote it, not the text produced by
            // translation.
            EXPECT_EQ(error.statement(), QString::fromUtf8(c.sql));
        }
    }
}

TEST_F(DialectTest, SetRoleChecksThePasswordAgainstTheRoleCatalog)
{
    // The password is given as a bare word, without quotes, and must match the catalog's hash of
    // exactly that text.
    exec(QStringLiteral("SET ROLE TOLVA_USER IDENTIFIED BY ") + kRolePassword);
    // The role exists but the password does not match.
    EXPECT_THROW(exec("SET ROLE TOLVA_USER IDENTIFIED BY nope"), DatabaseError);
    // The catalog has no such role, which is refused in the same way as a wrong password.
    EXPECT_THROW(exec("SET ROLE OUTRO IDENTIFIED BY nope"), DatabaseError);
    // This comes last because the checks above need the catalog. Each test has its own database,
    // so dropping the table affects no other test.
    rawExec(host_, "DROP TABLE main.quadrel_roles");
    exec("SET ROLE QUALQUER IDENTIFIED BY qualquer");  // no role catalog: accepted
}

} // namespace
} // namespace platform::db::testing
