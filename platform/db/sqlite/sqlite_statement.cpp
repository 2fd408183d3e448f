#include "platform/db/sqlite/sqlite_statement.h"

#include "platform/db/database_error.h"
#include "platform/db/sqlite/sqlite_value.h"

namespace platform::db::sqlite {

SqliteStatement::SqliteStatement(std::shared_ptr<SqliteSession> session, QString text)
    : session_(std::move(session))
    , text_(std::move(text))
    , program_(session_->adapter().adapt(text_))
{
    if (program_->singleSql())
        statement_ = session_->prepare(program_->steps.front().sql, text_);
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(statement_);
}

void SqliteStatement::bind(const QString& name, const QVariant& value)
{
    const QString key = name.toLower();
    values_.insert(key, value);
    if (!statement_)
        return;
    const int index = sqlite3_bind_parameter_index(statement_, QByteArray(":" + key.toUtf8()).constData());
    if (index > 0) {
        sqlite3_reset(statement_);
        hasRow_ = false;
        finished_ = false;
        bindValue(statement_, index, value);
    }
}

bool SqliteStatement::returnsRows() const
{
    return statement_ && sqlite3_column_count(statement_) > 0;
}

bool SqliteStatement::step()
{
    if (finished_)
        return false;
    if (!statement_) {
        finished_ = true;
        try {
            runProgram(*session_, *program_, values_, text_);
        } catch (const DatabaseError& error) {
            if (!error.statement().isEmpty())
                throw;
            throw DatabaseError(error.message(), text_, error.code());
        }
        return false;
    }
    if (!hasRow_) {
        // Check that every parameter has a value before the first row.
        for (const QString& name : program_->parameterNames)
            if (!values_.contains(name))
                throw DatabaseError(QStringLiteral("no value for parameter '%1'").arg(name), text_);
    }
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) {
        hasRow_ = true;
        return true;
    }
    hasRow_ = false;
    finished_ = true;
    if (rc != SQLITE_DONE) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(session_->db()));
        sqlite3_reset(statement_);
        throw DatabaseError(message, text_, rc);
    }
    return false;
}

void SqliteStatement::reset()
{
    if (statement_)
        sqlite3_reset(statement_);
    hasRow_ = false;
    finished_ = false;
}

int SqliteStatement::columnCount() const
{
    return statement_ ? sqlite3_column_count(statement_) : 0;
}

QString SqliteStatement::columnName(int index) const
{
    return statement_ ? QString::fromUtf8(sqlite3_column_name(statement_, index)) : QString();
}

QVariant SqliteStatement::columnValue(int index) const
{
    if (!statement_ || !hasRow_)
        return QVariant();
    return fromColumn(statement_, index);
}

} // namespace platform::db::sqlite
