/*
 * Checks the functions that edit the text of a search statement, without a database. Most of them
 * work on a list of lines in which two comment lines serve as anchors: the condition stands after
 * the first, the ordering after the second. A search or an ordering replaces its own part and
 * leaves the rest alone, so edits can follow one another in any order. reorderStatement is
 * different: it takes a plain string and reads the current direction from a marker comment.
 */
#include "forms/search_statement.h"

#include <gtest/gtest.h>

using namespace quadrel::search;

namespace {

// Both anchors are SQL comments, so they can stay in a statement that is sent to the database.
const QString Where = QStringLiteral("/* Clausula WHERE */");
const QString Order = QStringLiteral("/* Clausula ORDER BY */");

TEST(SearchStatement, WrapsTheCallersStatementBetweenAnchors)
{
    EXPECT_EQ(wrapStatement("select a from t"),
              (QStringList{"SELECT * FROM (", "select a from t", ")", Where, Order}));
    // The ordering name is trimmed first and quoted afterwards; quoted with its blanks it would
    // name another column.
    EXPECT_EQ(wrapStatement("select a from t", "  NOME "),
              (QStringList{"SELECT * FROM (", "select a from t", ")", Where, Order, "ORDER BY \"NOME\""}));
}

TEST(SearchStatement, QuotesIdentifiersWithInnerQuotesDoubled)
{
    EXPECT_EQ(quoteIdentifier("NOME"), "\"NOME\"");
    EXPECT_EQ(quoteIdentifier("A\"B"), "\"A\"\"B\"");
    // The doubled quote keeps the whole text inside one identifier, so the part after it does not
    // become SQL.
    EXPECT_EQ(quoteIdentifier("x\" OR 1=1 --"), "\"x\"\" OR 1=1 --\"");
}

TEST(SearchStatement, PredicateBindsTheValueAndNeverSplicesIt)
{
    struct Case {
        const char* op;
        const char* typed;
        const char* sql;
        const char* value;
    };
    // Blanks and tabs around the typed text go before the wildcards are added, so " ab " gives
    // %ab%. An empty text gives %%, which LIKE matches with any text that is not null.
    const Case cases[] = {
        {"Contendo", " ab ", "LIKE :valor_pesquisa", "%ab%"},
        {"Iniciado", "ab\t", "LIKE :valor_pesquisa", "ab%"},
        {"Finalizado", "ab", "LIKE :valor_pesquisa", "%ab"},
        {"Contendo", "", "LIKE :valor_pesquisa", "%%"},
        {"=", "O'Brien", "= :valor_pesquisa", "O'Brien"},
        {"<>", "1", "<> :valor_pesquisa", "1"},
        {">=", "x", ">= :valor_pesquisa", "x"},
    };
    for (const Case& c : cases) {
        const Predicate p = predicate(c.op, c.typed);
        EXPECT_EQ(p.sql, c.sql) << c.op;
        EXPECT_EQ(p.value, c.value) << c.op << " " << c.typed;
    }
    // The operator becomes part of the SQL text, unlike the value, so one that is not known is
    // refused.
    EXPECT_THROW(predicate("; drop table t", "x"), std::invalid_argument);
}

TEST(SearchStatement, SearchesAndOrderingsCombineWithoutPilingUp)
{
    // Each step acts on the result of the one before.
    struct Step {
        enum { Search, Ordering } kind;
        const char* column;
        QStringList tail; // lines after ")"
    };
    QStringList lines = wrapStatement("select * from t");
    // The second search must replace the first one's condition. The last step searches again after
    // two orderings and must keep ORDER BY "NOME".
    const Step steps[] = {
        {Step::Search, "NOME", {Where, "WHERE Upper(\"NOME\") LIKE :valor_pesquisa", Order}},
        {Step::Search, "CIDADE", {Where, "WHERE Upper(\"CIDADE\") LIKE :valor_pesquisa", Order}},
        {Step::Ordering, "CODIGO",
         {Where, "WHERE Upper(\"CIDADE\") LIKE :valor_pesquisa", Order, "ORDER BY \"CODIGO\""}},
        {Step::Ordering, "NOME", {Where, "WHERE Upper(\"CIDADE\") LIKE :valor_pesquisa", Order, "ORDER BY \"NOME\""}},
        {Step::Search, "NOME", {Where, "WHERE Upper(\"NOME\") LIKE :valor_pesquisa", Order, "ORDER BY \"NOME\""}},
    };
    int index = 0;
    for (const Step& step : steps) {
        if (step.kind == Step::Search)
            applySearch(lines, step.column, CaseMode::Upper, "Contendo", "x");
        else
            applyOrdering(lines, step.column);
        EXPECT_EQ(lines.mid(3), step.tail) << "step " << index;
        // The wrapped statement must come through each step unchanged.
        EXPECT_EQ(lines.mid(0, 3), (QStringList{"SELECT * FROM (", "select * from t", ")"}));
        ++index;
    }
}

TEST(SearchStatement, CaseModesShapeTheColumnAndOnlyAtoZChangeCase)
{
    QStringList lines = wrapStatement("select * from t");
    // The returned text is the value to bind, folded the same way as the column: "Azul" becomes
    // "azul" in lower mode, while Á stays as typed.
    EXPECT_EQ(applySearch(lines, "NOME", CaseMode::Upper, "=", "são joão"), QString("SãO JOãO"));
    // Three wrapper lines and the WHERE anchor come first, so the condition is at index 4. It is
    // found there again after the later searches because each replaces the one before.
    EXPECT_EQ(lines.at(4), "WHERE Upper(\"NOME\") = :valor_pesquisa");
    EXPECT_EQ(applySearch(lines, "NOME", CaseMode::Lower, "=", "ÁGUA Azul"), QString("Água azul"));
    EXPECT_EQ(lines.at(4), "WHERE Lower(\"NOME\") = :valor_pesquisa");
    EXPECT_EQ(applySearch(lines, "NOME", CaseMode::Identical, "=", "Água"), QString("Água"));
    EXPECT_EQ(lines.at(4), "WHERE \"NOME\" = :valor_pesquisa");
}

TEST(SearchStatement, TitleOrderingAppendsAnchorsOnceAndReplacesTheOrdering)
{
    QStringList lines{"select * from t"};
    applyTitleOrdering(lines, "DATA");
    EXPECT_EQ(lines, (QStringList{"select * from t", Where, Order, "ORDER BY \"DATA\""}));
    // The same column again changes nothing; this ordering has no direction to toggle.
    applyTitleOrdering(lines, "DATA");
    EXPECT_EQ(lines, (QStringList{"select * from t", Where, Order, "ORDER BY \"DATA\""}));
    EXPECT_EQ(lines.filter("ORDER BY \"").size(), 1);

    // An ORDER BY anchor on the first line counts as absent.
    QStringList first{Order, "select * from t"};
    // The anchor at index 0 is not used as a place for the ordering, so a new pair of anchors is
    // added at the end.
    applyTitleOrdering(first, "X");
    EXPECT_EQ(first, (QStringList{Order, "select * from t", Where, Order, "ORDER BY \"X\""}));
}

TEST(SearchStatement, ReorderTogglesDirectionAndKeepsTheCondition)
{
    struct Case {
        const char* before;
        const char* field;
        const char* after;
    };
    // The marker comment tells the present direction: ASC turns to DESC and back for the same
    // field, and another field starts at ASC. The condition with its :WordSearch parameter must
    // survive. In the last case the ordering has no marker, and it is expected to go without a new
    // one.
    const Case cases[] = {
        {"select * from t", "NOME", "select * from t\n order by \"NOME\" ASC /* ORDER ASC */"},
        {"select * from t\n order by \"NOME\" ASC /* ORDER ASC */", "NOME",
         "select * from t\n order by \"NOME\" DESC /* ORDER DESC */"},
        {"select * from t\n order by \"NOME\" DESC /* ORDER DESC */", "NOME",
         "select * from t\n order by \"NOME\" ASC /* ORDER ASC */"},
        {"select * from t where a = :WordSearch order by \"B\" ASC /* ORDER ASC */", "NOME",
         "select * from t  where a = :WordSearch order by \"NOME\" ASC /* ORDER ASC */"},
        {"select * from t order by \"NOME\"", "NOME", "select * from t "},
    };
    // Blanks between the parts do not matter to the database.
    for (const Case& c : cases)
        EXPECT_EQ(reorderStatement(c.before, c.field).simplified(), QString(c.after).simplified()) << c.before;
}

} // namespace
