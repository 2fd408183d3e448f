#pragma once

#include "platform/db/sqlite/oracle_adapter.h"
#include "platform/db/sqlite/sqlite_session.h"

#include <QHash>
#include <QVariant>

namespace platform::db::sqlite {

using BoundValues = QHash<QString, QVariant>;  // parameter name (lower case) -> value

// Binds every parameter of a prepared statement from `values`; a missing one is an error.
void bindAll(sqlite3_stmt* statement, const BoundValues& values, const QString& shownStatement);

// Runs a statement, block or procedure body to its end. A block runs as one unit: when a step
// fails, what the block did before is undone (unless it committed on its own).
void runProgram(SqliteSession& session, const AdaptedProgram& program, const BoundValues& values, const QString& shownStatement);

} // namespace platform::db::sqlite
