/*
 * Opens the search dialogs on a small client table and checks what Open returns, what the grid
 * shows and which messages were requested. Open does not return until the dialog ends, so a test
 * first hands its user actions to whenModal and then calls Open. The lambda runs while the dialog
 * is up and mostly copies what it sees into locals, which are checked once Open is back. A lambda
 * must therefore end the dialog itself, unless a one-row search does so. The last test needs no
 * dialog and reads a grid directly.
 */
#include "forms/pesquisa_global.h"
#include "forms/pesquisa_global2.h"
#include "forms/pesquisa_global5.h"
#include "forms_test_support.h"
#include "platform/db/query.h"
#include "platform/format/tests/qstring_printer.h"
#include "platform/ui/messages.h"
#include "platform/widgets/query_grid.h"
#include "tests/scoped_time_zone.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

using namespace quadrel;
using quadrel::testing::createForm;
using quadrel::testing::whenModal;

namespace {

// Column positions passed to Open count from 1 in this select list: as result column, 1 returns
// CODIGO and 2 returns NOME.
const QString Clientes = QStringLiteral("select CODIGO, NOME, CIDADE from clientes");

// GoogleTest builds a new fixture for each test, so rows and recorded messages do not carry over.
// Dialogs are locals of the test body and are gone before db is destroyed.
class SearchDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The expected row counts below rest on these rows: two names begin with AN, two cities
        // are Rio, and one name holds a quote, written doubled here but stored as O'BRIEN.
        db.exec("create table clientes(CODIGO integer, NOME text, CIDADE text);"
                "insert into clientes values (1,'ANA','Rio'),(2,'ANTONIO','Sao Paulo'),(3,'BRUNO','Rio'),"
                "(4,'O''BRIEN','Dublin');");
    }

    // Types a search value into the dialog and presses Enter there.
    template <class Dialog>
    static void search(Dialog& dialog, const QString& text)
    {
        // Return on DBGrid1 accepts the current row, so the key has to go to the search field for
        // a search to run.
        dialog.Word_Search->setFocus();
        dialog.Word_Search->setText(text);
        QTest::keyClick(dialog.Word_Search, Qt::Key_Return);
    }

    quadrel::testing::HostDatabase db;
    platform::ui::ScopedMessageScript messages;
};

// No lambda here clicks OK: a search that leaves one row must end the dialog and make Open return
// that row's CODIGO. The same dialog object is reopened for each case, so leftovers from one round
// would show in the next.
TEST_F(SearchDialogTest, ASearchWithOneRowAcceptsItAtOnce)
{
    auto dialog = createForm<TF_PesquisaGlobal5>();
    struct Case {
        const char* typed;
        int op; // 1-based in the dialog's list
        QVariant expected;
    };
    // Each value fits exactly one client under its operator. ANTO as a prefix finds ANTONIO but
    // not ANA, while AN would find both and leave the dialog open.
    const Case cases[] = {
        {"bru", 3, 3},        // "Contendo", upper-cased a to z
        {"o'b", 3, 4},        // a quote in the value is only data
        {"ANTO", 1, 2},       // "Iniciado"
        {"ANA", 4, 1},        // "="
    };
    for (const Case& c : cases) {
        whenModal([&] {
            // Set after opening, because Open puts the operator back to the one it is given. The
            // list index counts from 0, so op 3 becomes index 2.
            dialog->ComboBox2->setCurrentIndex(c.op - 1);
            search(*dialog, c.typed);
        });
        EXPECT_EQ(dialog->Open(Clientes, 1, 2, 3, pgWordSearch), c.expected) << c.typed;
    }
    EXPECT_TRUE(messages.requests().isEmpty());
    // The query is closed once a row has been picked, although the dialog object lives on.
    EXPECT_FALSE(dialog->Query->active());
}

TEST_F(SearchDialogTest, ASearchWithSeveralRowsStaysOpenOnTheFirstRow)
{
    auto dialog = createForm<TF_PesquisaGlobal5>();
    int rows = -1;
    int current = -1;
    bool visible = false;
    whenModal([&] {
        // Starts away from row 0, so that finding row 0 current at the end is not just the opening
        // position.
        dialog->DBGrid1->setCurrentRow(1);
        // NOME is still the search column and no name contains RIO, so this search finds nothing.
        // The dialog must stay open, without a message, for the second one, which finds ANA and
        // BRUNO by city.
        search(*dialog, "rio");
        dialog->ComboBox1->setCurrentText("CIDADE");
        search(*dialog, "rio");
        rows = dialog->DBGrid1->rowCount();
        current = dialog->DBGrid1->currentRow();
        visible = dialog->isVisible();
        dialog->B_Cancela->click();
    });
    // A cancelled dialog answers with an invalid QVariant, which is how a caller tells it from a
    // chosen value.
    EXPECT_FALSE(dialog->Open(Clientes, 1, 2, 3, pgWordSearch).isValid());
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(current, 0);
    EXPECT_TRUE(visible);
    EXPECT_TRUE(messages.requests().isEmpty()) << "no message for several rows";
}

TEST_F(SearchDialogTest, TheIdenticalModeTellsUpperFromLowerCase)
{
    auto dialog = createForm<TF_PesquisaGlobal5>();
    // If case were ignored, "An" would find ANA and ANTONIO. Expecting 0 for it and 2 for "AN"
    // shows that neither the typed text nor the column is folded in this mode.
    const struct {
        const char* typed;
        int rows;
    } cases[] = {{"ana", 0}, {"An", 0}, {"AN", 2}};
    for (const auto& c : cases) {
        int rows = -1;
        whenModal([&] {
            dialog->RadioIdentico->setChecked(true);
            dialog->ComboBox2->setCurrentIndex(0);  // "Iniciado"
            search(*dialog, c.typed);
            rows = dialog->DBGrid1->rowCount();
            // Zero rows and two rows both leave the dialog open, so it has to be cancelled here.
            dialog->B_Cancela->click();
        });
        dialog->Open(Clientes, 1, 2, 3, pgWordSearch);
        EXPECT_EQ(rows, c.rows) << c.typed;
    }
    // No operator is picked this time, so the 3 given to Open applies, "Contendo", and only ANA
    // contains the text.
    whenModal([&] {
        dialog->RadioIdentico->setChecked(true);
        search(*dialog, "ANA");
    });
    EXPECT_EQ(dialog->Open(Clientes, 1, 2, 3, pgWordSearch), QVariant(1)) << "one row is accepted at once";
}

TEST_F(SearchDialogTest, RepeatedSearchesAndOrderingsEditTheStatementInPlace)
{
    auto dialog = createForm<TF_PesquisaGlobal5>();
    QStringList afterSearches;
    QStringList afterOrdering;
    QVariant firstCode;
    whenModal([&] {
        dialog->ComboBox1->setCurrentText("CIDADE");
        // With "<" both searches leave several rows, three below S and four below T, so neither
        // ends the dialog and the statement can be edited further.
        dialog->ComboBox2->setCurrentIndex(4); // "<"
        search(*dialog, "S");                  // Rio, Dublin
        search(*dialog, "T");                  // Rio, Sao Paulo, Dublin
        afterSearches = dialog->statement();
        // Title indexes count from 0: first CODIGO, then NOME. Only the second may remain in the
        // statement, because an ordering replaces the one before it.
        emit dialog->DBGrid1->titleClicked(0);
        emit dialog->DBGrid1->titleClicked(1);
        afterOrdering = dialog->statement();
        firstCode = dialog->DBGrid1->value(0, 0);
        dialog->DBGrid1->setFocus();
        QTest::keyClick(dialog->DBGrid1, Qt::Key_Return); // OK on the current row
    });
    const QVariant chosen = dialog->Open(Clientes, 1, 2, 3, pgWordSearch);
    // Skips the three lines that wrap the caller's statement. What follows must hold one condition
    // even after two searches, and the typed value appears only as a parameter.
    EXPECT_EQ(afterSearches.mid(3), (QStringList{"/* Clausula WHERE */", "WHERE Upper(\"CIDADE\") < :valor_pesquisa",
                                                 "/* Clausula ORDER BY */"}));
    EXPECT_EQ(afterOrdering.mid(3), (QStringList{"/* Clausula WHERE */", "WHERE Upper(\"CIDADE\") < :valor_pesquisa",
                                                 "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}));
    EXPECT_EQ(firstCode.toInt(), 1); // ANA first by name; BRUNO and O'BRIEN follow
    EXPECT_EQ(chosen.toInt(), 1);
}

TEST_F(SearchDialogTest, InitialOrderingAndParametersSurviveASearch)
{
    auto dialog = createForm<TF_PesquisaGlobal5>();
    QVariant first;
    int rows = -1;
    whenModal([&] {
        // Read before the search, so this is the order of the initial ordering alone.
        first = dialog->DBGrid1->value(0, 1);
        dialog->ComboBox2->setCurrentIndex(2); // "Contendo"
        search(*dialog, "");                   // every row of the parameterised statement
        rows = dialog->DBGrid1->rowCount();
        dialog->B_Cancela->click();
    });
    // The search adds its own parameter to a statement that already has :cidade, and both must be
    // bound when it runs again. Rio keeps ANA and BRUNO, hence two rows. The blanks around NOME
    // must be trimmed before the name is quoted.
    dialog->Open("select CODIGO, NOME from clientes where CIDADE = :cidade", 1, 2, 3, pgWordSearch, " NOME ",
                 {{"cidade", QStringLiteral("Rio")}});
    EXPECT_EQ(first.toString(), "ANA");
    EXPECT_EQ(rows, 2);
    EXPECT_TRUE(dialog->statement().contains("ORDER BY \"NOME\""));
}

TEST_F(SearchDialogTest, RowIdIsHiddenAndLeftOutOfTheColumnList)
{
    auto dialog = createForm<TF_PesquisaGlobal5>();
    QStringList columns;
    QString selected;
    bool hidden = false;
    QString firstHeader;
    whenModal([&] {
        for (int i = 0; i < dialog->ComboBox1->count(); ++i)
            columns << dialog->ComboBox1->itemText(i);
        selected = dialog->ComboBox1->currentText();
        hidden = dialog->DBGrid1->isColumnHidden(0);
        firstHeader = dialog->DBGrid1->fieldName(0);
        dialog->B_Cancela->click();
    });
    // Positions still count ROWID: 2 is CODIGO and 3 is NOME. Were ROWID removed from the list
    // first, position 3 would lie past the two entries left.
    dialog->Open("select rowid as ROWID, CODIGO, NOME from clientes", 2, 3, 3, pgWordSearch);
    EXPECT_EQ(firstHeader.toUpper(), "ROWID");
    EXPECT_TRUE(hidden);
    EXPECT_EQ(columns, (QStringList{"CODIGO", "NOME"}));
    EXPECT_EQ(selected, "NOME") << "the default column is chosen before ROWID leaves the list";
}

// Covers the ways out that yield no value: the cancel button, Esc, closing the window, and OK on
// an empty result. One ordinary pick at the end shows that the same dialog still works after them.
TEST_F(SearchDialogTest, CancelEscAndEmptyResultsReturnNothing)
{
    auto dialog = createForm<TF_PesquisaGlobal5>();
    whenModal([&] { dialog->B_Cancela->click(); });
    EXPECT_FALSE(dialog->Open(Clientes, 1, 2, 3, pgWordSearch).isValid());

    whenModal([&] { QTest::keyClick(dialog->DBGrid1, Qt::Key_Escape); });
    EXPECT_FALSE(dialog->Open(Clientes, 1, 2, 3, pgSingle).isValid());

    whenModal([&] { dialog->close(); });
    EXPECT_FALSE(dialog->Open(Clientes, 1, 2, 3, pgWordSearch).isValid());

    // With no rows there is no current row to take a value from, so even OK gives an invalid
    // result.
    whenModal([&] { dialog->B_OK->click(); });
    EXPECT_FALSE(dialog->Open("select CODIGO from clientes where CODIGO > 99", 1, 1, 3, pgSingle).isValid());

    // Rows count from 0 and the result column from 1, so row 2 with column 2 is the NOME of the
    // third client.
    whenModal([&] {
        dialog->DBGrid1->setCurrentRow(2);
        dialog->B_OK->click();
    });
    EXPECT_EQ(dialog->Open(Clientes, 2, 2, 3, pgSingle).toString(), "BRUNO");
}

TEST_F(SearchDialogTest, SearchTextCaseModeStayButOperatorIsReset)
{
    auto dialog = createForm<TF_PesquisaGlobal5>();
    // The first opening only leaves traces behind: a text, a case mode and an operator, with no
    // search run. The second one records which of them are still there.
    whenModal([&] {
        dialog->Word_Search->setText("zz");
        dialog->RadioMinuscula->setChecked(true);
        dialog->ComboBox2->setCurrentIndex(5);
        dialog->B_Cancela->click();
    });
    dialog->Open(Clientes, 1, 2, 3, pgWordSearch);
    QString text;
    bool lower = false;
    QString op;
    bool searchFocused = false;
    whenModal([&] {
        text = dialog->Word_Search->text();
        lower = dialog->RadioMinuscula->isChecked();
        op = dialog->ComboBox2->currentText();
        searchFocused = dialog->Word_Search->hasFocus();
        dialog->B_Cancela->click();
    });
    // The 1 asks for the first operator, "Iniciado", and must win over index 5 chosen in the
    // previous opening.
    dialog->Open(Clientes, 1, 2, 1, pgWordSearch);
    EXPECT_EQ(text, "zz");
    EXPECT_TRUE(lower);
    EXPECT_EQ(op, "Iniciado");
    EXPECT_TRUE(searchFocused);
}

TEST_F(SearchDialogTest, SingleStyleHidesTheSearchBar)
{
    auto dialog = createForm<TF_PesquisaGlobal5>();
    // These locals start at the opposite of what is expected, so the test also fails if the lambda
    // does not run.
    bool barVisible = true;
    bool gridFocused = false;
    bool f3Enabled = true;
    whenModal([&] {
        barVisible = dialog->Panel1->isVisible();
        gridFocused = dialog->DBGrid1->hasFocus();
        f3Enabled = dialog->Pesquisar1->isEnabled();
        // Return on the grid accepts the current row, here the first, so Open gives CODIGO 1.
        QTest::keyClick(dialog->DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(dialog->Open(Clientes, 1, 2, 3, pgSingle).toInt(), 1);
    EXPECT_FALSE(barVisible);
    EXPECT_TRUE(gridFocused);
    EXPECT_FALSE(f3Enabled);
}

TEST_F(SearchDialogTest, TheF3ItemReadsLocalizarOnlyInTheCurrentDialog)
{
    // The captions are checked on freshly created dialogs, so they must be set before any Open.
    auto current = createForm<TF_PesquisaGlobal5>();
    auto older = createForm<TF_PesquisaGlobal2>();
    auto oldest = createForm<TF_PesquisaGlobal>();
    const std::pair<QAction*, const char*> cases[] = {
        {current->Pesquisar1, "&Localizar"}, {older->Pesquisar1, "&Pesquisar"}, {oldest->Pesquisar1, "&Pesquisar"}};
    for (const auto& [item, caption] : cases) {
        EXPECT_EQ(item->text(), caption);
        EXPECT_EQ(item->shortcut(), QKeySequence(Qt::Key_F3));
    }
}

TEST_F(SearchDialogTest, OlderDialogSearchesButNeverAcceptsByItself)
{
    // This dialog numbers its operators differently: 1 means "Contendo" here and "Iniciado" in
    // TF_PesquisaGlobal5. It also keeps ROWID in the column list.
    auto dialog = createForm<TF_PesquisaGlobal2>();
    QString op;
    int rows = -1;
    bool visible = false;
    QStringList columns;
    whenModal([&] {
        op = dialog->ComboBox2->currentText();
        for (int i = 0; i < dialog->ComboBox1->count(); ++i)
            columns << dialog->ComboBox1->itemText(i);
        dialog->ComboBox1->setCurrentText("NOME");
        search(*dialog, "bru");
        rows = dialog->DBGrid1->rowCount();
        visible = dialog->isVisible();
        // The search has left a single row, yet the dialog is still up, so OK is needed to return
        // it.
        dialog->B_OK->click();
    });
    const QVariant chosen = dialog->Open("select rowid as ROWID, CODIGO, NOME from clientes", 2, 3, 1, pgWordSearch);
    EXPECT_EQ(op, "Contendo");
    EXPECT_EQ(columns, (QStringList{"ROWID", "CODIGO", "NOME"}));
    EXPECT_EQ(rows, 1);
    EXPECT_TRUE(visible);
    EXPECT_EQ(chosen.toInt(), 3);
}

TEST_F(SearchDialogTest, OldestDialogBindsWordSearchAndKeepsTheRow)
{
    auto dialog = createForm<TF_PesquisaGlobal>();
    // This dialog takes its setup from members instead of Open arguments, so they must be set
    // before Open. The statement supplies its own :WordSearch, which the dialog fills in.
    dialog->Query->setSql(QStringList{"select CODIGO, NOME, CIDADE from clientes where upper(NOME) like :WordSearch"});
    dialog->ResultField = 2;
    dialog->WordSearch = true;
    int rowsAtStart = -1;
    int rowsAfter = -1;
    whenModal([&] {
        // Nothing has been typed yet and all four clients are listed, so the parameter must have a
        // value at the start that matches every name.
        rowsAtStart = dialog->DBGrid1->rowCount();
        dialog->RadioButton2->setChecked(true); // "Iniciado por"
        dialog->Word_Search->setText("an");
        dialog->B_Pesquisa->click();
        rowsAfter = dialog->DBGrid1->rowCount();
        // The prefix leaves ANA and ANTONIO, so row 1 is ANTONIO. ResultField 2 returns the name,
        // and GetResults counts the columns of that same row from 1.
        dialog->DBGrid1->setCurrentRow(1);
        dialog->B_OK->click();
    });
    EXPECT_EQ(dialog->Open().toString(), "ANTONIO");
    EXPECT_EQ(rowsAtStart, 4);
    EXPECT_EQ(rowsAfter, 2);
    EXPECT_EQ(dialog->GetResults(1).toInt(), 2);
    EXPECT_EQ(dialog->GetResults(3).toString(), "Sao Paulo");

    whenModal([&] { dialog->B_Cancela->click(); });
    EXPECT_FALSE(dialog->Open().isValid());
    EXPECT_EQ(dialog->GetResults(1).toInt(), 2) << "a cancelled pick keeps the last chosen row";
}

TEST_F(SearchDialogTest, ReorderingTogglesAndRecoversFromARejectedStatement)
{
    auto dialog = createForm<TF_PesquisaGlobal>();
    dialog->Query->setSql(QStringList{"select CODIGO, NOME from clientes"});
    whenModal([&] {
        // The first call on NOME sorts ascending and puts ANA on top; the second on the same
        // column turns it round and puts O'BRIEN there.
        OrdenaPorColuna(*dialog->DBGrid1, 1);
        EXPECT_EQ(dialog->DBGrid1->value(0, 1).toString(), "ANA");
        OrdenaPorColuna(*dialog->DBGrid1, 1);
        EXPECT_EQ(dialog->DBGrid1->value(0, 1).toString(), "O'BRIEN");
        dialog->B_Cancela->click();
    });
    dialog->Open();

    // "where" inside a literal cuts the statement in the wrong place.
    const QString tricky = QStringLiteral("select 'somewhere' as W, CODIGO from clientes");
    dialog->Query->setSql(QStringList{tricky});
    whenModal([&] {
        // The reordered statement is rejected by the database. The grid must then be back on the
        // earlier statement, open and with its four rows, after a single message.
        emit dialog->DBGrid1->titleClicked(1);
        EXPECT_EQ(dialog->Query->sql().join("\n"), tricky);
        EXPECT_TRUE(dialog->Query->active());
        EXPECT_EQ(dialog->DBGrid1->rowCount(), 4);
        dialog->B_Cancela->click();
    });
    dialog->Open();
    // ASSERT stops the test here, since first() on an empty list is not allowed.
    ASSERT_EQ(messages.requests().size(), 1);
    EXPECT_EQ(messages.requests().first().text, "Erro no filtro!");
}

// A grid shows a stored date as the day and time it is, also in a zone that skips its midnight
// (Brazil's summer time until 2019, Cuba's) or the whole day (Samoa at the end of 2011).
TEST_F(SearchDialogTest, AListedDateReadsAsStoredInAZoneThatSkipsIt)
{
    // Rows 1 and 2 fall in the hour that Sao Paulo skips, row 3 in Havana's, rows 4 and 5 in
    // Apia's missing day. All zones read all five rows, and a value stored without a time must
    // show none.
    db.exec("create table pesagens(CODIGO integer, MOMENTO text);"
            "insert into pesagens values (1, '2018-11-04'), (2, '2018-11-04 00:30:00'), (3, '2026-03-08 00:45:10'),"
            "(4, '2011-12-30'), (5, '2011-12-30 12:00:00');");
    const QStringList shown{"04/11/2018", "04/11/2018 00:30:00", "08/03/2026 00:45:10", "30/12/2011",
                            "30/12/2011 12:00:00"};
    for (const char* zoneName : {"America/Sao_Paulo", "America/Havana", "Pacific/Apia"}) {
        SCOPED_TRACE(zoneName);
        // Set before the query runs, and still in force when the texts are made, since query and
        // grid are destroyed before it.
        const quadrel::testing::ScopedTimeZone zone(zoneName);
        platform::db::Query query;
        query.setDatabaseName("Data_Base");
        query.setSql(QStringList{"select CODIGO, MOMENTO from pesagens order by CODIGO"});
        query.open();
        // Declared after the query it points to, so it is destroyed first.
        platform::widgets::QueryGrid grid;
        grid.setQuery(&query);
        grid.refresh();
        QStringList texts;
        for (int row = 0; row < grid.rowCount(); ++row)
            texts << grid.displayText(row, 1);
        EXPECT_EQ(texts, shown);
    }
}

} // namespace
