/*
 * Opens a caller's statement as a pick list whose search can accept a row by itself. Open prepares
 * the statement and the search controls, then pick lets the user choose. The search routes meet in
 * B_LocalizaClick, which runs the search and acts on the number of rows found. Row identifier
 * columns are hidden in QueryAfterOpen, so the hiding is tied to the opening of the query and not
 * to one search.
 */
#include "forms/pesquisa_global5.h"

#include "forms/tool_panel.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/guard.h"
#include "platform/ui/keys.h"
#include "platform/widgets/query_grid.h"

#include <QAction>
#include <QLineEdit>
#include <QToolButton>

namespace quadrel {

namespace {

const QString RowId = QStringLiteral("ROWID");

} // namespace

const QStringList& TF_PesquisaGlobal5::operators()
{
    static const QStringList list{"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"};
    return list;
}

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* owner)
    : ColumnSearchDialog(operators(), owner)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    ToolBar->setObjectName(QStringLiteral("ToolBar2"));
    B_Localiza = addSpeedButton(ToolBar, QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                                QStringLiteral("Localiza um registro"));
    // The field's textChanged signal fires only on a change, so the starting state has to be set
    // by hand; from then on the button follows whether there is text.
    B_Localiza->setEnabled(false);
    platform::ui::connectGuarded(B_Localiza, &QToolButton::clicked, this, [this] { B_LocalizaClick(B_Localiza); });
    connect(Word_Search, &QLineEdit::textChanged, this,
            [this](const QString& text) { B_Localiza->setEnabled(!text.isEmpty()); });

    PopupMenu2 = new platform::ui::PopupMenu(Word_Search);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Localizar1 = PopupMenu2->addItem(QStringLiteral("Localizar1"), QStringLiteral("Localizar"),
                                     QKeySequence(Qt::Key_Return),
                                     [this](QObject* sender) { Localizar1Click(sender); });
}

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString& OrderField, const ParamValues& params)
{
    openWrapped(SQL, OrderField, params);
    const bool searching = Style == pgWordSearch;
    B_Localiza->setVisible(searching);
    Panel1->setVisible(searching);
    Pesquisar1->setEnabled(searching);
    if (searching)
        offerSearch(DefaultField, DefaultOperator, RowId);
    // Set ahead of pick because formShow reads it to choose between the search text and the grid
    // for the first focus.
    wordSearch = searching;
    return pick(ResultField);
}

void TF_PesquisaGlobal5::formShow()
{
    if (wordSearch) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

void TF_PesquisaGlobal5::QueryAfterOpen()
{
    // Hidden columns keep their index, so column numbers given by the caller are not shifted. The
    // upper-case comparison also catches a field named "rowid".
    for (int column = 0; column < DBGrid1->columnCount(); ++column)
        if (DBGrid1->fieldName(column).toUpper() == RowId)
            DBGrid1->setColumnHidden(column, true);
}

void TF_PesquisaGlobal5::Pesquisar1Click(QObject*)
{
    B_LocalizaClick(B_Localiza);
}

void TF_PesquisaGlobal5::Localizar1Click(QObject*)
{
    B_LocalizaClick(B_Localiza);
    DBGrid1->setFocus();
}

// One row is confirmed through B_OKClick, so an override of that method takes part. Several rows
// put the selection on the first one and end in abort. With no rows neither branch runs and the
// dialog stays as the search left it.
void TF_PesquisaGlobal5::B_LocalizaClick(QObject*)
{
    runSearch();
    const int rows = DBGrid1->rowCount();
    if (rows == 1) {
        B_OKClick(B_OK);
    } else if (rows > 1) {
        DBGrid1->setCurrentRow(0);
        platform::ui::abort();
    }
}

} // namespace quadrel
