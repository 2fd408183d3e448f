/*
 * Turns the tokens of one Oracle-style statement into SQLite text without changing the token list.
 * Each token has three strings: its rendering, a prefix and a suffix, which are joined at the end,
 * so token positions stay valid through all the steps. Two passes first turn chains of "||" and of
 * binary "+" and "-" into function calls, finding the operands by walking outward from each
 * operator. A single loop then handles parameters, division, names and functions, consulting the
 * catalog before the fixed list of renamed functions. An operator whose operands cannot be
 * delimited keeps its operator form.
 */
#include "platform/db/sqlite/statement_rewriter.h"

#include "platform/db/database_error.h"
#include "platform/db/sqlite/function_names.h"
#include "platform/db/sqlite/oracle_adapter.h"

#include <QSet>
#include <map>

namespace platform::db::sqlite {

using dialect::SqlToken;
using dialect::SqlTokens;
using Kind = SqlToken::Kind;

namespace tokens {

// The token at `from` is not examined, so a caller interested in token 0 must test it separately,
// as rewriteStatement does. Gives npos when nothing significant follows.
size_t nextSignificant(const SqlTokens& list, size_t from)
{
    for (size_t i = from + 1; i < list.size(); ++i)
        if (list[i].significant())
            return i;
    return npos;
}

size_t previousSignificant(const SqlTokens& list, size_t from)
{
    // The decrement inside the condition lets the unsigned index visit 0 and then stop without
    // wrapping; with `from` 0 the loop does not run.
    for (size_t i = from; i-- > 0;)
        if (list[i].significant())
            return i;
    return npos;
}

// Counts nesting of one kind only, parentheses or CASE/END, chosen by the token at `open`, which
// must itself be an opener. For "((a))" starting at the first parenthesis the depth goes 1, 2, 1,
// 0 and the last one is returned. An unclosed opener gives npos.
size_t matchingClose(const SqlTokens& list, size_t open)
{
    const bool paren = list[open].isSymbol("(");
    int depth = 0;
    for (size_t i = open; i < list.size(); ++i) {
        const SqlToken& t = list[i];
        if (paren ? t.isSymbol("(") : t.isWord("CASE"))
            ++depth;
        else if (paren ? t.isSymbol(")") : t.isWord("END"))
            if (--depth == 0)
                return i;
    }
    return npos;
}

size_t matchingOpen(const SqlTokens& list, size_t close)
{
    const bool paren = list[close].isSymbol(")");
    int depth = 0;
    // Starts one past `close` so that the first token counted is the closer itself, bringing the
    // depth to 1.
    for (size_t i = close + 1; i-- > 0;) {
        const SqlToken& t = list[i];
        if (paren ? t.isSymbol(")") : t.isWord("END"))
            ++depth;
        else if (paren ? t.isSymbol("(") : t.isWord("CASE"))
            if (--depth == 0)
                return i;
    }
    return npos;
}

// Looks at directly neighbouring tokens, so the parts and dots must touch. For a.b.c starting at 0
// the end moves to 2 and then 4; a name without a dot is its own end.
size_t chainEnd(const SqlTokens& list, size_t start)
{
    size_t end = start;
    while (end + 2 < list.size() && list[end + 1].isSymbol(".")
           && (list[end + 2].kind == Kind::Word || list[end + 2].kind == Kind::QuotedName))
        end += 2;
    return end;
}

QString chainName(const SqlTokens& list, size_t start, size_t end)
{
    QString name;
    // Steps by two to skip the dots, so `start` and `end` must both sit on name parts, as chainEnd
    // leaves them.
    for (size_t i = start; i <= end; i += 2) {
        if (!name.isEmpty())
            name += u'.';
        name += list[i].upper();
    }
    return name;
}

// Operand detection depends on this list: a word missing from it is taken for a name, so a
// parenthesis after it would look like a call and a "-" after it like a subtraction. Quoted names
// are not keywords, whatever they spell.
bool isKeyword(const SqlToken& token)
{
    static const QSet<QString> keywords = {
        "ALL", "AND", "ANY", "AS", "ASC", "BETWEEN", "BY", "CASE", "DESC", "DISTINCT", "ELSE", "END", "EXISTS",
        "FROM", "GROUP", "HAVING", "IN", "INTERSECT", "IS", "JOIN", "LIKE", "MINUS", "NOT", "ON", "OR", "ORDER",
        "OVER", "PARTITION", "SELECT", "SET", "SOME", "THEN", "UNION", "USING", "VALUES", "WHEN", "WHERE", "INTO",
        "RETURN", "PRIOR", "EXCEPT", "LEFT", "RIGHT", "INNER", "OUTER", "FULL", "CROSS", "NATURAL", "INSERT",
        "UPDATE", "DELETE", "WITH", "ESCAPE", "FOR", "LIMIT", "WINDOW", "START", "CONNECT", "ROWS", "RANGE"};
    return token.kind == Kind::Word && keywords.contains(token.upper());
}

} // namespace tokens

namespace {

using tokens::npos;

// The system's functions under this copy's own names.
std::map<QString, QString> localNames(std::map<QString, QString> names)
{
    for (auto& [oracle, standIn] : names)
        standIn = localFunctionName(standIn);
    return names;
}

// Oracle functions with a SQLite stand-in of another name.
const std::map<QString, QString>& renamedFunctions()
{
    // Built once, on first use. rewriteStatement looks here only for an undotted word followed by
    // "(", and only after the catalog has no function of that name.
    static const std::map<QString, QString> names = localNames({
        {"NVL", "IFNULL"},
        {"GREATEST", "MAX"},
        {"LEAST", "MIN"},
        {"DECODE", "quadrel_decode"},
        {"NVL2", "quadrel_nvl2"},
        {"TO_CHAR", "quadrel_to_char"},
        {"TO_DATE", "quadrel_to_date"},
        {"TO_NUMBER", "quadrel_to_number"},
        {"TRUNC", "quadrel_trunc"},
        {"UPPER", "quadrel_upper"},
        {"LOWER", "quadrel_lower"},
        {"LPAD", "quadrel_lpad"},
        {"RPAD", "quadrel_rpad"},
        {"MOD", "quadrel_mod"},
        {"ADD_MONTHS", "quadrel_add_months"},
        {"LAST_DAY", "quadrel_last_day"},
        {"CONCAT", "quadrel_concat"},
    });
    return names;
}

// Words after a table name that start the next clause rather than name an alias.
bool startsClause(const SqlToken& token)
{
    return token.kind != Kind::Word || tokens::isKeyword(token);
}

bool isAdditive(const SqlToken& token) { return token.isSymbol("+") || token.isSymbol("-"); }
bool isMultiplicative(const SqlToken& token) { return token.isSymbol("*") || token.isSymbol("/"); }

// A token that can end an operand, so that a "+" or "-" after it is binary.
bool endsOperand(const SqlToken& token)
{
    switch (token.kind) {
    case Kind::Number:
    case Kind::String:
    case Kind::Parameter:
    case Kind::QuotedName:
        return true;
    case Kind::Word:
        // END closes a CASE expression and so ends an operand, although it is a keyword. After any
        // other keyword a "-" is a sign, as in SELECT -1.
        return token.isWord("END") || !tokens::isKeyword(token);
    case Kind::Symbol:
        return token.isSymbol(")");
    default:
        return false;
    }
}

// Tells an operator from a sign by what stands before it: in "a - b" the minus follows a name and
// is binary, in "a * -b" it follows "*" and is a sign.
bool isBinaryAdditive(const SqlTokens& list, size_t at)
{
    if (!isAdditive(list[at]))
        return false;
    const size_t before = tokens::previousSignificant(list, at);
    return before != npos && endsOperand(list[before]);
}

// First token of the primary expression that ends at `last`: a name, a literal, a call (with its
// OVER clause), a parenthesised expression or a CASE.
size_t primaryStart(const SqlTokens& list, size_t last)
{
    const SqlToken& t = list[last];
    if (t.isSymbol(")")) {
        const size_t open = tokens::matchingOpen(list, last);
        if (open == npos)
            return npos;
        const size_t name = tokens::previousSignificant(list, open);
        if (name == npos)
            return open;
        // The parenthesis closed a window, so the expression really starts at the call before
        // OVER. Without a call there, the operand is unreadable and npos is returned.
        if (list[name].isWord("OVER")) {
            const size_t call = tokens::previousSignificant(list, name);
            return call != npos && list[call].isSymbol(")") ? primaryStart(list, call) : npos;
        }
        // A name before the parenthesis makes it a call, and the recursion goes on to the front of
        // a dotted name: from the ")" of p.f(1) to f and then p. After a keyword such as IN, the
        // parenthesis stands alone.
        if (list[name].kind == Kind::Word && !tokens::isKeyword(list[name]))
            return primaryStart(list, name);
        return open;
    }
    if (t.isWord("END"))
        return tokens::matchingOpen(list, last);
    if ((t.kind == Kind::Word && !tokens::isKeyword(t)) || t.kind == Kind::QuotedName) {
        size_t start = last;
        while (start >= 2 && list[start - 1].isSymbol(".")
               && (list[start - 2].kind == Kind::Word || list[start - 2].kind == Kind::QuotedName))
            start -= 2;
        return start;
    }
    if (t.kind == Kind::String || t.kind == Kind::Number || t.kind == Kind::Parameter)
        return last;
    return npos;
}

// Last token of the primary expression that starts at `first`.
size_t primaryEnd(const SqlTokens& list, size_t first)
{
    const SqlToken& t = list[first];
    if (t.isSymbol("(") || t.isWord("CASE"))
        return tokens::matchingClose(list, first);
    if ((t.kind == Kind::Word && !tokens::isKeyword(t)) || t.kind == Kind::QuotedName) {
        const size_t last = tokens::chainEnd(list, first);
        const size_t open = tokens::nextSignificant(list, last);
        // Without a following "(", the name itself is the whole operand. A quoted last part is not
        // treated as a call either.
        if (open == npos || !list[open].isSymbol("(") || list[last].kind != Kind::Word)
            return last;
        size_t close = tokens::matchingClose(list, open);
        const size_t over = close == npos ? npos : tokens::nextSignificant(list, close);
        if (over != npos && list[over].isWord("OVER")) {
            const size_t window = tokens::nextSignificant(list, over);
            // OVER must be followed by a parenthesised window; any other form gives npos, and the
            // operator being examined is then not rewritten.
            close = window != npos && list[window].isSymbol("(") ? tokens::matchingClose(list, window) : npos;
        }
        return close;
    }
    if (t.kind == Kind::String || t.kind == Kind::Number || t.kind == Kind::Parameter)
        return first;
    return npos;
}

size_t operandStart(const SqlTokens& list, size_t op)
{
    const size_t last = tokens::previousSignificant(list, op);
    return last == npos ? npos : primaryStart(list, last);
}

size_t operandEnd(const SqlTokens& list, size_t op)
{
    // Steps over at most one sign, so the right operand of "a || -b" ends at b. The sign stays
    // inside the argument because only the end position is reported.
    size_t first = tokens::nextSignificant(list, op);
    if (first != npos && isAdditive(list[first]))
        first = tokens::nextSignificant(list, first);  // a sign
    return first == npos ? npos : primaryEnd(list, first);
}

// Oracle's || ignores NULL operands; SQLite's gives NULL. Chains "a || b || c" become
// quadrel_concat(a, b, c): the markers say what to put before/after tokens and which "||" become ",".
void markConcatChains(const SqlTokens& list, std::vector<QString>& prefix, std::vector<QString>& suffix,
                      std::vector<QString>& render)
{
    // Token positions of the operator and of the outer ends of its two operands; `chain` is an
    // index into `chains`, -1 until one is assigned.
    struct Operator {
        size_t at, start, end;
        int chain;
    };
    std::vector<Operator> operators;
    std::map<size_t, size_t> byFollowingToken;  // token right after an operator's right operand -> operator
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i].isSymbol("||"))
            continue;
        const size_t start = operandStart(list, i);
        const size_t end = operandEnd(list, i);
        // An operator with an unreadable side is left out of every chain and stays "||".
        if (start == npos || end == npos)
            continue;
        operators.push_back({i, start, end, -1});
    }
    for (size_t k = 0; k < operators.size(); ++k) {
        // With tokens a, ||, b, ||, c at 0 to 4, the first operator ends at 2 and is followed by 4
        // - 1 = 3, the position of the second operator, so the second joins the first one's chain.
        // Operators inside parentheses are followed by ")" instead and form their own chain.
        const size_t after = tokens::nextSignificant(list, operators[k].end);
        if (after != npos)
            byFollowingToken[after] = k;
    }
    // Each operator joins the chain of the operator whose right operand it follows.
    std::vector<std::vector<size_t>> chains;
    for (size_t k = 0; k < operators.size(); ++k) {
        const auto before = byFollowingToken.find(operators[k].at);
        // The left operand of this operator is the right operand of the earlier one.
        if (before != byFollowingToken.end() && operators[before->second].chain >= 0
            && operators[before->second].end == tokens::previousSignificant(list, operators[k].at)) {
            operators[k].chain = operators[before->second].chain;
        } else {
            operators[k].chain = int(chains.size());
            chains.emplace_back();
        }
        chains[operators[k].chain].push_back(k);
    }
    for (const auto& chain : chains) {
        // One call spans the whole chain, opened before its first operand and closed after its
        // last, with a comma for each operator between. Nested calls are avoided because the
        // function takes all the operands at once.
        prefix[operators[chain.front()].start] += localFunctionName(QStringLiteral("quadrel_concat")) + u'(';
        suffix[operators[chain.back()].end].prepend(u')');
        for (size_t k : chain)
            render[operators[k].at] = QStringLiteral(",");
    }
}

// The term left of the additive operator at `op`: primaries joined by "*" and "/", with their signs.
size_t termStart(const SqlTokens& list, size_t op)
{
    // The caller passes a binary operator, so a significant token before it is certain to exist.
    size_t last = tokens::previousSignificant(list, op);
    while (true) {
        size_t start = primaryStart(list, last);
        if (start == npos)
            return npos;
        size_t before = tokens::previousSignificant(list, start);
        // Takes in the signs before the primary but stops at a binary operator. For "x * -y + z"
        // the walk goes from y to its sign, then over "*" to x, which starts the term.
        while (before != npos && isAdditive(list[before]) && !isBinaryAdditive(list, before)) {
            start = before;  // a sign
            before = tokens::previousSignificant(list, start);
        }
        if (before == npos || !isMultiplicative(list[before]))
            return start;
        last = tokens::previousSignificant(list, before);
        if (last == npos)
            return npos;
    }
}

// The term right of the additive operator at `op`.
size_t termEnd(const SqlTokens& list, size_t op)
{
    size_t first = op;
    while (true) {
        // Moves at least one token on, from the operator or from a "*" or "/", and then past any
        // number of signs. For "a + -b * c" the term ends at c.
        do
            first = tokens::nextSignificant(list, first);
        while (first != npos && isAdditive(list[first]));  // signs
        if (first == npos)
            return npos;
        const size_t end = primaryEnd(list, first);
        if (end == npos)
            return npos;
        const size_t after = tokens::nextSignificant(list, end);
        if (after == npos || !isMultiplicative(list[after]))
            return end;
        first = after;
    }
}

// Oracle's "+" and "-" also move dates by days and give the days between dates, which SQLite's
// cannot: each chain "a + b - c" becomes quadrel_subtract(quadrel_add(a, b), c). A chain that
// touches "||" (same precedence, rare) is left to SQLite.
void markArithmeticChains(const SqlTokens& list, std::vector<QString>& prefix, std::vector<QString>& suffix,
                          std::vector<QString>& render)
{
    // Marks operators already collected into a chain, so that the second operator of "a + b - c"
    // does not start a chain of its own. Operators within parentheses or arguments are not marked
    // by the outer chain and are handled when the scan reaches them.
    std::vector<bool> seen(list.size(), false);
    for (size_t i = 0; i < list.size(); ++i) {
        if (seen[i] || !isBinaryAdditive(list, i))
            continue;
        const size_t start = termStart(list, i);
        std::vector<size_t> operators;
        std::vector<size_t> ends;
        bool complete = start != npos;
        for (size_t op = i; complete;) {
            operators.push_back(op);
            seen[op] = true;
            const size_t end = termEnd(list, op);
            // Stopping at a whole term keeps precedence: in "a + b * c" the right argument is all
            // of b * c.
            if (end == npos) {
                complete = false;
                break;
            }
            ends.push_back(end);
            const size_t next = tokens::nextSignificant(list, end);
            if (next == npos || !isBinaryAdditive(list, next))
                break;
            op = next;
        }
        if (!complete)
            continue;
        const size_t before = tokens::previousSignificant(list, start);
        const size_t after = tokens::nextSignificant(list, ends.back());
        // Wrapping only the arithmetic part would regroup the operands around a neighbouring "||".
        if ((before != npos && list[before].isSymbol("||")) || (after != npos && list[after].isSymbol("||")))
            continue;
        QString calls;
        // The calls are written from last operator to first, since the leftmost operation must be
        // innermost. "a + b - c" gets "quadrel_subtract(quadrel_add(" before a, a comma for each
        // operator, and ")" after b and after c.
        for (size_t k = operators.size(); k-- > 0;)
            calls += localFunctionName(list[operators[k]].isSymbol("+") ? QStringLiteral("quadrel_add") : QStringLiteral("quadrel_subtract")) + u'(';
        prefix[start].prepend(calls);
        for (size_t k = 0; k < operators.size(); ++k) {
            render[operators[k]] = QStringLiteral(",");
            suffix[ends[k]] += u')';
        }
    }
}

// Only appends, so names from an earlier call with the same list keep their places. The order is
// that of first appearance.
void addParameter(QStringList& parameters, const QString& name)
{
    if (!parameters.contains(name))
        parameters.append(name);
}

} // namespace

QString rewriteStatement(const SqlTokens& list, const DialectCatalog& catalog, QStringList& parameters)
{
    const size_t n = list.size();
    std::vector<QString> render(n), prefix(n), suffix(n);
    for (size_t i = 0; i < n; ++i)
        render[i] = list[i].text;
    // Both passes must see the original tokens, and their commas survive the loop below, which
    // does not write the renderings of "||", "+" or "-".
    markConcatChains(list, prefix, suffix, render);
    markArithmeticChains(list, prefix, suffix, render);

    // The first significant token, past leading blanks or comments; only there is DELETE taken as
    // the statement's verb.
    const size_t first = list.empty() ? npos : (list[0].significant() ? 0 : tokens::nextSignificant(list, 0));
    for (size_t i = 0; i < n; ++i) {
        const SqlToken& t = list[i];
        if (t.kind == Kind::Parameter) {
            // Lower case makes :Empresa and :EMPRESA one parameter with one value.
            const QString name = t.text.toLower();
            render[i] = u':' + name;
            addParameter(parameters, name);
            continue;
        }
        if (t.kind == Kind::String && t.text == QLatin1String("''")) {
            render[i] = QStringLiteral("NULL");  // the empty string is NULL in the system's dialect
            continue;
        }
        if (t.isSymbol("/")) {
            // Oracle divides integers without truncating (7 / 2 is 3.5) and refuses a zero divisor.
            render[i] = QStringLiteral("* 1.0 /");
            size_t divisor = tokens::nextSignificant(list, i);
            // Signs are skipped only to find the end of the divisor; the call opens before them,
            // so "a / -b" becomes "a * 1.0 / quadrel_divisor(-b)".
            while (divisor != npos && isAdditive(list[divisor]))
                divisor = tokens::nextSignificant(list, divisor);
            const size_t end = divisor == npos ? npos : primaryEnd(list, divisor);
            if (end != npos) {
                prefix[tokens::nextSignificant(list, i)] += localFunctionName(QStringLiteral("quadrel_divisor")) + u'(';
                suffix[end] += u')';
            }
            continue;
        }
        if (t.isSymbol("(")) {
            const size_t plus = tokens::nextSignificant(list, i);
            const size_t close = plus == npos ? npos : tokens::nextSignificant(list, plus);
            // Only a lone "+" between the parentheses matches, as in b.id(+); an expression such
            // as (+1) passes.
            if (close != npos && list[plus].isSymbol("+") && list[close].isSymbol(")"))
                throw DatabaseError(QStringLiteral("outer joins written with (+) are not supported; use LEFT JOIN"));
            continue;
        }
        if (t.kind != Kind::Word)
            continue;
        // A name that opens with a quoted part also gets here, at its next word, and stays as
        // written.
        const size_t previous = tokens::previousSignificant(list, i);
        if (previous != npos && list[previous].isSymbol("."))
            continue;  // inside a chain already handled
        const size_t last = tokens::chainEnd(list, i);
        const size_t after = tokens::nextSignificant(list, last);
        const bool called = after != npos && list[after].isSymbol("(");
        const QString name = tokens::chainName(list, i, last);
        const size_t parts = (last - i) / 2 + 1;

        // A dotted name may call a function without parentheses, but a bare word without them
        // could be a column, so it is left alone. The call passes the upper-case name as its first
        // argument: F(1, 2) gives ('F', 1, 2) and P.F gives ('P.F').
        if (const Routine* routine = catalog.routine(name); routine && routine->function && (parts > 1 || called)) {
            for (size_t k = i + 1; k <= last; ++k)
                render[k].clear();
            render[i] = QStringLiteral("%1('%2'").arg(localFunctionName(QLatin1String(kCallFunction)), name);
            if (called) {
                const size_t close = tokens::matchingClose(list, after);
                if (close == npos)
                    throw DatabaseError(QStringLiteral("missing right parenthesis after %1").arg(name));
                // The opening parenthesis is already part of the text before it, so the original
                // becomes a separator, or nothing for an empty list. The original closing one ends
                // the call.
                render[after] = tokens::nextSignificant(list, after) == close ? QString() : QStringLiteral(", ");
            } else {
                render[last] += u')';
            }
            // Skips just the name, so that the loop still rewrites the arguments.
            i = last;
            continue;
        }
        if (parts >= 2 && parts <= 3) {
            const QString table = tokens::chainName(list, i, i + 2);
            const auto session = catalog.sessionTables.constFind(table);
            if (session != catalog.sessionTables.constEnd()) {
                for (size_t k = i + 1; k <= last; ++k)
                    render[k].clear();
                // With v as the mapped name, S.T becomes temp.v and S.T.C becomes v.C. Two-part
                // names that are really alias.column miss the lookup and fall through.
                render[i] = parts == 2 ? QStringLiteral("temp.") + session.value()
                                       : session.value() + u'.' + list[last].text;
                i = last;
                continue;
            }
        }
        if (parts > 1) {
            i = last;
            continue;
        }

        const QString word = t.upper();
        // Oracle lets DELETE omit FROM but SQLite requires it: DELETE t becomes DELETE FROM t.
        if (i == first && word == QLatin1String("DELETE") && !(after != npos && list[after].isWord("FROM"))) {
            render[i] = t.text + QStringLiteral(" FROM");
        } else if (word == QLatin1String("DUAL") && previous != npos
                   && (list[previous].isWord("FROM") || list[previous].isSymbol(",") || list[previous].isWord("JOIN"))) {
            // A subquery replaces the table, so it is named DUAL unless the statement gives an
            // alias: "dual d" keeps d. AS counts as a keyword and needs the separate test below.
            const bool aliased = after != npos && !startsClause(list[after]);
            const bool namedAs = after != npos && list[after].isWord("AS");
            render[i] = QStringLiteral("(SELECT 'X' AS DUMMY)") + (aliased || namedAs ? QString() : QStringLiteral(" AS DUAL"));
        } else if ((word == QLatin1String("SYSDATE") || word == QLatin1String("SYSTIMESTAMP")) && !called) {
            // Oracle writes these without parentheses, while a SQLite function call needs them.
            render[i] = localFunctionName(QStringLiteral("quadrel_sysdate")) + QStringLiteral("()");
        } else if (word == QLatin1String("USER") && !called && !(previous != npos && list[previous].isWord("AS"))) {
            render[i] = localFunctionName(QStringLiteral("quadrel_user")) + QStringLiteral("()");
        } else if (word == QLatin1String("MINUS")) {
            render[i] = QStringLiteral("EXCEPT");
        } else if (called) {
            // Being followed by "(" separates a function from a column of the same name, which
            // must keep its name.
            const auto renamed = renamedFunctions().find(word);
            if (renamed != renamedFunctions().end())
                render[i] = renamed->second;
        }
    }

    // Tokens no step touched, blanks included, come out with their original text.
    QString out;
    for (size_t i = 0; i < n; ++i)
        out += prefix[i] + render[i] + suffix[i];
    return out;
}

} // namespace platform::db::sqlite
