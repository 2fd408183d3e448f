// Dates, arithmetic, masks and LIKE as Oracle documents them, through Query on a database like
// the system's: the statement shapes of the reports and routines, with results worked out by hand.
#include "platform/db/query.h"
#include "platform/db/tests/db_fixture.h"

#include <map>

namespace platform::db::testing {
namespace {

// Holds the data that the expected values below are worked out against: a fixed server clock, a
// session user and three small tables, all written through the raw host handle. The results depend
// on the exact rows, so adding one can break cases in both tests: the three rows of saldo give
// count(*) - 1 = 2, and make count(*) - 3 the zero divisor of the refused cases.
class OracleSemanticsTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        attachedDatabase();
        // attachedDatabase() has to run first: front() needs a connection in the list, and the
        // clock and user rows go into temp tables, which SQLite keeps per connection.
        sqlite3* host = hostConnections_.front();
        // With the clock held at 14:30:05, sysdate cases can be exact to the second: half a day
        // later is 02:30:05 on the 18th.
        rawExec(host, "INSERT INTO temp.quadrel_server_clock(fixed) VALUES ('2024-05-17 14:30:05')");
        rawExec(host, "INSERT INTO temp.quadrel_session_user VALUES ('tolva_app')");
        rawExec(host, "CREATE TABLE tolva_fis.saldo(data_saldo TEXT, quantidade INTEGER)");
        // Dates are text with the time written out, midnight included. A bound 17 May equals one
        // row; between 17 May and 17 May + 1 finds two, since BETWEEN includes both ends.
        rawExec(host, "INSERT INTO tolva_fis.saldo VALUES ('2024-05-10 00:00:00', 1), ('2024-05-17 00:00:00', 2), "
                      "('2024-05-18 00:00:00', 3)");
        rawExec(host, "CREATE TABLE tolva_fis.viagem(id INTEGER, data_emissao TEXT, data_retorno TEXT, produto TEXT)");
        // Trip 1 lasts two whole days once its return is truncated; trip 2 returns at 06:00 the
        // next day, 1.25 days after issue. One product is in mixed case and one in capitals, which
        // the LIKE cases rely on.
        rawExec(host, "INSERT INTO tolva_fis.viagem VALUES (1, '2026-11-03 00:00:00', '2026-11-05 18:40:00', 'Bovinos'), "
                      "(2, '2026-11-30 00:00:00', '2026-12-01 06:00:00', 'ANA')");
        rawExec(host, "CREATE TABLE tolva_fis.cidade(descricao TEXT, uf TEXT)");
        // The 20th character is the blank after Prudente, so the substr case expects a space
        // before the slash.
        rawExec(host, "INSERT INTO tolva_fis.cidade VALUES ('Presidente Prudente e Região Metropolitana', 'SP')");
    }

    // The first column of the first row as text, "<null>" for NULL; parameters are dates.
    QString run(const QString& sql, const std::map<QString, fmt::DateTime>& dates = {})
    {
        Query query;
        query.setDatabaseName("Data_Base");
        query.setSql(sql);
        // A name is bound once for all its places in the statement, as :ini is, which stands twice
        // in the BETWEEN case.
        for (const auto& [name, value] : dates)
            query.paramByName(name).setAsDateTime(value);
        query.open();
        const Field value = query.field(0);
        // NULL gets a mark of its own because asString() gives an empty text for it, which would
        // hide a wrong empty result in cases such as 1 / null.
        return value.isNull() ? QStringLiteral("<null>") : value.asString();
    }
};

TEST_F(OracleSemanticsTest, DatesArithmeticMasksAndLikeGiveOraclesResults)
{
    const auto may17 = fmt::DateTime::fromDate(2024, 5, 17);
    const auto nov1 = fmt::DateTime::fromDate(2026, 11, 1);
    const auto nov30 = fmt::DateTime::fromDate(2026, 11, 30);
    // Some results traced: 1 January to 17 May 2024 is 121 + 16 = 137 days, and 14:30:05 is second
    // 52205 of 86400, or 0.604224537037 of a day. 12 / 2 * 3 / -4 + 1 runs left to right through
    // 6, 18 and -4.5 to -3.5. Month pads Maio to nine characters, so six blanks stand before the
    // next word, and FM drops the padding. The mask '09' keeps a place for the sign, hence the
    // blank in ( 01).
    const struct {
        const char* sql;
        const char* expected;
        std::map<QString, fmt::DateTime> dates = {};
    } cases[] = {
        // date +/- n moves by days, fractions included; date - date is a number of days
        {"select trunc(sysdate) + 1 from dual", "2024-05-18 00:00:00"},
        {"select sysdate - to_date('01/01/2024','dd/mm/yyyy') from dual", "137.604224537037"},
        {"select sysdate + 0.5 from dual", "2024-05-18 02:30:05"},
        {"select sysdate - 1/24 from dual", "2024-05-17 13:30:05"},
        {"select 1 + trunc(sysdate) from dual", "2024-05-18 00:00:00"},
        {"select trunc(sysdate) - trunc(sysdate, 'MM') + 1 from dual", "17"},
        {"select add_months(trunc(sysdate, 'MM'), 1) - 1 from dual", "2024-05-31 00:00:00"},
        {"select case when sysdate - to_date('16/05/2024','dd/mm/yyyy') > 1 then 'sim' else 'nao' end from dual", "sim"},
        {"select to_char(trunc(sysdate) - 7, 'dd/mm/yyyy') from dual", "10/05/2024"},
        // arithmetic on numbers keeps Oracle's precedence and division
        {"select 2 + 3 * 4 - 1 from dual", "13"},
        {"select 10 - 2 - 3 from dual", "5"},
        {"select (1 + 2) * 3 - -1 from dual", "10"},
        {"select 7 / 2 from dual", "3.5"},
        {"select 12 / 2 * 3 / -4 + 1 from dual", "-3.5"},
        {"select 1 / null from dual", "<null>"},
        {"select count(*) - 1 from tolva_fis.saldo", "2"},
        {"select '10' + 1 from dual", "11"},
        {"select null + 1 from dual", "<null>"},
        // comparisons and TRUNC work on the value: a bound date equals the same date stored
        {"select count(*) from tolva_fis.saldo where data_saldo = :data_base", "1", {{"data_base", may17}}},
        {"select quantidade from tolva_fis.saldo s where s.data_saldo = "
         "(select max(data_saldo) from tolva_fis.saldo where data_saldo <= :data_base)", "2", {{"data_base", may17}}},
        {"select count(*) from tolva_fis.saldo where data_saldo between :ini and :ini + 1", "2", {{"ini", may17}}},
        {"select trunc(to_date('17/05/2024 10:20','dd/mm/yyyy hh24:mi')) from dual", "2024-05-17 00:00:00"},
        {"select trunc(sysdate, 'HH24') from dual", "2024-05-17 14:00:00"},
        {"select trunc(sysdate, 'Q') from dual", "2024-04-01 00:00:00"},
        // the gratification report: period filter, arrival truncated through the session's date format
        {"select count(*) from tolva_fis.viagem v where v.data_emissao >= :data_inicio and v.data_emissao <= :data_fim", "2",
         {{"data_inicio", nov1}, {"data_fim", nov30}}},
        {"select to_date(v.data_retorno, 'DD/MM/YYYY') from tolva_fis.viagem v where v.id = 1", "2026-11-05 00:00:00"},
        {"select trunc(v.data_retorno) - v.data_emissao from tolva_fis.viagem v where v.id = 1", "2"},
        {"select v.data_retorno - v.data_emissao from tolva_fis.viagem v where v.id = 2", "1.25"},
        {"select substr(c.descricao, 1, 20) || '/' || c.uf from tolva_fis.cidade c", "Presidente Prudente /SP"},
        {"select 10 || 501 from dual", "10501"},
        {"select trim(user) from dual", "TOLVA_APP"},
        // the company lists of the report forms
        {"select '('||to_char(codigo_empresa,'09')||') '||razao_social from tolva_fis.empresa where codigo_empresa = 1",
         "( 01) Frigorífico Ávila Ltda"},
        // TO_CHAR masks: names in the session's language, in the case of the mask
        {"select to_char(sysdate,'dd \"de\" Month \"de\" yyyy') from dual", "17 de Maio      de 2024"},
        {"select to_char(sysdate,'FMdd \"de\" month \"de\" yyyy') from dual", "17 de maio de 2024"},
        {"select to_char(sysdate,'DD-MON-YY HH12:MI:SS PM') from dual", "17-MAI-24 02:30:05 PM"},
        {"select to_char(sysdate,'dd/mm/yyyy hh24:mi') from dual", "17/05/2024 14:30"},
        // LIKE tells upper from lower case
        {"select count(*) from tolva_fis.viagem where produto like 'bov%'", "0"},
        {"select count(*) from tolva_fis.viagem where produto like 'Bov%'", "1"},
        {"select count(*) from tolva_fis.viagem where produto like '%an%'", "0"},
        {"select count(*) from tolva_fis.viagem where upper(produto) like upper('%an%')", "1"},
    };
    for (const auto& c : cases) {
        // Caught inside the loop, so a statement that throws is reported with its text and the
        // cases after it still run.
        try {
            EXPECT_EQ(run(QString::fromUtf8(c.sql), c.dates).toStdString(), std::string(c.expected)) << c.sql;
        } catch (const std::exception& error) {
            ADD_FAILURE() << c.sql << "\n  " << error.what();
        }
    }
}

TEST_F(OracleSemanticsTest, WhatOracleRefusesIsAClearError)
{
    const struct {
        const char* sql;
        const char* message;
    } cases[] = {
        {"select to_char(sysdate, 'dd/mm/yyyy xx') from dual", "date format not recognized"},
        {"select to_char(sysdate, 'Mes') from dual", "date format not recognized"},
        {"select to_date('17/05/2024', 'dd/mm/yyyy hh24:mi') from dual", "does not match the format"},
        {"select sysdate + sysdate from dual", "a date cannot be added to a date"},
        {"select 1 - sysdate from dual", "a date cannot be subtracted from a number"},
        {"select 'abc' + 1 from dual", "invalid number"},
        {"select trunc(sysdate, 'XX') from dual", "is not supported by TRUNC"},
        {"select count(*) / (count(*) - 3) from tolva_fis.saldo", "divisor is equal to zero"},
    };
    for (const auto& c : cases) {
        try {
            const QString result = run(QString::fromUtf8(c.sql));
            // Reached when the statement did not throw; the value it gave is reported, to show how
            // it was misread.
            ADD_FAILURE() << "accepted: " << c.sql << " -> " << result.toStdString();
        } catch (const std::exception& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << c.sql << ": " << error.what();
        }
    }
}

// One bound value is moved both ways: a day more crosses into 2024, and a quarter of a day less is
// six hours back, 17:59:58. Seconds other than zero would show a rounding error in the day
// fractions.
TEST_F(OracleSemanticsTest, DatesReadBackAsTheValuesBound)
{
    Query query;
    query.setDatabaseName("Data_Base");
    query.setSql("select :d + 1 amanha, :d - 0.25 antes from dual");
    query.paramByName("d").setAsDateTime(fmt::DateTime::fromDate(2023, 12, 31, 23, 59, 58));
    query.open();
    EXPECT_EQ(query.fieldByName("amanha").asDateTime(), fmt::DateTime::fromDate(2024, 1, 1, 23, 59, 58));
    EXPECT_EQ(query.fieldByName("antes").asDateTime(), fmt::DateTime::fromDate(2023, 12, 31, 17, 59, 58));
}

} // namespace
} // namespace platform::db::testing
