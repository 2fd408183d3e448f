/*
 * Executes adapted programs step by step. SQL steps are bound by parameter name and stepped to
 * their end, while a call step evaluates its arguments, adapts the routine's body and hands it
 * back to runProgram, so nested calls recurse. The steps of one program share the values passed
 * in, but a called procedure sees just its own arguments. Failures travel as exceptions, and a
 * savepoint around a block of several steps undoes its work on the way out.
 */
#include "platform/db/sqlite/program_runner.h"

#include "platform/db/database_error.h"
#include "platform/db/sqlite/sqlite_value.h"

#include <QCryptographicHash>

namespace platform::db::sqlite {
namespace {

// Rows are stepped over and dropped. The error text is copied before the reset because it belongs
// to the connection, where later SQLite calls may overwrite it.
void runToEnd(SqliteSession& session, sqlite3_stmt* statement, const QString& shownStatement)
{
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(session.db()));
        sqlite3_reset(statement);
        throw DatabaseError(message, shownStatement, rc);
    }
}

void runSql(SqliteSession& session, const QString& sql, const BoundValues& values, const QString& shownStatement)
{
    // A block run once per line of an import prepares its steps once.
    StatementHandle statement = session.cached(sql);
    bindAll(statement.get(), values, shownStatement);
    runToEnd(session, statement.get(), shownStatement);
}

// COMMIT or ROLLBACK without an open transaction is an error in SQLite, so the command is sent
// only while autocommit is off. An open savepoint turns autocommit off as well.
void endTransaction(SqliteSession& session, const char* command)
{
    // Outside a transaction every statement is already committed on its own.
    if (!sqlite3_get_autocommit(session.db()))
        exec(session.db(), QString::fromLatin1(command));
}

// Roles live in main.quadrel_roles(name, password_sha256) when the database keeps any;
// without that table every role is accepted. The password is only ever compared as a hash.
void setRole(SqliteSession& session, const ProgramStep& step)
{
    sqlite3_stmt* lookup = nullptr;
    if (sqlite3_prepare_v2(session.db(), "SELECT password_sha256 FROM main.quadrel_roles WHERE upper(name) = ?", -1, &lookup, nullptr) != SQLITE_OK) {
        sqlite3_finalize(lookup);
        return;  // no role catalog
    }
    const QByteArray role = step.role.toUtf8();
    // The query upper-cases the stored name only, so step.role must already be in upper case to
    // match.
    sqlite3_bind_text(lookup, 1, role.constData(), int(role.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(lookup);
    const QString expected = rc == SQLITE_ROW ? fromColumn(lookup, 0).toString().trimmed().toLower() : QString();
    sqlite3_finalize(lookup);
    // The result code is tested after the finalize, so this throw leaves no statement open.
    if (rc != SQLITE_ROW)
        throw DatabaseError(QStringLiteral("role '%1' does not exist").arg(step.role));
    // toHex writes lower-case digits, which is why the stored hash was lowered before the
    // comparison.
    const QString given = QString::fromLatin1(QCryptographicHash::hash(step.secret.toUtf8(), QCryptographicHash::Sha256).toHex());
    if (given != expected)
        throw DatabaseError(QStringLiteral("missing or invalid password for role '%1'").arg(step.role));
}

// The arguments are evaluated with the caller's values and stored under the callee's parameter
// names. For parameters A and B, a step "SELECT :x, 5" yields a = the caller's x and b = 5.
void callProcedure(SqliteSession& session, const ProgramStep& step, const BoundValues& values, const QString& shownStatement)
{
    const Routine* routine = session.catalog().routine(step.routine);
    if (!routine)
        throw DatabaseError(QStringLiteral("procedure %1 is not declared").arg(step.routine), shownStatement);
    BoundValues arguments;
    if (step.argumentCount > 0) {
        sqlite3_stmt* statement = session.prepare(step.sql, shownStatement);
        try {
            bindAll(statement, values, shownStatement);
            const int rc = sqlite3_step(statement);
            // A SELECT of plain expressions gives one row, so any other result is a failure.
            if (rc != SQLITE_ROW)
                throwError(session.db(), shownStatement, rc);
            for (int i = 0; i < step.argumentCount; ++i)
                arguments.insert(routine->params.value(i).toLower(), fromColumn(statement, i));
        } catch (...) {
            sqlite3_finalize(statement);
            throw;
        }
        sqlite3_finalize(statement);
    }
    // This shared pointer keeps the adapted body alive for the whole run.
    const auto body = session.adapter().adaptRoutine(*routine);
    // It stands before the try, so a throw from enterCall is not answered by leaveCall; after it,
    // each way out calls leaveCall once.
    session.enterCall();
    try {
        runProgram(session, *body, arguments, routine->body);
    } catch (...) {
        session.leaveCall();
        throw;
    }
    session.leaveCall();
}

void runStep(SqliteSession& session, const ProgramStep& step, const BoundValues& values, const QString& shownStatement)
{
    switch (step.kind) {
    case ProgramStep::Kind::Sql:
        runSql(session, step.sql, values, shownStatement);
        break;
    case ProgramStep::Kind::Call:
        callProcedure(session, step, values, shownStatement);
        break;
    case ProgramStep::Kind::Commit:
        endTransaction(session, "COMMIT");
        break;
    case ProgramStep::Kind::Rollback:
        endTransaction(session, "ROLLBACK");
        break;
    case ProgramStep::Kind::SetRole:
        setRole(session, step);
        break;
    case ProgramStep::Kind::Nothing:
        break;
    }
}

// Looks at the program's own steps only; a COMMIT inside a called procedure goes unnoticed here,
// and runProgram allows for that.
bool endsTransactions(const AdaptedProgram& program)
{
    for (const ProgramStep& step : program.steps)
        if (step.kind == ProgramStep::Kind::Commit || step.kind == ProgramStep::Kind::Rollback)
            return true;
    return false;
}

} // namespace

void bindAll(sqlite3_stmt* statement, const BoundValues& values, const QString& shownStatement)
{
    const int count = sqlite3_bind_parameter_count(statement);
    for (int i = 1; i <= count; ++i) {
        const char* rawName = sqlite3_bind_parameter_name(statement, i);
        // The prefix character is dropped, so ":Id" looks up "id"; a nameless "?" uses its
        // position, so the second one looks up "2". Values that the statement does not mention are
        // ignored, which lets the steps of a block use different ones.
        const QString name = rawName ? QString::fromUtf8(rawName + 1).toLower() : QString::number(i);
        const auto found = values.constFind(name);
        if (found == values.constEnd())
            throw DatabaseError(QStringLiteral("no value for parameter '%1'").arg(name), shownStatement);
        bindValue(statement, i, found.value());
    }
}

void runProgram(SqliteSession& session, const AdaptedProgram& program, const BoundValues& values, const QString& shownStatement)
{
    // A single SQL statement needs no savepoint because SQLite undoes a failed one itself. A block
    // with its own COMMIT gets none, as that would end the savepoint midway.
    const bool atomic = program.block && program.steps.size() > 1 && !endsTransactions(program);
    if (!atomic) {
        for (const ProgramStep& step : program.steps)
            runStep(session, step, values, shownStatement);
        return;
    }
    // Nested blocks reuse this name; SQLite resolves it to the innermost savepoint, so an inner
    // block undoes only its own work.
    exec(session.db(), QStringLiteral("SAVEPOINT quadrel_block"));
    try {
        for (const ProgramStep& step : program.steps)
            runStep(session, step, values, shownStatement);
    } catch (...) {
        // A nested COMMIT may have ended the savepoint already; then there is nothing to undo.
        sqlite3_exec(session.db(), "ROLLBACK TO quadrel_block", nullptr, nullptr, nullptr);
        // ROLLBACK TO undoes the changes but leaves the savepoint open, so it must also be
        // released.
        sqlite3_exec(session.db(), "RELEASE quadrel_block", nullptr, nullptr, nullptr);
        throw;
    }
    sqlite3_exec(session.db(), "RELEASE quadrel_block", nullptr, nullptr, nullptr);
}

} // namespace platform::db::sqlite
