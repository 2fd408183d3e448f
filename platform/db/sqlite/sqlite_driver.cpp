/*
 * Opens SQLite database files, or wraps a connection the host already has, as connections built
 * around one session each. Opening also sets the lock timeout and attaches the listed schemas,
 * which wrapping leaves to the host. Building a connection first provides the SQL functions and
 * then loads the catalog; on failure and at destruction the session is shut down before the
 * functions are let go. Ownership decides the end: an own handle is closed, a host's handle stays
 * open.
 */
#include "platform/db/sqlite/sqlite_driver.h"

#include "platform/db/database_error.h"
#include "platform/db/param_lines.h"
#include "platform/db/sqlite/sqlite_session.h"
#include "platform/db/sqlite/sqlite_statement.h"
#include "platform/db/sqlite/sqlite_value.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace platform::db::sqlite {
namespace {

// How long SQLite keeps retrying on another connection's lock before a statement fails as busy.
constexpr int kBusyTimeoutMs = 5000;

// Names are upper-cased because SQLite compares schema names without regard to case.
QSet<QString> attachedSchemas(sqlite3* db)
{
    QSet<QString> names;
    sqlite3_stmt* list = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA database_list", -1, &list, nullptr) != SQLITE_OK)
        throwError(db, QStringLiteral("PRAGMA database_list"), sqlite3_errcode(db));
    while (sqlite3_step(list) == SQLITE_ROW)
        names.insert(fromColumn(list, 1).toString().toUpper());
    sqlite3_finalize(list);
    return names;
}

} // namespace

void attachSchemas(sqlite3* db)
{
    sqlite3_stmt* schemas = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name, file FROM main.quadrel_schemas", -1, &schemas, nullptr) != SQLITE_OK) {
        sqlite3_finalize(schemas);
        return;  // a database without schemas of its own
    }
    const char* mainFile = sqlite3_db_filename(db, "main");
    // Relative files are looked up beside the main database: with /data/app.db as main, "hr.db"
    // becomes /data/hr.db. An absolute path stays as it is.
    const QDir folder = QFileInfo(QString::fromUtf8(mainFile ? mainFile : "")).absoluteDir();
    const QSet<QString> attached = attachedSchemas(db);
    struct Schema {
        QString name, path;
    };
    std::vector<Schema> pending;
    while (sqlite3_step(schemas) == SQLITE_ROW) {
        const QString name = fromColumn(schemas, 0).toString().trimmed();
        if (!attached.contains(name.toUpper()))
            pending.push_back({name, folder.filePath(fromColumn(schemas, 1).toString())});
    }
    // The list is read to its end and finalized before the first ATTACH, so this query is no
    // longer open on main while databases are added.
    sqlite3_finalize(schemas);
    for (const Schema& schema : pending) {
        sqlite3_stmt* attach = nullptr;
        const QString sql = QStringLiteral("ATTACH DATABASE ? AS %1").arg(quoteName(schema.name));
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &attach, nullptr) != SQLITE_OK)
            throwError(db, sql, sqlite3_errcode(db));
        // The path is bound as a value, so quotes in it need no escaping; the schema name goes
        // into the text as a quoted identifier.
        const QByteArray path = schema.path.toUtf8();
        sqlite3_bind_text(attach, 1, path.constData(), int(path.size()), SQLITE_TRANSIENT);
        const int rc = sqlite3_step(attach);
        sqlite3_finalize(attach);
        if (rc != SQLITE_DONE)
            throwError(db, sql, rc);
    }
}

SqliteConnection::SqliteConnection(sqlite3* db, bool owned, std::shared_ptr<RegisteredFunctions> stillRegistered)
    : db_(db)
    , owned_(owned)
    , session_(std::make_shared<SqliteSession>(db))
    , stillRegistered_(stillRegistered ? std::move(stillRegistered) : std::make_shared<RegisteredFunctions>())
{
    try {
        if (owned_)
            session_->registerFunctions();
        else
            session_->ensureFunctions();
        session_->loadCatalog();
    } catch (...) {
        // The destructor does not run when a constructor throws, so its two steps are repeated
        // here, which for an owned connection includes closing db_.
        session_->shutDown();
        letGoOfFunctions();
        throw;
    }
}

SqliteConnection::~SqliteConnection()
{
    session_->shutDown();
    letGoOfFunctions();
}

void SqliteConnection::letGoOfFunctions()
{
    if (owned_) {
        // The connection is closed before the boxes are released, because its registrations hold
        // raw pointers to them.
        sqlite3_close_v2(db_);
        session_->releaseFunctions();
    } else if (session_->ownsFunctions()) {
        // The functions' code goes away with this library; leave no dangling registration behind.
        session_->unregisterFunctions(*stillRegistered_);
    } else {
        session_->releaseFunctions();
    }
}

std::unique_ptr<Statement> SqliteConnection::prepare(const QString& sql)
{
    return std::make_unique<SqliteStatement>(session_, sql);
}

void SqliteConnection::reloadCatalog()
{
    session_->loadCatalog();
}

std::unique_ptr<Connection> SqliteDriver::open(const QStringList& params)
{
    const QString path = paramLineValue(params, QStringLiteral("SERVER NAME")).trimmed();
    if (path.isEmpty())
        throw DatabaseError(QStringLiteral("the connection parameters name no database file (SERVER NAME)"));
    sqlite3* db = nullptr;
    // Without the create flag a missing file is an error instead of a new, empty database.
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) {
        // The parameter values are not shown: they may hold secrets.
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        // SQLite usually returns a handle even when opening fails, and it still has to be closed;
        // a null handle is ignored. The message was copied first because it belongs to the handle.
        sqlite3_close_v2(db);
        throw DatabaseError(QStringLiteral("cannot open the database: %1").arg(message), {}, rc);
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    try {
        attachSchemas(db);
    } catch (...) {
        sqlite3_close_v2(db);
        throw;
    }
    // This stands outside the try because the connection's constructor closes the handle itself
    // when it fails; a catch here would close it twice.
    return std::make_unique<SqliteConnection>(db, true);
}

// The pointer must be a sqlite3 handle, since the cast cannot check it. The driver's shared store
// goes along to take the boxes SQLite will not give up.
std::unique_ptr<Connection> SqliteDriver::wrap(void* native)
{
    if (!native)
        throw DatabaseError(QStringLiteral("no SQLite connection to work on"));
    return std::make_unique<SqliteConnection>(static_cast<sqlite3*>(native), false, stillRegistered_);
}

} // namespace platform::db::sqlite
