#include "platform/db/sqlite/sqlite_statement.h"

#include "platform/db/database_error.h"
#include "platform/db/sqlite/column_reads.h"
#include "platform/db/sqlite/sqlite_value.h"

#include <cstring>

namespace platform::db::sqlite {

SqliteStatement::SqliteStatement(std::shared_ptr<SqliteSession> session, QString text)
    : session_(std::move(session))
    , text_(std::move(text))
    , program_(session_->adapter().adapt(text_))
{
    if (program_->singleSql()) {
        bool kept = false;
        statement_ = session_->acquire(program_, text_, kept);
        findParameterSlots(kept);
    }
}

SqliteStatement::~SqliteStatement()
{
    // Only statements whose parameters lie in the program's order are kept (see findParameterSlots).
    if (statement_ && slotsInOrder_)
        session_->recycle(program_, statement_);
    else
        sqlite3_finalize(statement_);
}

// SQLite numbers the names in the order they first appear, as the rewriter lists them; that is
// checked when a statement is prepared, and a statement is kept for reuse only when it holds.
void SqliteStatement::findParameterSlots(bool kept)
{
    const QStringList& names = program_->parameterNames;
    slots_.resize(names.size());
    const int count = sqlite3_bind_parameter_count(statement_);
    bool inOrder = count == names.size();
    for (int index = 1; inOrder && index <= count; ++index) {
        if (!kept) {
            const char* name = sqlite3_bind_parameter_name(statement_, index);
            inOrder = name && QAnyStringView::equal(QUtf8StringView(name + 1), names[index - 1]);
        }
        slots_[index - 1].index = index;
    }
    slotsInOrder_ = inOrder;
    if (inOrder)
        return;
    for (Slot& slot : slots_)
        slot.index = 0;
    for (int index = 1; index <= count; ++index) {
        const char* name = sqlite3_bind_parameter_name(statement_, index);
        if (!name)
            continue;
        const int at = parameterAt(QString::fromUtf8(name + 1));  // without the colon
        if (at >= 0)
            slots_[at].index = index;
    }
}

int SqliteStatement::parameterAt(const QString& name) const
{
    const QStringList& names = program_->parameterNames;
    for (int i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return i;
    return -1;
}

void SqliteStatement::bind(const QString& name, const QVariant& value)
{
    if (!statement_) {
        values_.insert(name.toLower(), value);
        return;
    }
    int at = parameterAt(name);
    if (at < 0)
        at = parameterAt(name.toLower());
    if (at < 0)
        return;
    if (hasRow_ || finished_) {
        sqlite3_reset(statement_);
        hasRow_ = false;
        finished_ = false;
    }
    Slot& slot = slots_[at];
    slot.bound = true;
    slot.value = value;
    if (slot.index > 0)
        bindValue(statement_, slot.index, value);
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
        for (qsizetype i = 0; i < slots_.size(); ++i)
            if (!slots_[i].bound)
                throw DatabaseError(QStringLiteral("no value for parameter '%1'").arg(program_->parameterNames[i]), text_);
    }
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) {
        hasRow_ = true;
        return true;
    }
    if (rc != SQLITE_DONE && !hasRow_ && recoverWithdrawnFunctions())
        return step();
    hasRow_ = false;
    finished_ = true;
    if (rc != SQLITE_DONE) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(session_->db()));
        sqlite3_reset(statement_);
        throw DatabaseError(message, text_, rc);
    }
    return false;
}

// Another library on this connection may have withdrawn the SQL functions when it let go of it;
// a statement kept prepared from before then fails on its first step. Register them again and
// prepare the statement afresh with its values.
bool SqliteStatement::recoverWithdrawnFunctions()
{
    const QString message = QString::fromUtf8(sqlite3_errmsg(session_->db()));
    if (!message.startsWith(QLatin1String("no such function: quadrel_")))
        return false;
    session_->registerFunctions();
    sqlite3_stmt* fresh = session_->prepare(program_->steps.front().sql, text_);
    sqlite3_finalize(statement_);
    statement_ = fresh;
    for (const Slot& slot : slots_)
        if (slot.bound && slot.index > 0)
            bindValue(statement_, slot.index, slot.value);
    return true;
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

// A text the same as the column's on the row before, byte for byte, is kept where it is held; any
// other value is read afresh.
void SqliteStatement::readColumn(int index, QVariant& held)
{
    if (!statement_ || !hasRow_) {
        held = QVariant();
        return;
    }
    const int type = sqlite3_column_type(statement_, index);
    if (type != SQLITE_TEXT) {
        held = fromColumn(statement_, index, type);
        return;
    }
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, index));
    const std::size_t bytes = static_cast<std::size_t>(sqlite3_column_bytes(statement_, index));
    if (readTexts_.size() <= static_cast<std::size_t>(index))
        readTexts_.resize(static_cast<std::size_t>(index) + 1);
    ReadText& last = readTexts_[static_cast<std::size_t>(index)];
    const bool heldIsLast = held.typeId() == QMetaType::QString
                            && static_cast<const QString*>(held.constData())->constData() == last.text.constData();
    const bool same = heldIsLast && last.bytes.size() == bytes && (bytes == 0 || std::memcmp(last.bytes.data(), text, bytes) == 0);
    detail::countColumnTextRead(!same);
    if (same)
        return;
    last.bytes.assign(text ? text : "", bytes);
    last.text = QString::fromUtf8(text, static_cast<qsizetype>(bytes));
    held = QVariant(last.text);
}

} // namespace platform::db::sqlite
