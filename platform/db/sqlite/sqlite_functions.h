#pragma once

#include <memory>
#include <sqlite3.h>

namespace platform::db::sqlite {

class SqliteSession;

// The functions that rewritten statements call (quadrel_sysdate, quadrel_call, quadrel_decode, ...).
// Each carries the session, which lives as long as any of them stays registered.
void registerSqlFunctions(sqlite3* db, const std::shared_ptr<SqliteSession>& session);
void unregisterSqlFunctions(sqlite3* db);

} // namespace platform::db::sqlite
