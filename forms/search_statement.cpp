/*
 * Builds and edits the text of search statements held as lines. wrapStatement puts the caller's
 * statement inside an outer query and adds the two anchors; applySearch and applyOrdering then
 * find those anchors again and replace what follows them. Column names go in as quoted
 * identifiers, and the typed value is returned for binding. reorderStatement stands apart: it
 * works on one free text and finds its clauses by keyword.
 */
#include "forms/search_statement.h"

#include "runtime/session_routines.h"

#include <stdexcept>

namespace quadrel::search {

// Doubling the inner quotes keeps the name a single identifier: a"b becomes "a""b".
QString quoteIdentifier(const QString& name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString lowerAZ(const QString& text)
{
    QString result = text;
    for (QChar& c : result)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() - 'A' + 'a');
    return result;
}

int lastLineContaining(const QStringList& lines, const QString& text)
{
    // Searching from the end finds the outer anchors even when the wrapped statement contains the
    // same text further up.
    for (int i = int(lines.size()) - 1; i >= 0; --i)
        if (lines.at(i).contains(text))
            return i;
    return -1;
}

QStringList wrapStatement(const QString& statement, const QString& orderField)
{
    // The caller's statement is one list entry however many line breaks it has, so the WHERE
    // anchor is at index 3 and the ORDER BY anchor at index 4.
    QStringList lines{QStringLiteral("SELECT * FROM ("), statement, QStringLiteral(")"), WhereAnchor,
                      OrderAnchor};
    if (!orderField.trimmed().isEmpty())
        lines << QStringLiteral("ORDER BY ") + quoteIdentifier(orderField.trimmed());
    return lines;
}

namespace {

// Blanks and control characters at both ends go, as a trim of typed text should.
QString trimTyped(const QString& text)
{
    int first = 0;
    int last = int(text.size()) - 1;
    while (first <= last && text.at(first).unicode() <= ' ')
        ++first;
    while (last >= first && text.at(last).unicode() <= ' ')
        --last;
    return text.mid(first, last - first + 1);
}

} // namespace

// For example, "Contendo" with " ana " gives LIKE :valor_pesquisa and the value %ana%, while ">="
// with "10" gives >= :valor_pesquisa and the value 10.
Predicate predicate(const QString& operador, const QString& valor)
{
    const QString value = trimTyped(valor);
    const QString param = QLatin1Char(':') + SearchValueParam;
    if (operador == QLatin1String("Contendo"))
        return {QStringLiteral("LIKE ") + param, QLatin1Char('%') + value + QLatin1Char('%')};
    if (operador == QLatin1String("Iniciado"))
        return {QStringLiteral("LIKE ") + param, value + QLatin1Char('%')};
    if (operador == QLatin1String("Finalizado"))
        return {QStringLiteral("LIKE ") + param, QLatin1Char('%') + value};
    static const QStringList comparisons{"=", "<", "<=", ">", ">=", "<>"};
    // The operator becomes part of the SQL text, so one outside the list is refused with an
    // exception.
    if (!comparisons.contains(operador))
        throw std::invalid_argument("Unknown search operator: " + operador.toStdString());
    return {operador + QLatin1Char(' ') + param, value};
}

QString applySearch(QStringList& lines, const QString& column, CaseMode mode,
                    const QString& operador, const QString& typed)
{
    const int where = std::max(0, lastLineContaining(lines, WhereAnchor));
    const int order = std::max(0, lastLineContaining(lines, OrderAnchor));
    if (order > where)
        lines.remove(where, order - where);

    QString expression = quoteIdentifier(column);
    QString value = typed;
    // Column and value are brought to the same case, so Upper and Lower ignore the case of the
    // letters A to Z in the typed value. Identical compares both as they are.
    switch (mode) {
    case CaseMode::Upper:
        value = UpperCaseAscii(typed);
        expression = QStringLiteral("Upper(") + expression + QLatin1Char(')');
        break;
    case CaseMode::Lower:
        value = lowerAZ(typed);
        expression = QStringLiteral("Lower(") + expression + QLatin1Char(')');
        break;
    case CaseMode::Identical:
        break;
    }
    const Predicate comparison = predicate(operador, value);
    lines.insert(where, WhereAnchor);
    lines.insert(where + 1, QStringLiteral("WHERE ") + expression + QLatin1Char(' ') + comparison.sql);
    return comparison.value;
}

void applyOrdering(QStringList& lines, const QString& field)
{
    // Everything from the anchor to the end is dropped and written anew; without an anchor the
    // ordering is simply appended.
    const int order = lastLineContaining(lines, OrderAnchor);
    if (order >= 0)
        lines.erase(lines.begin() + order, lines.end());
    lines << OrderAnchor << QStringLiteral("ORDER BY ") + quoteIdentifier(field);
}

void applyTitleOrdering(QStringList& lines, const QString& field)
{
    // Zero stands both for a missing anchor and for one on the first line. In either case the
    // lines stay and a WHERE anchor is added, so that a later applySearch finds its place.
    const int order = std::max(0, lastLineContaining(lines, OrderAnchor));
    if (order != 0)
        lines.erase(lines.begin() + order, lines.end());
    else
        lines << WhereAnchor;
    lines << OrderAnchor << QStringLiteral("ORDER BY ") + quoteIdentifier(field);
}

QString reorderStatement(const QString& statement, const QString& field)
{
    const QString text = statement.endsWith(QLatin1Char('\n')) ? statement : statement + QLatin1Char('\n');
    const QString lower = text.toLower();
    const auto withoutFinalBreak = [](QString part) {
        if (part.endsWith(QLatin1Char('\n')))
            part.chop(1);
        return part;
    };

    // The first occurrence of each keyword counts, in any letter case. The offsets 6 and 9 used
    // below are the keyword lengths, 5 and 8, plus the one character that separates them from what
    // follows.
    const qsizetype where = lower.indexOf(QLatin1String("where"));
    const qsizetype order = lower.indexOf(QLatin1String("order by"));
    QString condition;
    QString oldOrdering;
    QString head = text;
    if (where >= 0 && order >= 0 && order > where)
        condition = text.mid(where + 6, order - where - 6);
    else if (where >= 0)
        condition = withoutFinalBreak(text.mid(where + 6));
    if (order >= 0)
        oldOrdering = withoutFinalBreak(text.mid(order + 9));
    if (where >= 0)
        head = text.left(where);
    else if (order >= 0)
        head = text.left(order);

    QString result = head;
    if (!condition.trimmed().isEmpty())
        result += QStringLiteral(" where ") + condition.trimmed();

    const QString quoted = quoteIdentifier(field);
    const QString ascending = QStringLiteral(" ASC /* ORDER ASC */");
    // The comment is part of the match, so only an ordering written by this function toggles.
    // Ordering by nome gives ASC at first, DESC on the second call and ASC again on the third,
    // because the DESC text no longer matches.
    const QString direction = text.contains(QStringLiteral(" order by ") + quoted + ascending)
                                  ? QStringLiteral(" DESC /* ORDER DESC */")
                                  : ascending;
    // When the old ordering is just the quoted field, with no direction, the result has no ORDER
    // BY at all.
    if (oldOrdering != quoted)
        result += QStringLiteral(" order by ") + quoted + direction;
    return result;
}

} // namespace quadrel::search
