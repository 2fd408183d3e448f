#pragma once

#include <QString>
#include <QVariant>
#include <sqlite3.h>

namespace platform::db::sqlite {

QVariant fromValue(sqlite3_value* value);
QVariant fromColumn(sqlite3_stmt* statement, int column);
QVariant fromColumn(sqlite3_stmt* statement, int column, int type);  // type: sqlite3_column_type's
void bindValue(sqlite3_stmt* statement, int index, const QVariant& value);  // throws DatabaseError
void resultValue(sqlite3_context* context, const QVariant& value);

// The connection's last error as a DatabaseError (message as SQLite words it).
[[noreturn]] void throwError(sqlite3* db, const QString& statement, int code);

// Quotes a name for use as an identifier in generated SQL.
QString quoteName(const QString& name);

// Runs a statement with no parameters and no rows (setup work); throws DatabaseError.
void exec(sqlite3* db, const QString& sql);

} // namespace platform::db::sqlite
