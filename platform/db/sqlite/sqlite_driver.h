#pragma once

#include "platform/db/driver.h"

#include "platform/db/sqlite/sqlite_functions.h"

#include <memory>
#include <sqlite3.h>

namespace platform::db::sqlite {

class SqliteSession;

class SqliteConnection : public Connection {
public:
    // stillRegistered keeps the boxes of functions that SQLite would not withdraw from the host's
    // connection; it must live as long as this library's code is loaded.
    SqliteConnection(sqlite3* db, bool owned, std::shared_ptr<RegisteredFunctions> stillRegistered = {});
    ~SqliteConnection() override;

    QString engine() const override { return QStringLiteral("sqlite"); }
    bool ownsNative() const override { return owned_; }
    void* native() const override { return db_; }
    std::unique_ptr<Statement> prepare(const QString& sql) override;

    // Reads the routine and session-table catalogs again (after they were changed).
    void reloadCatalog();

private:
    // Closes an own connection, or withdraws this session's functions from the host's.
    void letGoOfFunctions();
    sqlite3* db_;
    bool owned_;
    std::shared_ptr<SqliteSession> session_;
    std::shared_ptr<RegisteredFunctions> stillRegistered_;
};

// Opens the file named by "SERVER NAME" and attaches the schemas listed in its quadrel_schemas.
class SqliteDriver : public Driver {
public:
    QString engine() const override { return QStringLiteral("sqlite"); }
    std::unique_ptr<Connection> open(const QStringList& params) override;
    std::unique_ptr<Connection> wrap(void* native) override;

private:
    // Functions this library's sessions left registered on a host's connection: freed only
    // with the driver, when the library's code goes.
    std::shared_ptr<RegisteredFunctions> stillRegistered_ = std::make_shared<RegisteredFunctions>();
};

// Attaches the schemas of main.quadrel_schemas that are not attached yet (the host may call this too).
void attachSchemas(sqlite3* db);

} // namespace platform::db::sqlite
