#pragma once

#include "platform/db/sqlite/dialect_catalog.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace platform::db::sqlite {

// One thing to do when a statement or block runs.
struct ProgramStep {
    enum class Kind { Sql, Call, Commit, Rollback, SetRole, Nothing };
    Kind kind = Kind::Nothing;
    QString sql;          // Sql: SQLite text. Call: "SELECT arg1, arg2" (empty without arguments)
    QString routine;      // Call: qualified routine name, upper case
    int argumentCount = 0;
    QString role;         // SetRole
    QString secret;       // SetRole: the password given, if any (never shown)
};

// A statement of the system's dialect turned into SQLite statements and routine calls.
struct AdaptedProgram {
    std::vector<ProgramStep> steps;
    QStringList parameterNames;  // lower case, without the colon
    bool block = false;          // an anonymous block or a procedure body: runs as one unit

    bool singleSql() const { return steps.size() == 1 && steps.front().kind == ProgramStep::Kind::Sql; }
};

// Rewrites the system's Oracle SQL for SQLite, token by token, and remembers each result by its text.
class OracleAdapter {
public:
    explicit OracleAdapter(std::shared_ptr<const DialectCatalog> catalog);

    std::shared_ptr<const AdaptedProgram> adapt(const QString& statement);
    std::shared_ptr<const AdaptedProgram> adaptRoutine(const Routine& routine);

    const DialectCatalog& catalog() const { return *catalog_; }
    void setCatalog(std::shared_ptr<const DialectCatalog> catalog);

private:
    std::shared_ptr<const DialectCatalog> catalog_;
    QHash<QString, std::shared_ptr<const AdaptedProgram>> statements_;
    QString lastStatement_;
    std::shared_ptr<const AdaptedProgram> lastProgram_;
    QHash<QString, std::shared_ptr<const AdaptedProgram>> routines_;
};

// The SQLite function that stands for a routine call in rewritten SQL.
inline constexpr const char* kCallFunction = "quadrel_call";

} // namespace platform::db::sqlite
