/*
 * Turns a statement or routine body in the system's dialect into an AdaptedProgram, a list of
 * steps in the order they were written. build() tokenizes the text, splitStatements() cuts it at
 * semicolons, and ProgramBuilder classifies each piece, for instance as transaction control, a
 * procedure call or SQL to rewrite. Nested blocks go back through the builder and add to the same
 * list. Text that cannot be adapted is refused with a DatabaseError. OracleAdapter keeps finished
 * programs, which hold for one catalog only, so setCatalog() drops them.
 */
#include "platform/db/sqlite/oracle_adapter.h"

#include "platform/db/database_error.h"
#include "platform/db/sqlite/statement_rewriter.h"

namespace platform::db::sqlite {

using dialect::SqlToken;
using dialect::SqlTokens;
using Kind = SqlToken::Kind;
using tokens::npos;

namespace {

// Limits the number of cached statements, not their size.
constexpr int kCacheLimit = 1024;

SqlTokens slice(const SqlTokens& list, size_t begin, size_t end)
{
    return SqlTokens(list.begin() + qsizetype(begin), list.begin() + qsizetype(end));
}

bool hasSignificant(const SqlTokens& list)
{
    for (const SqlToken& t : list)
        if (t.significant())
            return true;
    return false;
}

// Splits at ";" outside parentheses and outside nested BEGIN/CASE ... END.
std::vector<SqlTokens> splitStatements(const SqlTokens& list)
{
    // For "a; BEGIN b; c; END; d" the result is three statements: the semicolons within the block
    // are passed over because blocks is 1 there.
    std::vector<SqlTokens> statements;
    int parens = 0;
    int blocks = 0;
    size_t start = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const SqlToken& t = list[i];
        if (t.isSymbol("("))
            ++parens;
        else if (t.isSymbol(")"))
            --parens;
        else if (t.isWord("BEGIN") || t.isWord("CASE"))
            ++blocks;
        else if (t.isWord("END"))
            --blocks;
        else if (t.isSymbol(";") && parens == 0 && blocks == 0) {
            SqlTokens statement = slice(list, start, i);
            // Pieces without a significant token are dropped, so "a;;b" gives two statements.
            // addStatement() relies on this when it takes the first significant token.
            if (hasSignificant(statement))
                statements.push_back(std::move(statement));
            start = i + 1;
        }
    }
    // The last statement needs no semicolon. Text with an unclosed parenthesis also ends up here
    // in one piece.
    SqlTokens rest = slice(list, start, list.size());
    if (hasSignificant(rest))
        statements.push_back(std::move(rest));
    return statements;
}

std::vector<size_t> significantIndexes(const SqlTokens& list)
{
    std::vector<size_t> indexes;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].significant())
            indexes.push_back(i);
    return indexes;
}

QString unquoted(const SqlToken& token)
{
    // Drops one character at each end, so the five characters 'abc' in quotes become abc.
    if (token.kind == Kind::QuotedName || token.kind == Kind::String)
        return token.text.mid(1, token.text.size() - 2);
    return token.text;
}

// Reads statements of the system's dialect into program steps.
class ProgramBuilder {
public:
    ProgramBuilder(const DialectCatalog& catalog, AdaptedProgram& program) : catalog_(catalog), program_(program) {}

    void addBlock(const SqlTokens& list)
    {
        const auto sig = significantIndexes(list);
        if (sig.empty() || !list[sig.front()].isWord("BEGIN"))
            throw DatabaseError(QStringLiteral("a block must start with BEGIN"));
        // The block ends with END, optionally followed by its name and ";".
        size_t k = sig.size();
        // k counts the significant tokens still in play. For "BEGIN a; END NAME;" it goes from 6
        // to 5 at the semicolon and to 4 at the name, so that sig[k - 1] is the END.
        while (k > 0 && list[sig[k - 1]].isSymbol(";"))
            --k;
        if (k >= 2 && !list[sig[k - 1]].isWord("END") && list[sig[k - 2]].isWord("END"))
            --k;
        // At least two tokens are needed, since BEGIN and END must be different ones.
        if (k < 2 || !list[sig[k - 1]].isWord("END"))
            throw DatabaseError(QStringLiteral("the block has no END"));
        // Only what lies between BEGIN and the closing END is passed on; the optional name is not
        // compared with anything.
        addStatements(slice(list, sig.front() + 1, sig[k - 1]));
    }

    void addStatements(const SqlTokens& list)
    {
        for (const SqlTokens& statement : splitStatements(list))
            addStatement(statement, true);
    }

    // The list must hold a significant token. callsAllowed is true inside blocks and procedure
    // bodies; for a lone statement it is false, and a bare name is then rewritten as SQL.
    void addStatement(const SqlTokens& list, bool callsAllowed)
    {
        const auto sig = significantIndexes(list);
        const SqlToken& first = list[sig.front()];
        ProgramStep step;
        if (first.isWord("BEGIN")) {
            // A nested block gets no step of its own: its statements join the same program at this
            // point.
            addBlock(list);
            return;
        }
        if (first.isWord("DECLARE"))
            throw DatabaseError(QStringLiteral("blocks with declarations are not supported"));
        if (first.isWord("COMMIT")) {
            step.kind = ProgramStep::Kind::Commit;
        } else if (first.isWord("ROLLBACK")) {
            step.kind = ProgramStep::Kind::Rollback;
        } else if (first.isWord("NULL") && sig.size() == 1) {
            step.kind = ProgramStep::Kind::Nothing;
        } else if (first.isWord("SET") && sig.size() >= 3 && list[sig[1]].isWord("ROLE")) {
            step.kind = ProgramStep::Kind::SetRole;
            step.role = unquoted(list[sig[2]]).toUpper();
            // In SET ROLE r IDENTIFIED BY p the password is the sixth significant token, index 5.
            // Without that clause the secret stays unset.
            if (sig.size() >= 6 && list[sig[3]].isWord("IDENTIFIED") && list[sig[4]].isWord("BY"))
                step.secret = unquoted(list[sig[5]]);
        } else if (callsAllowed && isCall(list, sig)) {
            step = callStep(list, sig);
        } else {
            step.kind = ProgramStep::Kind::Sql;
            // The steps of a program share one parameterNames list, which is passed to each
            // rewrite.
            step.sql = rewriteStatement(list, catalog_, program_.parameterNames);
        }
        program_.steps.push_back(std::move(step));
    }

private:
    // name[.name...] [ ( arguments ) ] and nothing else.
    bool isCall(const SqlTokens& list, const std::vector<size_t>& sig) const
    {
        const size_t start = sig.front();
        if (list[start].kind != Kind::Word || tokens::isKeyword(list[start]))
            return false;
        // These words start an SQL statement, so one of them followed by a parenthesis must not
        // pass for a procedure name.
        static const char* const statements[] = {"SELECT", "INSERT", "UPDATE", "DELETE", "MERGE", "WITH",
                                                 "CREATE", "DROP", "ALTER", "REPLACE", "PRAGMA", "VACUUM"};
        for (const char* word : statements)
            if (list[start].isWord(word))
                return false;
        const size_t last = tokens::chainEnd(list, start);
        const size_t after = tokens::nextSignificant(list, last);
        // A name with nothing after it is a call without arguments.
        if (after == npos)
            return true;
        if (!list[after].isSymbol("("))
            return false;
        const size_t close = tokens::matchingClose(list, after);
        // The closing parenthesis must be the last significant token: "P(1)" is a call, "P(1) + 2"
        // is not.
        return close != npos && tokens::nextSignificant(list, close) == npos;
    }

    ProgramStep callStep(const SqlTokens& list, const std::vector<size_t>& sig)
    {
        // Call this only after isCall() has accepted the list, since the form of the call is not
        // checked again here.
        const size_t start = sig.front();
        const size_t last = tokens::chainEnd(list, start);
        ProgramStep step;
        step.kind = ProgramStep::Kind::Call;
        step.routine = tokens::chainName(list, start, last);
        const Routine* routine = catalog_.routine(step.routine);
        if (!routine)
            throw DatabaseError(QStringLiteral("procedure %1 is not declared").arg(step.routine));
        if (routine->function)
            throw DatabaseError(QStringLiteral("%1 is a function and cannot be called as a procedure").arg(step.routine));

        const size_t open = tokens::nextSignificant(list, last);
        QStringList arguments;
        if (open != npos) {
            // Needs no test for npos, because isCall() has already found this closing parenthesis.
            const size_t close = tokens::matchingClose(list, open);
            int depth = 0;
            size_t argumentStart = open + 1;
            // The loop includes the closing parenthesis, which ends the last argument. In "P(a,
            // f(b, c))" depth is 1 at the second comma, so the arguments are "a" and "f(b, c)".
            for (size_t i = open + 1; i <= close; ++i) {
                const SqlToken& t = list[i];
                if (t.isSymbol("(") || t.isWord("CASE"))
                    ++depth;
                else if ((t.isSymbol(")") || t.isWord("END")) && i != close)
                    --depth;
                if ((t.isSymbol(",") && depth == 0) || i == close) {
                    const SqlTokens argument = slice(list, argumentStart, i);
                    // An empty piece is accepted only for "P()", where nothing came before it;
                    // "P(1,)" and "P(,1)" are refused.
                    if (hasSignificant(argument))
                        arguments.append(rewriteStatement(argument, catalog_, program_.parameterNames));
                    else if (!(i == close && arguments.isEmpty()))
                        throw DatabaseError(QStringLiteral("missing argument in the call of %1").arg(step.routine));
                    argumentStart = i + 1;
                }
            }
        }
        // Each declared parameter needs an argument, as a Routine holds no default values.
        if (arguments.size() != routine->params.size())
            throw DatabaseError(QStringLiteral("wrong number or types of arguments in call to %1 (%2 given, %3 expected)")
                                    .arg(step.routine)
                                    .arg(arguments.size())
                                    .arg(routine->params.size()));
        step.argumentCount = int(arguments.size());
        // The arguments become the columns of one SELECT in call order, so "P(1, 2)" yields
        // "SELECT 1, 2". A call without arguments leaves sql as it was.
        if (!arguments.isEmpty())
            step.sql = QStringLiteral("SELECT ") + arguments.join(QStringLiteral(", "));
        return step;
    }

    const DialectCatalog& catalog_;
    AdaptedProgram& program_;
};

std::shared_ptr<const AdaptedProgram> build(const QString& text, const DialectCatalog& catalog, bool routineBody)
{
    auto program = std::make_shared<AdaptedProgram>();
    const SqlTokens list = dialect::tokenize(text);
    const auto sig = significantIndexes(list);
    ProgramBuilder builder(catalog, *program);
    if (sig.empty()) {
        // A routine body may be empty and gives a block without steps, whereas an empty statement
        // is an error.
        if (!routineBody)
            throw DatabaseError(QStringLiteral("empty statement"), text);
        program->block = true;
        return program;
    }
    try {
        if (list[sig.front()].isWord("BEGIN") || list[sig.front()].isWord("DECLARE")) {
            program->block = true;
            if (list[sig.front()].isWord("DECLARE"))
                throw DatabaseError(QStringLiteral("blocks with declarations are not supported"));
            builder.addBlock(list);
        } else if (routineBody) {
            // A procedure body may leave out BEGIN and END; it still counts as a block, and calls
            // are allowed in it.
            program->block = true;
            builder.addStatements(list);
        } else {
            const auto statements = splitStatements(list);
            // "select 1;" passes because nothing follows the semicolon; "select 1; select 2" gives
            // two pieces and is refused, as is a lone semicolon, which gives none.
            if (statements.size() != 1)
                throw DatabaseError(QStringLiteral("one statement at a time: use a BEGIN ... END block for several"));
            builder.addStatement(statements.front(), false);
        }
    } catch (const DatabaseError& error) {
        // The builder throws without knowing the whole text, so it is added here while message and
        // code are kept.
        throw DatabaseError(error.message(), text, error.code());
    }
    return program;
}

} // namespace

OracleAdapter::OracleAdapter(std::shared_ptr<const DialectCatalog> catalog) : catalog_(std::move(catalog)) {}

void OracleAdapter::setCatalog(std::shared_ptr<const DialectCatalog> catalog)
{
    // The cached programs were rewritten against the old catalog, so both caches and the
    // last-statement shortcut must go with it.
    catalog_ = std::move(catalog);
    statements_.clear();
    routines_.clear();
    lastStatement_.clear();
    lastProgram_.reset();
}

std::shared_ptr<const AdaptedProgram> OracleAdapter::adapt(const QString& statement)
{
    // A loop runs one statement over and over: comparing with the last one costs less than hashing.
    if (lastProgram_ && statement == lastStatement_)
        return lastProgram_;
    std::shared_ptr<const AdaptedProgram> program;
    if (const auto found = statements_.constFind(statement); found != statements_.constEnd()) {
        program = found.value();
    } else {
        // A refused text throws here before it is stored, so it is built again at the next
        // attempt.
        program = build(statement, *catalog_, false);
        // A full cache is emptied as a whole: the 1025th distinct statement starts it afresh.
        // Programs already handed out live on through their shared pointers.
        if (statements_.size() >= kCacheLimit)
            statements_.clear();
        statements_.insert(statement, program);
    }
    lastStatement_ = statement;
    lastProgram_ = program;
    return program;
}

std::shared_ptr<const AdaptedProgram> OracleAdapter::adaptRoutine(const Routine& routine)
{
    // Only the name is compared, so a changed body under the same name is not noticed until
    // setCatalog() empties the cache.
    if (const auto found = routines_.constFind(routine.name); found != routines_.constEnd())
        return found.value();
    // A function body is built like a lone statement, without procedure calls; only a procedure
    // gets the routine-body treatment.
    auto program = build(routine.body, *catalog_, !routine.function);
    if (routine.function && !program->singleSql())
        throw DatabaseError(QStringLiteral("function %1 must be one SELECT statement").arg(routine.name), routine.body);
    // Stored after the check above, so a refused function never enters the cache.
    routines_.insert(routine.name, program);
    return program;
}

} // namespace platform::db::sqlite
