/*
 * Checks what belongs to a connection's session, as opposed to the database file: session tables,
 * the server clock, the routine catalog and the journal of temporary data. Each test sets up its
 * databases, attached to a host handle or opened from parameters, and then works through two
 * helpers that find the database by name. Raw SQL on the host handle plays the part of the host
 * program, changing things beside the library on the same connection.
 */
#include "platform/db/query.h"
#include "platform/db/sqlite/sqlite_driver.h"
#include "platform/db/tests/db_fixture.h"
#include "platform/format/tests/qstring_printer.h"

namespace platform::db::testing {
namespace {

using SessionTest = DbFixture;

// Gives the first column of the first row as text. NULL comes back as an empty text, so a caller
// cannot tell the two apart. The Query lives for one call, so no result is left open on the
// connection.
QString scalarOn(const QString& databaseName, const QString& sql)
{
    Query query;
    query.setDatabaseName(databaseName);
    query.setSql(sql);
    query.open();
    return query.field(0).asString();
}

void execOn(const QString& databaseName, const QString& sql)
{
    Query query;
    query.setDatabaseName(databaseName);
    query.setSql(sql);
    query.execSql();
}

TEST_F(SessionTest, SessionTablesArePrivateToEachConnection)
{
    Database host(QStringLiteral("Host_Base"));
    host.attach(hostHandle(openHostConnection()));
    Database library(QStringLiteral("Data_Base"));
    library.setParams(connectParams());
    library.open();

    // Both connections reach the same database, but this row must show on the host's alone. Its
    // count is still 1 after SET_EMPRESA(2), so the company number is not kept as a row of this
    // table.
    execOn("Host_Base", "insert into tolva.tolva_session(name, c_value, n_value) values ('*BDE*LANGUAGE', '3', 1)");
    execOn("Host_Base", "BEGIN TOLVA.PKG_TOLVA.SET_EMPRESA(2); END;");
    execOn("Data_Base", "BEGIN TOLVA.PKG_TOLVA.SET_EMPRESA(1); END;");

    EXPECT_EQ(scalarOn("Host_Base", "select count(*) from tolva.tolva_session"), "1");
    EXPECT_EQ(scalarOn("Data_Base", "select count(*) from tolva.tolva_session"), "0");
    EXPECT_EQ(scalarOn("Host_Base", "select TOLVA.PKG_TOLVA.Get_Empresa from dual"), "2");
    EXPECT_EQ(scalarOn("Data_Base", "select TOLVA.PKG_TOLVA.Get_Empresa from dual"), "1");
    // schema.table.column reaches the same session table
    EXPECT_EQ(scalarOn("Host_Base", "select tolva.tolva_session.c_value from tolva.tolva_session"), "3");
}

TEST_F(SessionTest, ServerClockFollowsTheDriversClockTable)
{
    sqlite3* host = openHostConnection();
    Database database(QStringLiteral("Data_Base"));
    database.attach(hostHandle(host));
    Query query;
    query.setDatabaseName("Data_Base");
    query.setSql("SELECT SYSDATE \"Data\" FROM DUAL");

    // Closing and opening again runs the statement anew; an open query would go on showing the
    // time it read first.
    const auto readClock = [&] {
        query.close();
        query.open();
        return query.fieldByName("Data").asDateTime().toQDateTime();
    };
    // One second of slack on each side, since SYSDATE is read in whole seconds while
    // currentDateTime() has milliseconds.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const QDateTime local = readClock();
    EXPECT_GE(local, before);
    EXPECT_LE(local, QDateTime::currentDateTime().addSecs(1));

    // The offset is in days: -0.125 is three hours back, so the clock reads 10800 seconds before
    // now, give or take two.
    rawExec(host, "INSERT INTO temp.quadrel_server_clock(offset_days) VALUES (-0.125)");
    const qint64 shift = readClock().secsTo(QDateTime::currentDateTime());
    EXPECT_NEAR(double(shift), 3 * 3600.0, 2.0);

    // The same row still holds the offset of -0.125, yet exactly 10:00 is expected and not 07:00:
    // a fixed time wins over an offset.
    rawExec(host, "UPDATE temp.quadrel_server_clock SET fixed = '2030-01-01 10:00:00'");
    EXPECT_EQ(readClock(), QDateTime(QDate(2030, 1, 1), QTime(10, 0)));
}

TEST_F(SessionTest, ADatabaseWithoutCatalogsStillWorks)
{
    const QString path = folder_.filePath("plain.db");
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &raw), SQLITE_OK);
    rawExec(raw, "CREATE TABLE t(x); INSERT INTO t VALUES (5)");
    sqlite3_close(raw);

    Database database(QStringLiteral("Data_Base"));
    database.setParams({QStringLiteral("SERVER NAME=") + path});
    database.open();
    // The result is "5-" and a four-digit year, six characters: SYSDATE and TO_CHAR work without
    // the catalog tables, while a call to a routine fails.
    EXPECT_EQ(scalarOn("Data_Base", "select x || '-' || to_char(sysdate, 'YYYY') from t").size(), 6);
    EXPECT_THROW(execOn("Data_Base", "BEGIN TOLVA.SET_NLS_PARAMETERS; END;"), std::runtime_error);
}

TEST_F(SessionTest, CatalogReloadSeesNewRoutines)
{
    Database& database = attachedDatabase();
    sqlite3* host = hostConnections_.front();
    EXPECT_EQ(scalarOn("Data_Base", "select TOLVA.DOBRO(4) from dual"), "8");
    rawExec(host, "INSERT INTO main.quadrel_routines VALUES ('TOLVA.TRIPLO', 'FUNCTION', 'P', 'SELECT :P * 3')");
    // The cast is unchecked and holds only while the database runs on the SQLite driver.
    auto& connection = static_cast<sqlite::SqliteConnection&>(database.connection());
    connection.reloadCatalog();
    EXPECT_EQ(scalarOn("Data_Base", "select TOLVA.TRIPLO(4) from dual"), "12");
    // a detach and attach (as DBSync does) reads the catalog again too
    rawExec(host, "INSERT INTO main.quadrel_routines VALUES ('TOLVA.QUADRUPLO', 'FUNCTION', 'P', 'SELECT :P * 4')");
    // Detaching leaves the host's handle open, so the same one can be attached again.
    database.detach();
    database.attach(hostHandle(host));
    EXPECT_EQ(scalarOn("Data_Base", "select TOLVA.QUADRUPLO(1) from dual"), "4");
}

TEST_F(SessionTest, RunawayRecursionStopsWithAnError)
{
    sqlite3* host = openHostConnection();
    // The routine calls itself with an unchanged argument and so never ends by itself. It is
    // stored before attach(), which reads the catalog.
    rawExec(host, "INSERT INTO main.quadrel_routines VALUES ('TOLVA.LOOP', 'FUNCTION', 'P', 'SELECT TOLVA.LOOP(:P) FROM DUAL')");
    Database database(QStringLiteral("Data_Base"));
    database.attach(hostHandle(host));
    EXPECT_THROW(scalarOn("Data_Base", "select tolva.loop(1) from dual"), std::runtime_error);
    EXPECT_EQ(scalarOn("Data_Base", "select TOLVA.DOBRO(2) from dual"), "4");  // the session is still sound
}

// The session tables are scratch data of the connection: their journal is kept in memory, so
// that commits after a session table was emptied write no journal file. The database's own
// schemas keep the journal they have, on the host's connection and on one of the library's own,
// and a rollback still undoes what was written to a session table.
TEST_F(SessionTest, SessionTablesJournalInMemoryAndTheDatabasesSchemasKeepTheirJournal)
{
    Database own(QStringLiteral("Data_Base"));
    own.setParams(connectParams());
    own.open();
    sqlite3* ownDb = static_cast<sqlite3*>(own.connection().native());
    EXPECT_EQ(rawScalar(ownDb, "PRAGMA temp.journal_mode"), "memory");
    EXPECT_EQ(rawScalar(ownDb, "PRAGMA main.journal_mode"), "delete");
    EXPECT_EQ(rawScalar(ownDb, "PRAGMA tolva_fis.journal_mode"), "delete");
    own.close();

    sqlite3* host = openHostConnection();
    // Both modes are set before attach() and differ from SQLite's default of delete, so a change
    // made by attaching would show.
    rawExec(host, "PRAGMA main.journal_mode = WAL");
    rawExec(host, "PRAGMA tolva_fis.journal_mode = TRUNCATE");
    Database library(QStringLiteral("Library_Base"));
    library.attach(hostHandle(host));
    EXPECT_EQ(rawScalar(host, "PRAGMA temp.journal_mode"), "memory");
    EXPECT_EQ(rawScalar(host, "PRAGMA main.journal_mode"), "wal");
    EXPECT_EQ(rawScalar(host, "PRAGMA tolva_fis.journal_mode"), "truncate");

    // Written outside a transaction, so it is committed at once. The library shares the host's
    // connection, so the next two changes fall inside the host's BEGIN, and the ROLLBACK undoes
    // both: UNDONE disappears and KEPT returns. This needs a journal in memory; with none at all
    // SQLite could not roll back.
    execOn("Library_Base", "insert into tolva.tolva_session(name, c_value, n_value) values ('KEPT', 'x', 1)");
    rawExec(host, "BEGIN");
    execOn("Library_Base", "insert into tolva.tolva_session(name, c_value, n_value) values ('UNDONE', 'x', 2)");
    execOn("Library_Base", "delete from tolva.tolva_session where name = 'KEPT'");
    rawExec(host, "ROLLBACK");
    EXPECT_EQ(scalarOn("Library_Base", "select group_concat(name) from tolva.tolva_session"), "KEPT");
}

} // namespace
} // namespace platform::db::testing
