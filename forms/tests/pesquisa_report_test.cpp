// The multi-selection pick-list: ticks in cached rows, the active filter, auto-accept.
#include "forms/pesquisa_global5_report.h"
#include "forms_test_support.h"
#include "platform/db/query.h"
#include "platform/ui/messages.h"
#include "platform/widgets/query_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

using namespace quadrel;
using quadrel::testing::createForm;
using quadrel::testing::whenModal;

namespace {

// SEL is column 0 and a constant, so each load starts unticked. NOME is grid column 2 and ATIVO is
// column 3; the tests address the grid by these positions.
const QString Salas = QStringLiteral("select '0' SEL, CODIGO, NOME, ATIVO from salas where EMPRESA = :empresa");
// The check-box column read from a stored column, which a tick written through would change.
const QString SalasMarcadas = QStringLiteral("select MARCA SEL, CODIGO, NOME, ATIVO from salas where EMPRESA = :empresa");

// Fixture with one dialog that a test may open several times. Open() blocks until the dialog
// closes, so the steps to run inside it are handed to whenModal beforehand, and they must end by
// closing the dialog.
class PesquisaReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Company 1 has five rooms, three of them active. Company 2 has one active and one
        // inactive room, company 3 a single active one, and the tests use company 9 as one without
        // rooms. The expected row counts depend on this split.
        db.exec("create table salas(CODIGO integer, NOME text, ATIVO integer, EMPRESA integer, MARCA text default '0');"
                "insert into salas (CODIGO, NOME, ATIVO, EMPRESA) values (1,'CAMARA',1,1),(2,'EXPEDICAO',1,1),"
                "(3,'DEPOSITO',0,1),(4,'ESTOQUE',1,1),(5,'UNICA',1,2),(6,'VELHA',0,2),(7,'INATIVO REAL',1,3),"
                "(8,'ARQUIVO MORTO',0,1);");
        dialog = createForm<TF_PesquisaGlobal5Report>();
    }

    // Fills the parameters for one call. Open() resets them when it ends, also when it fails, so
    // this is needed before every Open().
    void pede(const QString& sql, bool multiplas, int empresa = 1)
    {
        dialog->parametrosPesquisa.Sql = sql;
        dialog->parametrosPesquisa.utilizaMultiplasSelecao = multiplas;
        dialog->parametrosPesquisa.ResultField = 2; // NOME, counted from the column after SEL
        dialog->parametrosPesquisa.Parametros = {{QStringLiteral("empresa"), empresa}};
    }
    // Each entry joins column 0 and column 2 of a row, so "1CAMARA" is a ticked CAMARA when the
    // query starts with SEL.
    QStringList tela() const
    {
        QStringList rows;
        for (int row = 0; row < dialog->DBGrid1->rowCount(); ++row)
            rows << dialog->DBGrid1->value(row, 0).toString() + dialog->DBGrid1->value(row, 2).toString();
        return rows;
    }

    // Declared before the dialog, so it is destroyed after it and the dialog's query never
    // outlives the database.
    quadrel::testing::HostDatabase db;
    platform::ui::ScopedMessageScript messages;
    quadrel::testing::FormPtr<TF_PesquisaGlobal5Report> dialog;
};

// The buttons work on the rows held by the grid. After clearing, only row 0 is ticked, so
// inverting leaves CAMARA off and the other two on, and OK returns the names of those two.
TEST_F(PesquisaReportTest, SelectAllClearAndInvertTickTheCachedRows)
{
    pede(SalasMarcadas, true);
    QStringList todos, nenhum, invertido;
    int atual = -1;
    whenModal([&] {
        // A row other than the first, so that a jump back to the top while ticking would be
        // noticed.
        dialog->DBGrid1->setCurrentRow(1);
        dialog->b_SelecionarTodos->click();
        todos = tela();
        dialog->b_DesmarcarTodos->click();
        nenhum = tela();
        dialog->DBGrid1->setValue(0, 0, "1"); // the user ticks the first row
        dialog->b_InverterSelecao->click();
        invertido = tela();
        atual = dialog->DBGrid1->currentRow();
        dialog->B_OK->click();
    });
    const std::unique_ptr<QStringList> escolhidos = dialog->Open();
    // The active filter is on: the inactive DEPOSITO is not listed.
    EXPECT_EQ(todos, (QStringList{"1CAMARA", "1EXPEDICAO", "1ESTOQUE"}));
    EXPECT_EQ(nenhum, (QStringList{"0CAMARA", "0EXPEDICAO", "0ESTOQUE"}));
    EXPECT_EQ(invertido, (QStringList{"0CAMARA", "1EXPEDICAO", "1ESTOQUE"}));
    EXPECT_EQ(atual, 1) << "the ticks keep the current row";
    ASSERT_TRUE(escolhidos);
    EXPECT_EQ(*escolhidos, (QStringList{"EXPEDICAO", "ESTOQUE"}));
    EXPECT_FALSE(dialog->parametrosPesquisa.utilizaMultiplasSelecao) << "the parameters are reset";
    EXPECT_TRUE(dialog->parametrosPesquisa.Sql.isEmpty());

    // The ticks never reach the database: the column the check boxes show is as it was.
    platform::db::Query salas;
    // A separate query reads the stored column, since the dialog's own rows would show the ticks
    // in any case.
    salas.setDatabaseName("Data_Base");
    salas.setSql("select CODIGO, MARCA from salas order by CODIGO");
    salas.open();
    QStringList marcas;
    for (; !salas.eof(); salas.next())
        marcas << salas.field(0).asString() + "=" + salas.field(1).asString();
    EXPECT_EQ(marcas, (QStringList{"1=0", "2=0", "3=0", "4=0", "5=0", "6=0", "7=0", "8=0"}));
}

TEST_F(PesquisaReportTest, TheCheckBoxColumnHasNoTitleAfterAnySearch)
{
    pede(Salas, true);
    QStringList titulos;
    whenModal([&] {
        titulos << dialog->DBGrid1->columnTitle(0) << dialog->DBGrid1->columnTitle(2);
        dialog->chkInativos->click(); // a search loads the rows again
        titulos << dialog->DBGrid1->columnTitle(0) << dialog->DBGrid1->columnTitle(2);
        dialog->B_Cancela->click();
    });
    dialog->Open();
    EXPECT_EQ(titulos, (QStringList{"", "NOME", "", "NOME"}));
}

// A double-click adds the current row to the ticks and accepts. ESTOQUE is ticked before CAMARA is
// chosen, yet the result follows the order of the list.
TEST_F(PesquisaReportTest, TicksWithAUserClickAndDoubleClickChoose)
{
    pede(Salas, true);
    whenModal([&] {
        // Goes through the model with the check-state role, the way a click on the box does. Row 2
        // is ESTOQUE because the inactive DEPOSITO is filtered out.
        dialog->DBGrid1->model()->setData(dialog->DBGrid1->model()->index(2, 0), Qt::Checked, Qt::CheckStateRole);
        dialog->DBGrid1->setCurrentRow(0);
        emit dialog->DBGrid1->rowDoubleClicked();
    });
    const std::unique_ptr<QStringList> escolhidos = dialog->Open();
    ASSERT_TRUE(escolhidos);
    EXPECT_EQ(*escolhidos, (QStringList{"CAMARA", "ESTOQUE"}));
}

// The dialog starts with active rows only. The clicks then lead through both (5 rows), inactive
// only (2 rows) and neither, where a message appears and the last list stays. Without
// multi-selection SEL is an ordinary column, so it is offered in the combo box, while the hidden
// ATIVO is not.
TEST_F(PesquisaReportTest, TheActiveFilterShowsActiveInactiveOrBoth)
{
    pede(Salas, false);
    QStringList ativos, inativos, ambos;
    // The start values are the opposite of what is expected, so the test also fails if the steps
    // in the dialog never run.
    bool painel = false, colunaVisivel = true;
    QStringList colunas;
    int mensagens = -1;
    QStringList semSituacao;
    whenModal([&] {
        painel = dialog->pnlAtivo->isVisible();
        colunaVisivel = !dialog->DBGrid1->isColumnHidden(3);
        for (int i = 0; i < dialog->ComboBox1->count(); ++i)
            colunas << dialog->ComboBox1->itemText(i);
        ativos = tela();
        dialog->chkInativos->click();
        ambos = tela();
        dialog->chkAtivos->click();
        inativos = tela();
        dialog->chkInativos->click(); // neither box: a message, the rows stay
        semSituacao = tela();
        mensagens = messages.requests().size();
        dialog->B_Cancela->click();
    });
    EXPECT_FALSE(dialog->Open());
    EXPECT_TRUE(painel);
    EXPECT_FALSE(colunaVisivel) << "the flag column is hidden";
    EXPECT_EQ(colunas, (QStringList{"SEL", "CODIGO", "NOME"}));
    EXPECT_EQ(ativos.size(), 3);
    EXPECT_EQ(ambos.size(), 5);
    EXPECT_EQ(inativos, (QStringList{"0DEPOSITO", "0ARQUIVO MORTO"}));
    EXPECT_EQ(semSituacao, inativos);
    ASSERT_EQ(mensagens, 1);
    EXPECT_EQ(messages.requests().front().text, "Informe uma das situações, \"Ativo\" ou \"Inativo\" !");
}

// Without a flag column no filter applies, so all five rooms of company 1 are listed, the two
// inactive ones included.
TEST_F(PesquisaReportTest, OnlyAColumnNamedAtivoTurnsTheFilterOn)
{
    // "INATIVO" inside a text is no flag column.
    pede("select CODIGO, NOME from salas where NOME <> 'INATIVO' and EMPRESA = :empresa", false);
    bool painel = true;
    int linhas = 0;
    whenModal([&] {
        painel = dialog->pnlAtivo->isVisible();
        linhas = dialog->DBGrid1->rowCount();
        dialog->B_Cancela->click();
    });
    dialog->Open();
    EXPECT_FALSE(painel);
    EXPECT_EQ(linhas, 5);
}

// No steps are queued for the dialog, because it must not show. The count is taken after the
// active filter, which leaves one of the two rooms. Single selection returns every column of the
// row, multi-selection only the result field.
TEST_F(PesquisaReportTest, AListOfOneActiveRowIsChosenAtOnce)
{
    // Company 2 has one active and one inactive room: the dialog never shows.
    pede("select CODIGO, NOME, ATIVO from salas where EMPRESA = :empresa", false, 2);
    std::unique_ptr<QStringList> escolhido = dialog->Open();
    ASSERT_TRUE(escolhido);
    EXPECT_EQ(*escolhido, (QStringList{"5", "UNICA", "1"}));

    pede(Salas, true, 2);
    escolhido = dialog->Open();
    ASSERT_TRUE(escolhido);
    EXPECT_EQ(*escolhido, QStringList{"UNICA"}) << "in multi-selection the one row counts as ticked";
}

// The same dialog is opened twice. The first list hides its ATIVO column; the second has no such
// column, so all three of its columns must be visible.
TEST_F(PesquisaReportTest, ColumnsHiddenByAnEarlierCallShowAgain)
{
    pede(Salas, false);
    whenModal([&] { dialog->B_Cancela->click(); });
    dialog->Open();
    pede("select CODIGO, NOME, EMPRESA from salas where EMPRESA = :empresa", false);
    bool todasVisiveis = false;
    whenModal([&] {
        todasVisiveis = !dialog->DBGrid1->isColumnHidden(0) && !dialog->DBGrid1->isColumnHidden(1)
                        && !dialog->DBGrid1->isColumnHidden(2);
        dialog->B_Cancela->click();
    });
    dialog->Open();
    EXPECT_TRUE(todasVisiveis);
}

// An empty list is not accepted on its own: the dialog still shows, and OK then returns null just
// as a cancel does.
TEST_F(PesquisaReportTest, AnEmptyListOrACancelChoosesNothing)
{
    pede(Salas, false, 9);
    whenModal([&] { dialog->B_OK->click(); });
    EXPECT_FALSE(dialog->Open()) << "OK on an empty list";
    pede(Salas, true);
    whenModal([&] { dialog->B_Cancela->click(); });
    EXPECT_FALSE(dialog->Open());
    EXPECT_TRUE(dialog->parametrosPesquisa.Sql.isEmpty());
}

// Both calls fail before the dialog shows, so no steps are queued. Multi-selection needs the SEL
// column, and its absence is reported as an invalid argument with the query left closed.
TEST_F(PesquisaReportTest, FailuresReachTheCallerAndResetTheParameters)
{
    pede("select CODIGO from tabela_que_nao_existe", false);
    EXPECT_ANY_THROW(dialog->Open());
    EXPECT_TRUE(dialog->parametrosPesquisa.Sql.isEmpty());
    pede("select CODIGO, NOME from salas where EMPRESA = :empresa", true); // no SEL column
    EXPECT_THROW(dialog->Open(), std::invalid_argument);
    EXPECT_FALSE(dialog->Query->active());
}

} // namespace
