/*
 * Keeps the state of one SQLite connection: the routine and session-table catalog, the functions
 * registered on it, and the prepared statements worth reusing. loadCatalog() reads the catalog
 * from the main schema and hands it to the adapter. Statements are reused in two ways: cached()
 * lends one by its SQL text and leaves it in the map, while acquire() takes one out of the idle
 * pool until recycle() puts it back. Both prepare through prepare(), which registers missing
 * functions and tries once more. Kept statements must be finalized while the connection is still
 * open, which shutDown() and the destructor do.
 */
#include "platform/db/sqlite/sqlite_session.h"

#include "platform/db/database_error.h"
#include "platform/db/sqlite/function_names.h"
#include "platform/db/sqlite/sqlite_functions.h"
#include "platform/db/sqlite/sqlite_value.h"

namespace platform::db::sqlite {
namespace {

constexpr int kMaxCallDepth = 32;
// Idle prepared statements kept for reuse, over all texts; a few hundred cost little memory.
constexpr int kMaxIdleStatements = 256;

// Looks in the main schema only, so a temp table, a view or a name in different case counts as
// absent.
bool tableExists(sqlite3* db, const char* name)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM main.sqlite_master WHERE type = 'table' AND name = ?", -1, &statement, nullptr) != SQLITE_OK)
        throwError(db, QStringLiteral("catalog lookup"), sqlite3_errcode(db));
    // SQLITE_STATIC makes SQLite use the caller's buffer without copying it, which holds here
    // because the statement is finalized before the function returns.
    sqlite3_bind_text(statement, 1, name, -1, SQLITE_STATIC);
    const bool exists = sqlite3_step(statement) == SQLITE_ROW;
    sqlite3_finalize(statement);
    return exists;
}

template <typename RowHandler>
void forEachRow(sqlite3* db, const char* sql, RowHandler handle)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
        throwError(db, QString::fromUtf8(sql), sqlite3_errcode(db));
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
        handle(statement);
    // The result stays in rc, so the statement is freed before an error that ended the loop early
    // is thrown.
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE)
        throwError(db, QString::fromUtf8(sql), rc);
}

// Asks which session answers this copy's functions on the connection.
QByteArray ownerProbe()
{
    return (QStringLiteral("SELECT ") + localFunctionName(QStringLiteral("quadrel_owner")) + QStringLiteral("()")).toUtf8();
}

QString columnText(sqlite3_stmt* statement, int column)
{
    return fromColumn(statement, column).toString();
}

} // namespace

StatementHandle::~StatementHandle()
{
    if (!statement_)
        return;
    // A borrowed statement stays in the session's map, so it is reset and its bindings cleared:
    // the next user starts with NULL parameters, not with leftover values. The handle must be gone
    // before releaseCachedStatements() finalizes that statement.
    if (owned_) {
        sqlite3_finalize(statement_);
    } else {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
}

StatementHandle::StatementHandle(StatementHandle&& other) noexcept : statement_(other.statement_), owned_(other.owned_)
{
    // With the pointer cleared, the moved-from handle's destructor does nothing, so the statement
    // is released once.
    other.statement_ = nullptr;
}

// The adapter is built from catalog_, so catalog_ has to stay declared before adapter_ in the
// class. Both start with an empty catalog until loadCatalog() runs.
SqliteSession::SqliteSession(sqlite3* db)
    : db_(db)
    , catalog_(std::make_shared<DialectCatalog>())
    , adapter_(catalog_)
{
}

SqliteSession::~SqliteSession()
{
    releaseCachedStatements();
}

void SqliteSession::loadCatalog()
{
    releaseCachedStatements();
    // The session's tables live in the connection's temp schema, whose content no crash or
    // reconnection keeps anyway: its rollback journal is kept in memory. On file, once a session
    // table had been emptied, every commit of the session wrote and truncated a journal file,
    // and a second import into the same table cost three times the first. Only the temp schema
    // is set: the database's own schemas keep their journal. While the host holds a write
    // transaction on its temp schema the mode stays as it was, which costs time, not safety.
    exec(db_, QStringLiteral("PRAGMA temp.journal_mode = MEMORY"));
    // IF NOT EXISTS lets a reload on the same connection keep these tables and their rows.
    exec(db_, QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS quadrel_server_clock(fixed TEXT, offset_days REAL)"));
    exec(db_, QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS quadrel_session_user(name TEXT)"));

    // The new catalog is filled aside and swapped in at the end, so an exception on the way leaves
    // the session and the adapter with the previous one.
    auto catalog = std::make_shared<DialectCatalog>();
    if (tableExists(db_, "quadrel_routines")) {
        forEachRow(db_, "SELECT name, kind, params, body FROM main.quadrel_routines", [&](sqlite3_stmt* row) {
            Routine routine;
            routine.name = columnText(row, 0).trimmed().toUpper();
            routine.function = columnText(row, 1).trimmed().compare(QLatin1String("FUNCTION"), Qt::CaseInsensitive) == 0;
            // SkipEmptyParts drops "" but not " ", hence the second test: "a, ,b" gives A and B.
            for (const QString& param : columnText(row, 2).split(u',', Qt::SkipEmptyParts))
                if (!param.trimmed().isEmpty())
                    routine.params.append(param.trimmed().toUpper());
            routine.body = columnText(row, 3);
            // Names that differ only in case or outer spaces share one key, and the row read last
            // wins.
            catalog->routines.insert(routine.name, routine);
        });
    }
    if (tableExists(db_, "quadrel_session_tables")) {
        QHash<QString, QString> owners;  // temp table name -> qualified name
        forEachRow(db_, "SELECT name, columns FROM main.quadrel_session_tables", [&](sqlite3_stmt* row) {
            const QString qualified = columnText(row, 0).trimmed().toUpper();
            // Only the part after the last dot names the temp table: "APP.ITEMS" becomes "items".
            // "APP.ITEMS" and "OLD.ITEMS" would therefore share one table, which the next check
            // rejects.
            const QString table = qualified.section(u'.', -1).toLower();
            if (owners.contains(table))
                throw DatabaseError(QStringLiteral("session tables %1 and %2 share the name %3").arg(owners[table], qualified, table));
            owners.insert(table, qualified);
            // Column definitions come from the database's own catalog, as DDL.
            exec(db_, QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS %1(%2)").arg(quoteName(table), columnText(row, 1)));
            catalog->sessionTables.insert(qualified, table);
        });
    }
    catalog_ = catalog;
    adapter_.setCatalog(catalog_);
}

// SQLite resolves function names while preparing, so the probe need not be stepped. Functions of
// another session also make it succeed and are left in place.
void SqliteSession::ensureFunctions()
{
    sqlite3_stmt* probe = nullptr;
    const int rc = sqlite3_prepare_v2(db_, ownerProbe().constData(), -1, &probe, nullptr);
    sqlite3_finalize(probe);
    if (rc != SQLITE_OK)
        registerFunctions();
}

// Needs a session already owned by a shared_ptr, so it can't run from the constructor. The boxes
// in functions_ hold the session itself and keep it alive until unregisterFunctions() or
// releaseFunctions() lets go of them.
void SqliteSession::registerFunctions()
{
    functions_ = registerSqlFunctions(db_, shared_from_this());
}

bool SqliteSession::ownsFunctions() const
{
    sqlite3_stmt* probe = nullptr;
    if (sqlite3_prepare_v2(db_, ownerProbe().constData(), -1, &probe, nullptr) != SQLITE_OK)
        return false;
    // The owner function's answer is compared with this object's address as a 64-bit integer.
    const bool mine = sqlite3_step(probe) == SQLITE_ROW
        && sqlite3_column_int64(probe, 0) == static_cast<sqlite3_int64>(reinterpret_cast<quintptr>(this));
    sqlite3_finalize(probe);
    return mine;
}

void SqliteSession::unregisterFunctions(RegisteredFunctions& stillRegistered)
{
    unregisterSqlFunctions(db_, functions_, stillRegistered);
}

// The boxes may hold the last references to the session, so the caller should keep its own shared
// pointer during this call.
void SqliteSession::releaseFunctions()
{
    releaseSqlFunctions(functions_);
}

sqlite3_stmt* SqliteSession::prepare(const QString& sql, const QString& shownStatement)
{
    const QByteArray text = sql.toUtf8();
    // Runs at most twice: only the first attempt may register the functions and continue, the
    // second returns or throws.
    for (int attempt = 0;; ++attempt) {
        sqlite3_stmt* statement = nullptr;
        const char* tail = nullptr;
        const int rc = sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &statement, &tail);
        if (rc == SQLITE_OK) {
            // tail points into text just past the first statement. "SELECT 1; " leaves only a
            // space and passes, "SELECT 1; SELECT 2" leaves a second statement and is refused.
            if (tail && !QByteArray(tail).trimmed().isEmpty() && !QByteArray(tail).trimmed().startsWith(';')) {
                sqlite3_finalize(statement);
                throw DatabaseError(QStringLiteral("one statement at a time: use a BEGIN ... END block for several"), shownStatement);
            }
            // SQLite reports success with a null statement for text holding only spaces or
            // comments.
            if (!statement)
                throw DatabaseError(QStringLiteral("empty statement"), shownStatement);
            return statement;
        }
        // Copied at once, because later calls on the connection overwrite SQLite's message.
        const QString message = QString::fromUtf8(sqlite3_errmsg(db_));
        // Another library on this connection may have withdrawn the functions when it let go of it.
        if (attempt == 0 && message.startsWith(QLatin1String("no such function: ") + localFunctionPrefix())) {
            registerFunctions();
            continue;
        }
        throw DatabaseError(message, shownStatement, rc);
    }
}

StatementHandle SqliteSession::cached(const QString& sql)
{
    sqlite3_stmt* statement = statements_.value(sql, nullptr);
    // Busy means stepped but neither finished nor reset, as when a routine runs the same SQL again
    // inside itself. Resetting it here would cut off the outer loop, so the inner user gets a
    // statement of its own.
    if (statement && !sqlite3_stmt_busy(statement))
        return StatementHandle(statement, false);
    sqlite3_stmt* fresh = prepare(sql, sql);
    if (statement)
        return StatementHandle(fresh, true);  // the cached one is in use further up
    statements_.insert(sql, fresh);
    return StatementHandle(fresh, false);
}

// Statements handed out by acquire() have left the pool and are not touched here.
void SqliteSession::releaseCachedStatements()
{
    for (sqlite3_stmt* statement : std::as_const(statements_))
        sqlite3_finalize(statement);
    statements_.clear();
    for (const IdleStatements& idle : std::as_const(idle_))
        for (sqlite3_stmt* statement : idle.statements)
            sqlite3_finalize(statement);
    idle_.clear();
    for (sqlite3_stmt* statement : lastIdle_.statements)
        sqlite3_finalize(statement);
    lastIdle_ = IdleStatements();
    idleCount_ = 0;
}

sqlite3_stmt* SqliteSession::acquire(const std::shared_ptr<const AdaptedProgram>& program, const QString& shownStatement, bool& kept)
{
    kept = true;
    // Programs are matched by address, not by text, so two adaptations of the same SQL don't share
    // statements.
    if (lastIdle_.program == program && !lastIdle_.statements.empty()) {
        sqlite3_stmt* statement = lastIdle_.statements.back();
        lastIdle_.statements.pop_back();
        --idleCount_;
        return statement;
    }
    const auto found = idle_.find(program.get());
    if (found == idle_.end()) {
        // Tells the caller that the parameter order of this statement has not been checked yet.
        kept = false;
        return prepare(program->steps.front().sql, shownStatement);
    }
    // back() is valid because an entry is erased as soon as its last statement is taken.
    sqlite3_stmt* statement = found->statements.back();
    found->statements.pop_back();
    if (found->statements.empty())
        idle_.erase(found);
    --idleCount_;
    return statement;
}

void SqliteSession::recycle(const std::shared_ptr<const AdaptedProgram>& program, sqlite3_stmt* statement)
{
    if (!statement)
        return;
    // The limit counts lastIdle_ and idle_ together: with 256 statements idle, the next one
    // returned is finalized.
    if (shutDown_ || idleCount_ >= kMaxIdleStatements) {
        sqlite3_finalize(statement);
        return;
    }
    // Bindings stay: the next user binds every parameter before its first step.
    sqlite3_reset(statement);
    // lastIdle_ serves one program at a time. While it holds statements of A, one of B goes to
    // idle_; once A's are all taken, the next program recycled gets the place.
    if (lastIdle_.statements.empty() || lastIdle_.program == program) {
        lastIdle_.program = program;
        lastIdle_.statements.push_back(statement);
        ++idleCount_;
        return;
    }
    IdleStatements& idle = idle_[program.get()];
    if (!idle.program)
        idle.program = program;
    idle.statements.push_back(statement);
    ++idleCount_;
}

void SqliteSession::shutDown()
{
    // Set first, so that statements still in use now are finalized when recycle() receives them.
    shutDown_ = true;
    releaseCachedStatements();
}

int SqliteSession::enterCall()
{
    // The 32nd nested call passes and the 33rd throws. The throw comes before the increment, so
    // leaveCall() belongs only to calls that returned.
    if (callDepth_ >= kMaxCallDepth)
        throw DatabaseError(QStringLiteral("routine calls nested more than %1 deep").arg(kMaxCallDepth));
    return ++callDepth_;
}

} // namespace platform::db::sqlite
