/*
 * Drives TF_Single_Form5 and TF_Consult_Form5 through two small descendants, checking how the base
 * forms treat keys, closing, session state and column ordering. Simulated keys go to a real
 * focused control, so the tests that press them first wait in showActive until the window is
 * active. The consultation tests that read rows fill an in-memory HostDatabase, open the form's
 * query and only then hand it to the grid. Forms live in owning pointers, so leaving a scope
 * destroys them, which one test relies on.
 */
#include "forms/consult_form5.h"
#include "forms/single_form5.h"
#include "forms_test_support.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/widgets/query_grid.h"
#include "platform/widgets/table_view_grid.h"
#include "runtime/session_routines.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace quadrel;
using quadrel::testing::createForm;
using quadrel::testing::showActive;

namespace {

// A single-window form with two edits, a memo and a grid, as a descendant would build it.
class SampleForm : public TF_Single_Form5 {
public:
    SampleForm()
    {
        // The name matters: it is the text that TracksTheFormShownLast expects in FormularioAtual
        // once the form is shown.
        setObjectName(QStringLiteral("F_Sample"));
        auto* layout = new QVBoxLayout(clientArea());
        first = new QLineEdit(clientArea());
        second = new QLineEdit(clientArea());
        memo = new QPlainTextEdit(clientArea());
        layout->addWidget(first);
        layout->addWidget(second);
        layout->addWidget(memo);
    }
    QLineEdit* first;
    QLineEdit* second;
    QPlainTextEdit* memo;
    int closes = 0;

protected:
    void B_SairClick(QObject* Sender) override
    {
        // Counts the call before the base handler runs, then still forwards to it, so a test can
        // check both that the handler was reached and that the form was closed.
        ++closes;
        TF_Single_Form5::B_SairClick(Sender);
    }
};

// Return in a line edit must move the focus and leave no text behind, while in a memo it must stay
// an ordinary key: typing "a" and Return gives "a\n" with the focus unchanged.
TEST(SingleForm5, EnterMovesToTheNextControlAndLeavesMemosAlone)
{
    auto form = createForm<SampleForm>();
    ASSERT_TRUE(showActive(*form));
    form->first->setFocus();
    QTest::keyClick(form->first, Qt::Key_Return);
    EXPECT_TRUE(form->second->hasFocus());
    EXPECT_TRUE(form->first->text().isEmpty());

    form->memo->setFocus();
    QTest::keyClicks(form->memo, "a");
    QTest::keyClick(form->memo, Qt::Key_Return);
    EXPECT_TRUE(form->memo->hasFocus());
    EXPECT_EQ(form->memo->toPlainText(), "a\n");
}

// Esc has to arrive at the virtual B_SairClick, not merely hide the window; a descendant that
// overrides the handler would otherwise be bypassed. One press gives exactly one call.
TEST(SingleForm5, EscDoesWhatTheCloseButtonDoes)
{
    auto form = createForm<SampleForm>();
    ASSERT_TRUE(showActive(*form));
    form->second->setFocus();
    QTest::keyClick(form->second, Qt::Key_Escape);
    EXPECT_EQ(form->closes, 1);
    EXPECT_FALSE(form->isVisible());
}

TEST(SingleForm5, TracksTheFormShownLast)
{
    // This state outlives a single form, so a name left by an earlier test is cleared first. The
    // inner block then destroys the form before the last check, which expects its destruction to
    // empty the name again.
    FormularioAtual.clear();
    {
        auto form = createForm<SampleForm>();
        EXPECT_TRUE(FormularioCriado);
        EXPECT_TRUE(FormularioAtual.isEmpty());
        form->show();
        QApplication::processEvents();
        EXPECT_EQ(FormularioAtual, "F_Sample");
    }
    EXPECT_TRUE(FormularioAtual.isEmpty());
}

TEST(SingleForm5, ToolPanelCarriesTheCloseButton)
{
    auto form = createForm<SampleForm>();
    EXPECT_EQ(form->B_Sair->text(), "&Sair");
    EXPECT_EQ(form->B_Sair->toolTip(), "Fechar a tela");
    EXPECT_NE(form->findChild<QWidget*>("Panel_ToolBar"), nullptr);
    EXPECT_NE(form->findChild<QWidget*>("ToolBar1"), nullptr);
}

// The form owns the query, and the grid sits in the client area without a query: each test sets
// the SQL, opens the query and connects the two itself where it needs rows.
class ConsultForm : public TF_Consult_Form5 {
public:
    ConsultForm()
    {
        auto* layout = new QVBoxLayout(clientArea());
        query = new platform::db::Query(this);
        // The spelling differs in case from the "Data_Base" that HostDatabase attaches, so these
        // tests depend on a database lookup that ignores case.
        query->setDatabaseName("data_base");
        grid = new platform::widgets::QueryGrid(clientArea());
        layout->addWidget(grid);
    }
    platform::db::Query* query;
    platform::widgets::QueryGrid* grid;
};

TEST(ConsultForm5, TitleClickOrdersTheGridByTheColumn)
{
    quadrel::testing::HostDatabase db;
    db.exec("create table t(CODIGO integer, DATA text); insert into t values (1,'2024-03-01'),(2,'2024-01-01'),"
            "(3,'2024-02-01');");
    auto form = createForm<ConsultForm>();
    form->query->setSql(QStringList{"select CODIGO, DATA from t"});
    form->query->open();
    form->grid->setQuery(form->query);

    // Two clicks on column 1 must leave a single ORDER BY line, replaced rather than appended, and
    // still ascending. The dates then put code 2 (January) first, 3 (February) next and 1 (March)
    // last.
    form->CliqueTitulo({form->grid, 1});
    form->CliqueTitulo({form->grid, 1});
    const QStringList lines = form->query->sql();
    EXPECT_EQ(lines.filter("ORDER BY \"").size(), 1);
    EXPECT_EQ(lines.last(), "ORDER BY \"DATA\"");
    EXPECT_EQ(form->grid->value(0, 0).toInt(), 2);
    EXPECT_EQ(form->grid->value(2, 0).toInt(), 1);

    form->CliqueTitulo({form->grid, 0});
    EXPECT_EQ(form->query->sql().last(), "ORDER BY \"CODIGO\"");
    EXPECT_EQ(form->grid->value(0, 0).toInt(), 1);
    EXPECT_FALSE(QApplication::overrideCursor());
}

TEST(ConsultForm5, EnterInAGridSelectsTheNextColumnAndWraps)
{
    quadrel::testing::HostDatabase db;
    db.exec("create table t(A, B); insert into t values (1, 2);");
    auto form = createForm<ConsultForm>();
    form->query->setSql(QStringList{"select A, B from t"});
    form->query->open();
    form->grid->setQuery(form->query);
    ASSERT_TRUE(showActive(*form));
    form->grid->setFocus();
    form->grid->setSelectedColumn(0);
    QTest::keyClick(form->grid, Qt::Key_Return);
    EXPECT_EQ(form->grid->selectedColumn(), 1);
    QTest::keyClick(form->grid, Qt::Key_Return);
    EXPECT_EQ(form->grid->selectedColumn(), 0);
    EXPECT_TRUE(form->grid->hasFocus());
}

TEST(ConsultForm5, EnterStepsADataGridButIsLeftToATableViewGrid)
{
    quadrel::testing::HostDatabase db;
    db.exec("create table t(A, B); insert into t values (1, 2);");
    auto form = createForm<ConsultForm>();
    auto* tableView = new platform::widgets::TableViewGrid(form->clientArea());
    // Gives the focus another control to move to, so the hasFocus checks below show that Return
    // was not treated as a step to the next control.
    auto* after = new QLineEdit(form->clientArea());
    form->clientArea()->layout()->addWidget(tableView);
    form->clientArea()->layout()->addWidget(after);
    form->query->setSql(QStringList{"select A, B from t"});
    form->query->open();
    form->grid->setQuery(form->query);
    tableView->setQuery(form->query);
    ASSERT_TRUE(showActive(*form));

    const std::pair<platform::widgets::QueryGrid*, int> cases[] = {{form->grid, 1}, {tableView, 0}};
    for (const auto& [grid, columnAfterEnter] : cases) {
        grid->setFocus();
        grid->setSelectedColumn(0);
        QTest::keyClick(grid, Qt::Key_Return);
        EXPECT_EQ(grid->selectedColumn(), columnAfterEnter) << grid->metaObject()->className();
        EXPECT_TRUE(grid->hasFocus()) << grid->metaObject()->className();
    }
}

TEST(ConsultForm5, HasTheConsultationButtons)
{
    auto form = createForm<ConsultForm>();
    EXPECT_EQ(form->B_Localiza->text(), "&Localizar");
    EXPECT_EQ(form->B_Sair->toolTip(), "Fechar a janela");
    // The form is never shown here, so isVisible would be false for both buttons; isHidden tells
    // whether a button itself was hidden.
    EXPECT_TRUE(form->b_grafico->isHidden());
    EXPECT_FALSE(form->b_detalhe->isHidden());
}

} // namespace
