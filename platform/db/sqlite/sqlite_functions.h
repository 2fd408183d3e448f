#pragma once

#include <memory>
#include <sqlite3.h>
#include <vector>

namespace platform::db::sqlite {

class SqliteSession;

// What each registered function carries: the session, which lives as long as the box does.
using RegisteredFunctions = std::vector<std::unique_ptr<std::shared_ptr<SqliteSession>>>;

// The functions that rewritten statements call (quadrel_sysdate, quadrel_call, quadrel_decode, ...).
// The caller keeps the returned boxes until the registration is withdrawn or the connection closed.
RegisteredFunctions registerSqlFunctions(sqlite3* db, const std::shared_ptr<SqliteSession>& session);
// Withdraws the functions from a connection that stays open and frees their boxes; the boxes
// of functions SQLite would not drop (a statement of the host was running) move to stillRegistered.
void unregisterSqlFunctions(sqlite3* db, RegisteredFunctions& registered, RegisteredFunctions& stillRegistered);
// Frees the boxes once the connection that carried the functions is closed.
void releaseSqlFunctions(RegisteredFunctions& registered);

} // namespace platform::db::sqlite
