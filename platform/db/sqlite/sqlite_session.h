#pragma once

#include "platform/db/sqlite/dialect_catalog.h"
#include "platform/db/sqlite/oracle_adapter.h"
#include "platform/db/sqlite/sqlite_functions.h"

#include <QHash>
#include <memory>
#include <vector>
#include <sqlite3.h>

namespace platform::db::sqlite {

// A prepared statement borrowed from the session's cache (reset when released) or owned outright.
class StatementHandle {
public:
    StatementHandle(sqlite3_stmt* statement, bool owned) : statement_(statement), owned_(owned) {}
    ~StatementHandle();
    StatementHandle(StatementHandle&& other) noexcept;
    StatementHandle(const StatementHandle&) = delete;
    StatementHandle& operator=(const StatementHandle&) = delete;
    StatementHandle& operator=(StatementHandle&&) = delete;

    sqlite3_stmt* get() const { return statement_; }

private:
    sqlite3_stmt* statement_;
    bool owned_;
};

// Per-connection state: the catalog read from the database, the adapter with its cache,
// and the statements that the SQL functions keep prepared. Shared with the registered functions.
class SqliteSession : public std::enable_shared_from_this<SqliteSession> {
public:
    explicit SqliteSession(sqlite3* db);
    ~SqliteSession();
    SqliteSession(const SqliteSession&) = delete;
    SqliteSession& operator=(const SqliteSession&) = delete;

    sqlite3* db() const { return db_; }
    OracleAdapter& adapter() { return adapter_; }
    const DialectCatalog& catalog() const { return *catalog_; }

    // Reads the routine and session-table catalogs and creates the session's temp tables.
    void loadCatalog();

    // SQL functions: registered on the connection with this session behind them.
    void ensureFunctions();        // registers them unless some session already did
    void registerFunctions();
    bool ownsFunctions() const;    // true when the registered functions are this session's
    // Withdraws them from a connection that stays open; what SQLite keeps moves to stillRegistered.
    void unregisterFunctions(RegisteredFunctions& stillRegistered);
    void releaseFunctions();       // forgets them: the connection is closed, or another session's replaced them

    // Prepares SQLite text; re-registers the functions once when they went missing. Throws DatabaseError.
    sqlite3_stmt* prepare(const QString& sql, const QString& shownStatement);
    // A cached prepared statement for repeated internal use (a fresh one when the cached one is busy).
    StatementHandle cached(const QString& sql);
    void releaseCachedStatements();

    // Prepared statements of the callers' single-statement programs, kept between executions:
    // acquire() takes an idle one or prepares it, recycle() resets it and keeps it for the next.
    // `kept` tells a statement that was recycled before from one prepared now.
    sqlite3_stmt* acquire(const std::shared_ptr<const AdaptedProgram>& program, const QString& shownStatement, bool& kept);
    void recycle(const std::shared_ptr<const AdaptedProgram>& program, sqlite3_stmt* statement);
    // Finalizes every kept statement and keeps none from now on; the connection is going away.
    void shutDown();

    // Nesting of routine calls, to stop runaway recursion.
    int enterCall();
    void leaveCall() { --callDepth_; }

    bool routineExists(const QString& name) const { return catalog_->routine(name) != nullptr; }

private:
    sqlite3* db_;
    std::shared_ptr<DialectCatalog> catalog_;
    RegisteredFunctions functions_;
    OracleAdapter adapter_;
    QHash<QString, sqlite3_stmt*> statements_;
    struct IdleStatements {
        std::shared_ptr<const AdaptedProgram> program;  // keeps the key's address from being reused
        std::vector<sqlite3_stmt*> statements;
    };
    QHash<const AdaptedProgram*, IdleStatements> idle_;
    IdleStatements lastIdle_;  // the statement recycled last, at hand for a loop running one statement
    int idleCount_ = 0;
    bool shutDown_ = false;
    int callDepth_ = 0;
};

} // namespace platform::db::sqlite
