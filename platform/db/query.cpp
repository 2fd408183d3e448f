/*
 * Runs a statement with named parameters on a database found by name and walks its rows forward,
 * holding one row at a time. open() and execSql() both go through prepareOnDatabase(), which
 * connects the database if needed and binds the values set through paramByName(). open() registers
 * the query with its database and close() withdraws it, so the two must stay paired. Moving and
 * reading need an active query.
 */
#include "platform/db/query.h"

#include "platform/db/database.h"
#include "platform/db/dialect/sql_lexer.h"
#include "platform/db/driver.h"

#include <stdexcept>

namespace platform::db {
namespace {

// Declared noreturn so that fieldByName() can end in it without a return value.
[[noreturn]] void fail(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

QString normalisedParamName(const QString& name)
{
    QString result = name.trimmed();
    if (result.startsWith(u':'))
        result.remove(0, 1);
    return result.toLower();
}

// The statement without trailing semicolons, so it can be wrapped as a sub-query.
QString withoutTrailingSemicolons(QString text)
{
    // Trims and chops in turn: "select 1; ;" becomes "select 1; ", then "select 1".
    while (true) {
        const QString trimmed = text.trimmed();
        if (!trimmed.endsWith(u';'))
            return trimmed;
        text = trimmed.chopped(1);
    }
}

} // namespace

Query::Query(QObject* owner) : QObject(owner) {}

Query::~Query()
{
    // Withdraws the query from its database, which would otherwise keep a pointer to a destroyed
    // object.
    close();
}

void Query::setDatabaseName(const QString& name)
{
    if (active_)
        close();
    databaseName_ = name;
}

void Query::setSql(const QStringList& lines)
{
    close();
    sql_ = lines;
}

void Query::setSql(const QString& oneStatement)
{
    setSql(QStringList{oneStatement});
}

Param& Query::paramByName(const QString& name)
{
    const QString text = statementText();
    // The names are parsed again only after the text has changed, so repeated calls cost one
    // comparison.
    if (text != paramsText_) {
        paramNames_ = dialect::parameterNames(text);
        paramsText_ = text;
    }
    const QString key = normalisedParamName(name);
    if (!paramNames_.contains(key))
        fail(QStringLiteral("Parameter '%1' not found in the statement").arg(name));
    // Entries are never erased, so a returned reference stays valid, and a value survives a change
    // of text if its name recurs.
    auto found = params_.find(key);
    if (found == params_.end())
        found = params_.emplace(key, Param(key)).first;
    return found->second;
}

std::unique_ptr<Statement> Query::prepareOnDatabase(const QString& text, Database*& database)
{
    if (text.trimmed().isEmpty())
        fail(QStringLiteral("The query has no SQL statement"));
    if (databaseName_.isEmpty())
        fail(QStringLiteral("The query has no database name"));
    database = &findDatabase(databaseName_);
    if (!database->connected())
        database->open();
    auto statement = database->connection().prepare(text);
    bindParams(*statement);
    return statement;
}

void Query::bindParams(Statement& statement)
{
    for (const QString& name : statement.parameterNames()) {
        const auto found = params_.find(name);
        // clear() counts as assigning, so an intended NULL is bound while a forgotten parameter is
        // refused.
        if (found == params_.end() || !found->second.assigned())
            fail(QStringLiteral("No value for parameter '%1'").arg(name));
        statement.bind(name, found->second.value());
    }
}

void Query::open()
{
    const QString text = statementText();
    // An active query with unchanged text keeps its rows and position; new parameter values take
    // effect only after close().
    if (active_) {
        if (text == openText_)
            return;
        close();
    }
    Database* database = nullptr;
    auto statement = prepareOnDatabase(text, database);
    if (!statement->returnsRows())
        fail(QStringLiteral("The statement returns no rows; run it with execSql"));
    // The first step comes before the members change, so a statement that fails here leaves the
    // query closed.
    const bool hasRow = statement->step();

    statement_ = std::move(statement);
    columns_.clear();
    for (int i = 0; i < statement_->columnCount(); ++i)
        columns_.append(statement_->columnName(i));
    // Without a row the columns keep these empty variants and read as NULL.
    row_.assign(columns_.size(), QVariant());
    if (hasRow)
        loadRow();
    database_ = database;
    database_->registerDataset(this);
    openText_ = text;
    active_ = true;
    eof_ = !hasRow;
    empty_ = !hasRow;
    rowIndex_ = 0;
    recordCount_.reset();
}

void Query::execSql()
{
    close();
    Database* database = nullptr;
    auto statement = prepareOnDatabase(statementText(), database);
    while (statement->step()) {
    }
}

void Query::close()
{
    if (!active_)
        return;
    // Position, count and openText_ stay as they were; requireActive() bars reading them until
    // open() sets them anew.
    statement_.reset();
    if (database_)
        database_->unregisterDataset(this);
    database_ = nullptr;
    active_ = false;
    eof_ = true;
    columns_.clear();
    row_.clear();
}

void Query::requireActive(const char* operation) const
{
    if (!active_)
        fail(QStringLiteral("Cannot %1 on a closed query").arg(QLatin1String(operation)));
}

void Query::loadRow()
{
    // Reads into the variant of the previous row, so a text that has not changed can be kept.
    for (int i = 0; i < int(row_.size()); ++i)
        statement_->readColumn(i, row_[i]);
}

void Query::first()
{
    requireActive("move to the first row");
    if (rowIndex_ == 0) {
        eof_ = empty_;
        return;
    }
    // Rows only come forward, so going back means stepping the statement from its start again.
    statement_->reset();
    const bool hasRow = statement_->step();
    rowIndex_ = 0;
    eof_ = !hasRow;
    if (hasRow)
        loadRow();
}

void Query::next()
{
    requireActive("move to the next row");
    if (eof_)
        return;
    if (statement_->step()) {
        loadRow();
        ++rowIndex_;
    } else {
        eof_ = true;  // the last row stays current
        // rowIndex_ starts at 0: on the third and last row it is 2, giving a count of 3 without
        // another query.
        recordCount_ = rowIndex_ + 1;
    }
}

bool Query::eof() const
{
    requireActive("test for the end");
    return eof_;
}

bool Query::isEmpty() const
{
    requireActive("test for rows");
    return empty_;
}

int Query::recordCount() const
{
    requireActive("count the rows");
    if (empty_)
        return 0;
    if (!recordCount_) {
        Database* database = nullptr;
        auto* self = const_cast<Query*>(this);
        // The line breaks around %1 keep a "--" comment at the end of the statement from
        // swallowing the closing parenthesis.
        auto counter = self->prepareOnDatabase(
            QStringLiteral("SELECT COUNT(*) FROM (\n%1\n)").arg(withoutTrailingSemicolons(openText_)), database);
        counter->step();
        recordCount_ = counter->columnValue(0).toInt();
    }
    return *recordCount_;
}

Field Query::fieldByName(const QString& name) const
{
    requireActive("read a field");
    // Of several columns with the same name, the first one wins.
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].compare(name, Qt::CaseInsensitive) == 0)
            return Field(columns_[i], row_[i]);
    fail(QStringLiteral("Field '%1' not found").arg(name));
}

QStringList Query::fieldNames() const
{
    requireActive("list the fields");
    return columns_;
}

int Query::fieldCount() const
{
    requireActive("count the fields");
    return int(columns_.size());
}

Field Query::field(int index) const
{
    // value() gives an empty name for a bad index, and fieldValue() does the range check that
    // throws.
    return Field(columns_.value(index), fieldValue(index));
}

const std::vector<QVariant>& Query::fieldValues() const
{
    requireActive("read the fields");
    return row_;
}

QVariant Query::fieldValue(int index) const
{
    requireActive("read a field");
    if (index < 0 || index >= columns_.size())
        fail(QStringLiteral("Field index %1 is out of range (%2 fields)").arg(index).arg(columns_.size()));
    return row_[static_cast<std::size_t>(index)];
}

} // namespace platform::db
