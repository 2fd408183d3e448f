/*
 * Converts values between SQLite and QVariant in both directions and turns SQLite failures into
 * DatabaseError. Reading goes by SQLite's storage class of the value; writing goes by the type
 * held in the QVariant, with text as the fallback for types that have no case of their own. Text
 * crosses as UTF-8, and SQLite copies the bytes it is handed, so callers need not keep a buffer
 * alive. The functions share no state.
 */
#include "platform/db/sqlite/sqlite_value.h"

#include "platform/db/database_error.h"

namespace platform::db::sqlite {

QVariant fromValue(sqlite3_value* value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qint64>(sqlite3_value_int64(value)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_value_double(value));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)), sqlite3_value_bytes(value)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_value_blob(value)), sqlite3_value_bytes(value)));
    // SQL NULL ends here as an invalid QVariant, which bindValue and resultValue turn back into
    // NULL.
    default:
        return QVariant();
    }
}

QVariant fromColumn(sqlite3_stmt* statement, int column)
{
    return fromColumn(statement, column, sqlite3_column_type(statement, column));
}

// The type must belong to the current row and be fetched before an accessor converts the value,
// because SQLite leaves sqlite3_column_type undefined after a conversion.
QVariant fromColumn(sqlite3_stmt* statement, int column, int type)
{
    switch (type) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qint64>(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                                          sqlite3_column_bytes(statement, column)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, column)),
                                   sqlite3_column_bytes(statement, column)));
    default:
        return QVariant();
    }
}

void bindValue(sqlite3_stmt* statement, int index, const QVariant& value)
{
    int rc = SQLITE_OK;
    const QMetaType type = value.metaType();
    if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(statement, index);
    } else if (type == QMetaType::fromType<double>()) {  // the types parameters carry most, read in place
        // Reading through the cast is valid only because the metatype matched exactly; int, float
        // and the like take the converting switch below.
        rc = sqlite3_bind_double(statement, index, *static_cast<const double*>(value.constData()));
    } else if (type == QMetaType::fromType<qint64>()) {
        rc = sqlite3_bind_int64(statement, index, *static_cast<const qint64*>(value.constData()));
    } else {
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::Bool:
            rc = sqlite3_bind_int64(statement, index, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(statement, index, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, which is needed
            // because the local array is gone before the statement steps.
            rc = sqlite3_bind_blob64(statement, index, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
            break;
        }
        default: {
            // A type without a case is bound as whatever QVariant::toString gives for it.
            const QByteArray text = value.toString().toUtf8();
            rc = sqlite3_bind_text64(statement, index, text.constData(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        }
    }
    if (rc != SQLITE_OK)
        throwError(sqlite3_db_handle(statement), QString::fromUtf8(sqlite3_sql(statement)), rc);
}

void resultValue(sqlite3_context* context, const QVariant& value)
{
    if (!value.isValid() || value.isNull()) {
        sqlite3_result_null(context);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        sqlite3_result_int64(context, value.toLongLong());
        break;
    case QMetaType::Double:
        sqlite3_result_double(context, value.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        sqlite3_result_blob64(context, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
        break;
    }
    default: {
        const QByteArray text = value.toString().toUtf8();
        // Copied for the same reason as in bindValue: the UTF-8 buffer dies on return, while
        // SQLite still needs the result.
        sqlite3_result_text64(context, text.constData(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        break;
    }
    }
}

void throwError(sqlite3* db, const QString& statement, int code)
{
    // sqlite3_errmsg describes the connection's latest failure, so call this before anything else
    // uses the connection. Without a connection, only the general text for the code is available.
    const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(code));
    throw DatabaseError(message, statement, code);
}

QString quoteName(const QString& name)
{
    QString quoted = name;
    // An embedded quote is doubled so it cannot end the identifier: a"b becomes "a""b".
    quoted.replace(u'"', QLatin1String("\"\""));
    return u'"' + quoted + u'"';
}

void exec(sqlite3* db, const QString& sql)
{
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const QString message = error ? QString::fromUtf8(error) : QString::fromUtf8(sqlite3_errstr(rc));
        // sqlite3_exec allocates the message and leaves it to the caller, so it is copied into the
        // QString first and released before the throw. sqlite3_free accepts null.
        sqlite3_free(error);
        throw DatabaseError(message, sql, rc);
    }
}

} // namespace platform::db::sqlite
