#pragma once

#include <QString>
#include <QStringList>

// Editing of the search dialogs' and consultation grids' statements. A statement
// is kept as lines; two anchor comment lines mark where the search condition and
// the ordering go. Typed values never enter the text: a search line names the
// parameter SearchValueParam and the caller binds the value to it.
namespace quadrel::search {

inline const QString WhereAnchor = QStringLiteral("/* Clausula WHERE */");
inline const QString OrderAnchor = QStringLiteral("/* Clausula ORDER BY */");
// Name of the parameter that carries the typed search value.
inline const QString SearchValueParam = QStringLiteral("valor_pesquisa");

// A column name as a quoted identifier: in double quotes, inner quotes doubled.
QString quoteIdentifier(const QString& name);

// Lower case for the letters A to Z only; accented letters stay as typed
// (the upper-case counterpart is UpperCaseAscii of the session routines).
QString lowerAZ(const QString& text);

// Index of the last line containing `text`, -1 when there is none.
int lastLineContaining(const QStringList& lines, const QString& text);

// The outer query over the caller's statement, with both anchors and an optional
// initial ordering (trimmed, quoted).
QStringList wrapStatement(const QString& statement, const QString& orderField = {});

// The comparison of a search: the SQL after the column expression, and the text
// value to bind to SearchValueParam.
struct Predicate {
    QString sql;
    QString value;
};

// "Contendo", "Iniciado", "Finalizado" compare with LIKE and wildcards; any other
// text is used as the comparison operator ("=", "<", "<=", ">", ">=", "<>").
// The value is trimmed of blanks and control characters first.
Predicate predicate(const QString& operador, const QString& valor);

// The case modes of a search.
enum class CaseMode { Upper, Lower, Identical };

// Replaces the previous search of a wrapped statement with a new one on `column`;
// an ordering after the ORDER BY anchor stays. Returns the value to bind.
QString applySearch(QStringList& lines, const QString& column, CaseMode mode,
                    const QString& operador, const QString& typed);

// Replaces the ordering of a wrapped statement with an ascending one on `field`;
// the search line stays.
void applyOrdering(QStringList& lines, const QString& field);

// The consultation grid's title click: orders by `field`, appending both anchors
// to a statement that has none (an ORDER BY anchor on the first line counts as none).
void applyTitleOrdering(QStringList& lines, const QString& field);

// The older dialog's re-ordering of a free statement by `field`: keeps the head and
// the "where" condition, toggles between ascending and descending on repeated clicks
// of the same column, and drops an ordering that is exactly the quoted field.
QString reorderStatement(const QString& statement, const QString& field);

} // namespace quadrel::search
