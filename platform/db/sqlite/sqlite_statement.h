#pragma once

#include "platform/db/driver.h"
#include "platform/db/sqlite/program_runner.h"

#include <QVarLengthArray>
#include <memory>
#include <string>
#include <vector>

namespace platform::db::sqlite {

// A statement of the system's dialect on a SQLite connection. A single SQL statement is prepared at
// once and steps row by row; a block or other program runs as a whole on its first step.
class SqliteStatement : public Statement {
public:
    SqliteStatement(std::shared_ptr<SqliteSession> session, QString text);
    ~SqliteStatement() override;

    QString text() const override { return text_; }
    QStringList parameterNames() const override { return program_->parameterNames; }
    void bind(const QString& name, const QVariant& value) override;
    bool returnsRows() const override;
    bool step() override;
    void reset() override;
    int columnCount() const override;
    QString columnName(int index) const override;
    QVariant columnValue(int index) const override;
    void readColumn(int index, QVariant& held) override;

private:
    std::shared_ptr<SqliteSession> session_;
    QString text_;
    std::shared_ptr<const AdaptedProgram> program_;
    void findParameterSlots(bool kept);
    bool recoverWithdrawnFunctions();
    int parameterAt(const QString& name) const;  // index in program_->parameterNames, -1 for none

    sqlite3_stmt* statement_ = nullptr;  // single SQL statement only, borrowed from the session
    struct Slot {
        int index = 0;       // SQLite's index of the parameter, 0 when the text lacks it
        bool bound = false;  // a value was bound
        QVariant value;      // the value bound, for preparing the statement again
    };
    QVarLengthArray<Slot, 8> slots_;     // one per parameter name, in the program's order
    bool slotsInOrder_ = false;          // SQLite's index of each name is its place in the program's list
    BoundValues values_;                 // blocks and programs: the values, bound when they run
    // Per column, the last text readColumn read and the bytes it read it from.
    struct ReadText {
        std::string bytes;
        QString text;
    };
    std::vector<ReadText> readTexts_;
    bool hasRow_ = false;
    bool finished_ = false;
};

} // namespace platform::db::sqlite
