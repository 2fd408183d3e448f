/*
 * Exercises Database and Query against real SQLite connections, both ones the library opens and
 * ones a host opened and lends to it. Queries find their Database by name, so each test keeps a
 * Database of that name alive while it runs SQL. The cases cover ownership of the connection, the
 * after-connect step, lookup, parameters, and what happens to queries when a connection or its
 * Database goes away. Several check error texts, including that passwords and parameter values do
 * not appear in them.
 */
#include "platform/db/database_error.h"
#include "platform/db/driver.h"
#include "platform/db/query.h"
#include "platform/db/sqlite/function_names.h"
#include "platform/db/tests/db_fixture.h"

namespace platform::db::testing {
namespace {

using DatabaseTest = DbFixture;

// Returns the first column of the first row as text. A Database with the given name must be
// connected; the query is local and ends with the call.
QString scalar(const QString& sql, const QString& databaseName = QStringLiteral("Data_Base"))
{
    Query query;
    query.setDatabaseName(databaseName);
    query.setSql(sql);
    query.open();
    return query.field(0).asString();
}

// The after-connect step of the data module, as the runtime runs it.
void prepareSession(Database& database, const QString& rolePassword)
{
    // The steps run in order: take the role, set the session's language parameters, then choose
    // the company. Any failure throws and skips the rest.
    Query query;
    query.setDatabaseName(QStringLiteral("Data_Base"));
    query.setSql(QStringLiteral("SET ROLE TOLVA_USER IDENTIFIED BY ") + rolePassword);
    query.execSql();
    query.setSql(QStringLiteral("BEGIN TOLVA.SET_NLS_PARAMETERS; END;"));
    query.execSql();
    query.setSql(QStringLiteral("BEGIN TOLVA.PKG_TOLVA.SET_EMPRESA(:empresa); END;"));
    bool ok = false;
    const double company = database.paramValue(QStringLiteral("DEFAULT COMPANY")).toDouble(&ok);
    query.paramByName(QStringLiteral("empresa")).setAsFloat(ok ? company : 1.0);
    query.execSql();
}

TEST_F(DatabaseTest, AttachWorksOnTheHostConnectionAndDetachLeavesItOpen)
{
    sqlite3* host = openHostConnection();
    {
        Database database(QStringLiteral("Data_Base"));
        bool afterConnectRan = false;
        database.setAfterConnect([&](Database&) { afterConnectRan = true; });
        database.attach(hostHandle(host));
        // Written through the host's own handle after attaching, so reading 2 through the library
        // shows that both work in the same session; temp tables are private to one connection.
        rawExec(host, "INSERT INTO temp.sessao_empresa VALUES (2)");  // the host's session state
        EXPECT_TRUE(database.connected());
        EXPECT_FALSE(database.connection().ownsNative());
        // The host's session state is what the library sees.
        EXPECT_EQ(scalar("select TOLVA.PKG_TOLVA.Get_Empresa EMPRESA from dual"), "2");
        database.detach();
        EXPECT_FALSE(database.connected());
        EXPECT_FALSE(afterConnectRan);
        // Attached again so that the scope ends with a live attachment and the destructor, not
        // detach(), has to let go.
        database.attach(hostHandle(host));
    }
    // Still open and usable by the host after the library let go, with no functions of the library left behind.
    EXPECT_EQ(rawScalar(host, "SELECT codigo_empresa FROM temp.sessao_empresa"), "2");
    sqlite3_stmt* probe = nullptr;
    const QByteArray sysdate = ("SELECT " + platform::db::sqlite::localFunctionName("quadrel_sysdate") + "()").toUtf8();
    // Preparing must fail because the function is no longer registered. On failure the statement
    // stays null, which sqlite3_finalize accepts.
    EXPECT_NE(sqlite3_prepare_v2(host, sysdate.constData(), -1, &probe, nullptr), SQLITE_OK);
    sqlite3_finalize(probe);
}

TEST_F(DatabaseTest, AttachRefusesAForeignHandle)
{
    sqlite3* host = openHostConnection();
    Database database(QStringLiteral("Data_Base"));
    // Each case spoils one part of the handle and names the words the error must contain. The
    // fields are not in the order attach takes them, engine, native, session.
    struct Case {
        const char* engine;
        const char* session;
        void* native;
        const char* expected;
    } cases[] = {
        {"sqlite", "Other", host, "session 'Other'"},
        {"oracle", "Default", host, "engine 'oracle'"},
        {"sqlite", "Default", nullptr, "empty handle"},
    };
    for (const Case& c : cases) {
        try {
            database.attach({c.engine, c.native, c.session});
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "attach accepted " << c.expected;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos) << error.what();
        }
        // A refused handle must leave nothing attached, otherwise the next case would start from a
        // connected database.
        EXPECT_FALSE(database.connected());
    }
    database.attach({"SQLite", host, "default"});  // names match regardless of case
    EXPECT_TRUE(database.connected());
}

TEST_F(DatabaseTest, OpenConnectsByItselfAndRunsAfterConnect)
{
    Database database(QStringLiteral("Data_Base"));
    database.setParams(connectParams());
    // The callback runs queries by database name, so the connection must already be usable while
    // open() is still running.
    database.setAfterConnect([](Database& db) { prepareSession(db, kRolePassword); });
    database.open();
    ASSERT_TRUE(database.connected());
    EXPECT_TRUE(database.connection().ownsNative());
    // The expected 2 differs from prepareSession's fallback of 1, so the company does not come
    // from the fallback.
    EXPECT_EQ(scalar("select TOLVA.PKG_TOLVA.Get_Empresa EMPRESA from dual"), "2");
    // The schema of the catalog is attached.
    EXPECT_EQ(scalar("select RAZAO_SOCIAL NOME from TOLVA_FIS.EMPRESA WHERE Codigo_Empresa=1"), "Frigorífico Ávila Ltda");
    // Parameters cannot be replaced while connected.
    EXPECT_THROW(database.setParams({}), std::runtime_error);
}

TEST_F(DatabaseTest, FailingAfterConnectClosesTheConnectionAndKeepsThePasswordOut)
{
    Database database(QStringLiteral("Data_Base"));
    database.setParams(connectParams());
    database.setAfterConnect([](Database& db) { prepareSession(db, "WRONGPASSWORD"); });
    try {
        // The role statement fails inside the callback, and the exception has to come out of
        // open() itself.
        database.open();
        FAIL() << "a wrong role password was accepted";
    } catch (const DatabaseError& error) {
        EXPECT_NE(error.message().indexOf("invalid password for role 'TOLVA_USER'"), -1) << error.what();
        EXPECT_EQ(QString::fromUtf8(error.what()).indexOf("WRONGPASSWORD"), -1);
        // The error carries the failing statement, whose text would include the password; it must
        // hold asterisks in its place.
        EXPECT_EQ(error.statement().indexOf("WRONGPASSWORD"), -1);
        EXPECT_NE(error.statement().indexOf("IDENTIFIED BY ***"), -1);
    }
    EXPECT_FALSE(database.connected());
}

TEST_F(DatabaseTest, OpenNeedsTheDatabaseFileAndDoesNotShowParameterValues)
{
    Database database(QStringLiteral("Data_Base"));
    // No parameters are set yet, so there is no file to open.
    EXPECT_THROW(database.open(), DatabaseError);
    database.setParams({QStringLiteral("SERVER NAME=") + folder_.filePath("missing-secret.db")});
    try {
        database.open();
        FAIL();
    } catch (const DatabaseError& error) {
        // The path was given as a parameter value, so the message must not repeat it.
        EXPECT_EQ(QString::fromUtf8(error.what()).indexOf("missing-secret"), -1) << error.what();
    }
    EXPECT_FALSE(database.connected());
}

TEST_F(DatabaseTest, LookupIgnoresCaseAndNamesTheMissingDatabase)
{
    Database database(QStringLiteral("Data_Base"));
    // Comparing addresses shows that lookup returns the registered object itself, whatever the
    // case of the name.
    EXPECT_EQ(&findDatabase("data_base"), &database);
    EXPECT_EQ(&findDatabase("DATA_BASE"), &database);
    try {
        findDatabase("Other_Base");
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Database 'Other_Base' not found");
    }
    // Names that differ only in case collide, and the second Database is refused in its
    // constructor.
    EXPECT_THROW(Database("DATA_base"), std::runtime_error);
}

TEST_F(DatabaseTest, ParamValueTakesTheFirstMatchingLine)
{
    Database database(QStringLiteral("Data_Base"));
    database.setParams({"LANGUAGE=3", "language=2", "DEFAULT COMPANY=", "NOEQUALS"});
    // Both lines match once case is ignored; 3 is returned because its line comes first.
    EXPECT_EQ(database.paramValue("Language"), "3");
    EXPECT_EQ(database.paramValue("DEFAULT COMPANY"), "");
    // A line without "=" gives the same empty result as an empty value or a missing name.
    EXPECT_EQ(database.paramValue("NOEQUALS"), "");
    EXPECT_EQ(database.paramValue("MISSING"), "");
    // params() gives access to the live list, and a line appended there is found by the next
    // lookup.
    database.params().append("EXTRA=x");
    EXPECT_EQ(database.paramValue("extra"), "x");
}

TEST_F(DatabaseTest, CloseAndDetachCloseTheOpenQueries)
{
    Database& database = attachedDatabase();
    Query first, second;
    for (Query* query : {&first, &second}) {
        query->setDatabaseName("data_base");
        query->setSql("SELECT codigo_empresa FROM tolva_fis.empresa");
        query->open();
    }
    database.detach();
    EXPECT_FALSE(first.active());
    EXPECT_FALSE(second.active());
    database.attach(hostHandle(hostConnections_.front()));
    // A query closed by detach keeps its SQL and database name, so it opens again once the
    // database is attached.
    first.open();
    database.close();
    EXPECT_FALSE(first.active());
    // After close() there is no connection to return, so the accessor throws.
    EXPECT_THROW(database.connection(), std::runtime_error);
}

TEST_F(DatabaseTest, QueryOutlivingItsDatabaseIsClosedSafely)
{
    // Declared outside the inner scope so that the Database is destroyed first, while the query is
    // still open.
    auto query = std::make_unique<Query>();
    {
        Database database(QStringLiteral("Temp_Base"));
        database.attach(hostHandle(openHostConnection()));
        query->setDatabaseName("temp_base");
        query->setSql("SELECT 1 FROM dual");
        query->open();
    }
    EXPECT_FALSE(query->active());
    // The query remembers only a name that no longer leads to a Database, so opening it throws.
    EXPECT_THROW(query->open(), std::runtime_error);
}

TEST_F(DatabaseTest, TwoLibrariesOnOneHostConnection)
{
    // Each library links its own copy of the driver; when one lets go, the other keeps working.
    sqlite3* host = openHostConnection();
    Database first(QStringLiteral("Data_Base"));
    Database second(QStringLiteral("Second_Base"));
    first.attach(hostHandle(host));
    second.attach(hostHandle(host));
    // SQLite's built-in upper() changes ASCII letters only, so the capital Á shows that the
    // library's own function ran.
    EXPECT_EQ(scalar("SELECT UPPER('ávila') FROM DUAL", "Second_Base"), "ÁVILA");
    first.detach();
    // Detaching the first must remove just its own functions; the same query repeated shows that
    // those of the second are still registered.
    EXPECT_EQ(scalar("SELECT UPPER('ávila') FROM DUAL", "Second_Base"), "ÁVILA");
    second.detach();
}

} // namespace
} // namespace platform::db::testing
