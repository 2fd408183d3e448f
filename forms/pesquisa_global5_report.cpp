/*
 * Extends the pick list with an active/inactive filter and with multiple selection by check boxes,
 * and returns its choice as a list of texts. The caller fills parametrosPesquisa and calls Open,
 * which opens the statement, finds the flag and check columns, runs a first search and shows the
 * dialog only if that search does not find exactly one row. campoAtivo_ and colunaSel_ describe
 * the current statement: an empty name means no filter, and -1 means single selection. searchBuilt
 * adds the filter to the search statement, and resultado reads the choice before the run's state
 * is reset.
 */
#include "forms/pesquisa_global5_report.h"

#include "forms/search_statement.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "platform/ui/messages.h"
#include "platform/widgets/query_grid.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

namespace quadrel {

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

// The lambdas create, free and test the one dialog held in the global pointer. constinit has the
// record initialised at compile time, so code that runs during the start-up of other files can
// already read it.
constinit const SingleInstance PesquisaGlobal5ReportInstance{
    "F_PesquisaGlobal5Report",
    [](QWidget* owner) { F_PesquisaGlobal5Report = platform::ui::Form::create<TF_PesquisaGlobal5Report>(owner); },
    [] { freeGlobal(F_PesquisaGlobal5Report); }, [] { return F_PesquisaGlobal5Report != nullptr; }};

namespace {

const QString Sel = QStringLiteral("SEL");
const QString Ativo = QStringLiteral("ATIVO");
const QString Marcado = QStringLiteral("1");
const QString Desmarcado = QStringLiteral("0");

QToolButton* newSelectionButton(QWidget* parent, const QString& name, const QString& caption, const QString& hint)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(hint);
    return button;
}

// A null cell reads as empty text. It therefore differs from "1" and counts as not ticked in the
// check column and as not active in the flag column.
QString cellText(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* owner)
    : TF_PesquisaGlobal5(owner)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5Report"));
    // The cast is unchecked and is needed for insertWidget, which QLayout does not have. It holds
    // only as long as the base dialog's top layout is a QVBoxLayout.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());

    pnlAtivo = new QFrame(this);
    pnlAtivo->setObjectName(QStringLiteral("pnlAtivo"));
    auto* situacao = new QHBoxLayout(pnlAtivo);
    situacao->setContentsMargins(4, 0, 4, 0);
    chkAtivos = new QCheckBox(QStringLiteral("Ativos"), pnlAtivo);
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    chkAtivos->setChecked(true);
    chkInativos = new QCheckBox(QStringLiteral("Inativos"), pnlAtivo);
    chkInativos->setObjectName(QStringLiteral("chkInativos"));
    situacao->addWidget(chkAtivos);
    situacao->addWidget(chkInativos);
    situacao->addStretch();
    // The filter goes directly above the grid, wherever the base class has put it; the selection
    // buttons are appended at the bottom later.
    layout->insertWidget(layout->indexOf(DBGrid1), pnlAtivo);

    pnlMultiplasSelecao = new QFrame(this);
    pnlMultiplasSelecao->setObjectName(QStringLiteral("pnlMultiplasSelecao"));
    auto* selecao = new QHBoxLayout(pnlMultiplasSelecao);
    selecao->setContentsMargins(4, 2, 4, 2);
    b_SelecionarTodos = newSelectionButton(pnlMultiplasSelecao, QStringLiteral("b_SelecionarTodos"),
                                           QStringLiteral("Todos"), QStringLiteral("Selecionar Todos"));
    b_DesmarcarTodos = newSelectionButton(pnlMultiplasSelecao, QStringLiteral("b_DesmarcarTodos"),
                                          QStringLiteral("Nenhum"), QStringLiteral("Desmarcar Todos"));
    b_InverterSelecao = newSelectionButton(pnlMultiplasSelecao, QStringLiteral("b_InverterSelecao"),
                                           QStringLiteral("Inverter"), QStringLiteral("Inverter Seleção"));
    selecao->addWidget(b_SelecionarTodos);
    selecao->addWidget(b_DesmarcarTodos);
    selecao->addWidget(b_InverterSelecao);
    selecao->addStretch();
    layout->addWidget(pnlMultiplasSelecao);

    // The chosen row in white on dark blue; rows flagged inactive in red.
    QPalette palette = DBGrid1->palette();
    palette.setColor(QPalette::Highlight, QColor(10, 36, 106));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    DBGrid1->setPalette(palette);
    // The function looks up the flag column at each call, so it follows the statement now open and
    // not the one at construction. A flag of "1" gives no colour of its own, and anything else,
    // null included, gives red.
    DBGrid1->setRowForeground([this](int row) -> QVariant {
        if (!filtroAtivo())
            return {};
        for (int column = 0; column < DBGrid1->columnCount(); ++column)
            if (DBGrid1->fieldName(column).compare(campoAtivo_, Qt::CaseInsensitive) == 0)
                return cellText(DBGrid1->value(row, column)) == Marcado ? QVariant() : QVariant(QColor(Qt::red));
        return {};
    });

    using platform::ui::connectGuarded;
    connectGuarded(chkAtivos, &QCheckBox::clicked, this, [this] { chkAtivosClick(chkAtivos); });
    connectGuarded(chkInativos, &QCheckBox::clicked, this, [this] { chkInativosClick(chkInativos); });
    connectGuarded(b_SelecionarTodos, &QToolButton::clicked, this, [this] { b_SelecionarTodosClick(b_SelecionarTodos); });
    connectGuarded(b_DesmarcarTodos, &QToolButton::clicked, this, [this] { b_DesmarcarTodosClick(b_DesmarcarTodos); });
    connectGuarded(b_InverterSelecao, &QToolButton::clicked, this, [this] { b_InverterSelecaoClick(b_InverterSelecao); });
    // The parameters survive a confirmation, because resultado still needs ResultField after the
    // dialog has closed. Open resets them once the result is built.
    connect(this, &QDialog::finished, this, [this](int result) {
        if (result != platform::ui::mrOk)
            LimpaParametros();
    });
}

void TF_PesquisaGlobal5Report::formCreate()
{
    TF_PesquisaGlobal5::formCreate();
    LimpaParametros();
}

void TF_PesquisaGlobal5Report::LimpaParametros()
{
    parametrosPesquisa = TParametrosPesquisa{};
}

void TF_PesquisaGlobal5Report::MontaConsulta()
{
    openWrapped(parametrosPesquisa.Sql, QString(), parametrosPesquisa.Parametros);
}

// Needs the open query, as it works on its field names. A missing column is an error only when the
// caller named it; a missing ATIVO just leaves the filter off. campoAtivo_ takes the query's own
// spelling, since searchBuilt puts it into the statement as a quoted identifier.
void TF_PesquisaGlobal5Report::preparaFiltroAtivo()
{
    // A caller's flag column is taken as named; otherwise a column named ATIVO turns the
    // filter on (a statement that only mentions the word, as in "inativo", does not).
    const QStringList campos = Query->fieldNames();
    const QString procurado = parametrosPesquisa.nomeCampoAtivo.isEmpty() ? Ativo : parametrosPesquisa.nomeCampoAtivo;
    campoAtivo_.clear();
    for (const QString& campo : campos)
        if (campo.compare(procurado, Qt::CaseInsensitive) == 0)
            campoAtivo_ = campo;
    if (campoAtivo_.isEmpty() && !parametrosPesquisa.nomeCampoAtivo.isEmpty())
        throw std::invalid_argument(
            QStringLiteral("The statement has no column %1 to filter by").arg(parametrosPesquisa.nomeCampoAtivo).toStdString());

    colunaSel_ = -1;
    // Requiring SEL at the front fixes the check column at index 0, so ResultField 1 means the
    // first column after it.
    if (parametrosPesquisa.utilizaMultiplasSelecao) {
        if (campos.isEmpty() || campos.first().compare(Sel, Qt::CaseInsensitive) != 0)
            throw std::invalid_argument("In multi-selection mode the statement's first column must be SEL");
        colunaSel_ = 0;
    }
}

// Relies on campoAtivo_ and colunaSel_ being up to date. With colunaSel_ at -1 the grid is given
// -1 as its check column and the titles stay as they are.
void TF_PesquisaGlobal5Report::QueryAfterOpen()
{
    TF_PesquisaGlobal5::QueryAfterOpen();
    DBGrid1->setCheckColumn(colunaSel_);
    // The check-box column has no title; loading the rows of a search brings the field name back.
    if (colunaSel_ >= 0)
        DBGrid1->setColumnTitle(colunaSel_, QStringLiteral(""));
    for (int column = 0; column < DBGrid1->columnCount(); ++column)
        if (filtroAtivo() && DBGrid1->fieldName(column).compare(campoAtivo_, Qt::CaseInsensitive) == 0)
            DBGrid1->setColumnHidden(column, true);
}

void TF_PesquisaGlobal5Report::preencheColunas()
{
    ComboBox1->clear();
    for (const QString& campo : Query->fieldNames()) {
        if (filtroAtivo() && campo.compare(campoAtivo_, Qt::CaseInsensitive) == 0)
            continue;
        if (colunaSel_ >= 0 && campo.compare(Sel, Qt::CaseInsensitive) == 0)
            continue;
        ComboBox1->addItem(campo);
    }
    // DefaultField counts the entries left in the box, not the statement's columns: for SEL,
    // CODIGO, NOME the value 2 selects index 1, NOME. A value of 0 gives -1, which leaves the box
    // without a selection.
    ComboBox1->setCurrentIndex(parametrosPesquisa.DefaultField - 1);
    ComboBox2->setCurrentIndex(parametrosPesquisa.DefaultOperator - 1);
}

// Returns null when the user cancels or the list has no rows.
std::unique_ptr<QStringList> TF_PesquisaGlobal5Report::Open()
{
    // Whatever happens, the next caller starts from the reset parameters and a closed query.
    struct EndOfRun {
        TF_PesquisaGlobal5Report& dialog;
        ~EndOfRun()
        {
            dialog.LimpaParametros();
            dialog.Query->close();
            dialog.DBGrid1->refresh();
            dialog.campoAtivo_.clear();
            dialog.colunaSel_ = -1;
        }
    } endOfRun{*this};

    runCreateHook();
    pnlMultiplasSelecao->setVisible(parametrosPesquisa.utilizaMultiplasSelecao);
    campoAtivo_.clear();
    colunaSel_ = -1;
    // These three steps depend on one another: the opened statement supplies the field names,
    // preparaFiltroAtivo derives both columns from them, and QueryAfterOpen applies those columns
    // to the grid.
    MontaConsulta();
    preparaFiltroAtivo();
    QueryAfterOpen();
    pnlAtivo->setVisible(filtroAtivo());
    B_Localiza->setVisible(true);
    Panel1->setVisible(true);
    Pesquisar1->setEnabled(true);
    wordSearch = true;
    // The column list must be filled before runSearch, and only after the flag and check columns
    // are known, as it leaves them out.
    preencheColunas();

    // The first search, with only the active rows; a single row is the choice at once.
    chkInativos->setChecked(false);
    chkAtivos->setChecked(true);
    // The search is run directly and not through B_LocalizaClick, which ends in abort when several
    // rows are found; here the dialog still has to be shown in that case.
    runSearch();
    if (DBGrid1->rowCount() == 1) {
        // The dialog is never shown on this path. In multi-selection mode B_OKClick also ticks the
        // row, without which resultado would return an empty list.
        B_OKClick(B_OK);
        return resultado();
    }
    DBGrid1->setCurrentRow(0);
    if (showModal() != platform::ui::mrOk)
        return nullptr;
    return resultado();
}

void TF_PesquisaGlobal5Report::B_OKClick(QObject* Sender)
{
    // A list of one row: that row is the choice, ticked or not.
    if (colunaSel_ >= 0 && DBGrid1->rowCount() == 1)
        DBGrid1->setValue(0, colunaSel_, Marcado);
    TF_PesquisaGlobal5::B_OKClick(Sender);
}

// Single selection gives the texts of the current row's columns, hidden ones included, in grid
// order. Multiple selection gives one text per ticked row, in row order. Null means there were no
// rows, while an empty list means there were rows but none was ticked.
std::unique_ptr<QStringList> TF_PesquisaGlobal5Report::resultado() const
{
    if (DBGrid1->rowCount() == 0)
        return nullptr;
    auto lista = std::make_unique<QStringList>();
    if (colunaSel_ < 0) {
        for (int column = 0; column < DBGrid1->columnCount(); ++column)
            *lista << cellText(DBGrid1->currentValue(column));
        return lista;
    }
    const int coluna = parametrosPesquisa.ResultField;
    // With SEL and two more columns, columnCount is 3: ResultField 1 and 2 pass, while 0, which
    // would be SEL itself, and 3 throw.
    if (coluna < 1 || coluna >= DBGrid1->columnCount())
        throw std::invalid_argument(QStringLiteral("ResultField %1 names no column after SEL").arg(coluna).toStdString());
    for (int row = 0; row < DBGrid1->rowCount(); ++row)
        if (cellText(DBGrid1->value(row, colunaSel_)) == Marcado)
            *lista << cellText(DBGrid1->value(row, coluna));
    return lista;
}

// Two equal boxes add no condition: both ticked means no restriction, and B_LocalizaClick turns
// away a search with both clear. With one box ticked, a row whose flag is null matches neither
// comparison and drops out of the list.
void TF_PesquisaGlobal5Report::searchBuilt(QStringList& lines)
{
    if (!filtroAtivo() || chkAtivos->isChecked() == chkInativos->isChecked())
        return;
    const int where = search::lastLineContaining(lines, search::WhereAnchor);
    const QString condicao = QStringLiteral(" AND ") + search::quoteIdentifier(campoAtivo_)
        + (chkAtivos->isChecked() ? QStringLiteral(" = 1 ") : QStringLiteral(" = 0 "));
    lines.insert(where + 2, condicao);
}

void TF_PesquisaGlobal5Report::B_LocalizaClick(QObject* Sender)
{
    // Returning before the search keeps the rows already listed. Without a flag column the state
    // of the boxes is ignored, as their panel is hidden then.
    if (filtroAtivo() && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        platform::ui::messageBox(QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"), QString(),
                                 platform::ui::MessageIcon::Information, platform::ui::MessageButtons::Ok);
        return;
    }
    TF_PesquisaGlobal5::B_LocalizaClick(Sender);
}

void TF_PesquisaGlobal5Report::DBGrid1DblClick(QObject* Sender)
{
    const int row = DBGrid1->currentRow();
    if (row < 0)
        return;
    // Ticking the row adds it to those already ticked: with two others marked, the double click
    // returns three values.
    if (colunaSel_ >= 0)
        DBGrid1->setValue(row, colunaSel_, Marcado);
    B_OKClick(B_OK);
}

void TF_PesquisaGlobal5Report::chkAtivosClick(QObject*)
{
    // A click on the box searches at once, with the usual outcome: if just one row is left, it is
    // accepted and the dialog is confirmed.
    B_LocalizaClick(B_Localiza);
}

void TF_PesquisaGlobal5Report::chkInativosClick(QObject*)
{
    B_LocalizaClick(B_Localiza);
}

// Replaces the mark in each listed row by what `marca` returns for its present text. Without a
// check column or rows it does nothing. The current row is noted first and set again at the end,
// so marking does not lose the user's place.
void TF_PesquisaGlobal5Report::marcaLinhas(const std::function<QString(const QString& atual)>& marca)
{
    if (colunaSel_ < 0 || DBGrid1->rowCount() == 0)
        return;
    const int atual = DBGrid1->currentRow();
    for (int row = 0; row < DBGrid1->rowCount(); ++row)
        DBGrid1->setValue(row, colunaSel_, marca(cellText(DBGrid1->value(row, colunaSel_))));
    DBGrid1->setCurrentRow(atual);
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick(QObject*)
{
    marcaLinhas([](const QString&) { return Marcado; });
}

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick(QObject*)
{
    marcaLinhas([](const QString&) { return Desmarcado; });
}

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick(QObject*)
{
    // Whatever is not "1", an empty or null mark included, becomes "1", so after one pass the
    // column holds only "0" and "1".
    marcaLinhas([](const QString& atual) { return atual == Marcado ? Desmarcado : Marcado; });
}

} // namespace quadrel
