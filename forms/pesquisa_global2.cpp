/*
 * Opens a caller's statement as a pick list, with a column search when the style is pgWordSearch.
 * Open wraps and opens the statement, fits the search controls to the style and then hands over to
 * pick. The button, the form action and the popup item all end in B_PesquisaClick, so an override
 * of that method changes the three together.
 */
#include "forms/pesquisa_global2.h"

#include "platform/ui/guard.h"
#include "platform/ui/keys.h"
#include "platform/widgets/query_grid.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace quadrel {

// "Contendo" is first here but third in the list of TF_PesquisaGlobal5, so operator positions
// cannot be carried over from one dialog to the other.
const QStringList& TF_PesquisaGlobal2::operators()
{
    static const QStringList list{"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"};
    return list;
}

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* owner)
    : ColumnSearchDialog(operators(), owner)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    Pesquisar1->setText(QStringLiteral("&Pesquisar"));
    B_Pesquisa = new QToolButton(Panel1);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    B_Pesquisa->setText(QStringLiteral("&Pesquisar"));
    B_Pesquisa->setFocusPolicy(Qt::NoFocus);
    searchBarLayout()->addWidget(B_Pesquisa);
    platform::ui::connectGuarded(B_Pesquisa, &QToolButton::clicked, this, [this] { B_PesquisaClick(B_Pesquisa); });

    PopupMenu2 = new platform::ui::PopupMenu(Panel1);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Localizar1 = PopupMenu2->addItem(QStringLiteral("Localizar1"), QStringLiteral("&Localizar"),
                                     QKeySequence(Qt::Key_Return),
                                     [this](QObject* sender) { Localizar1Click(sender); });
}

QVariant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const ParamValues& params)
{
    openWrapped(SQL, QString(), params);
    const bool searching = Style == pgWordSearch;
    B_Pesquisa->setVisible(searching);
    Panel1->setVisible(searching);
    Pesquisar1->setEnabled(searching);
    if (searching)
        offerSearch(DefaultField, DefaultOperator);
    wordSearch = searching;
    return pick(ResultField);
}

void TF_PesquisaGlobal2::formShow()
{
    // isVisibleTo asks whether the field would show once the dialog does, so the test also works
    // before the dialog is on screen. It is false while a parent inside the dialog is hidden.
    if (Word_Search->isVisibleTo(this) && Word_Search->isEnabled())
        Word_Search->setFocus();
}

void TF_PesquisaGlobal2::Pesquisar1Click(QObject*)
{
    B_PesquisaClick(B_Pesquisa);
}

void TF_PesquisaGlobal2::Localizar1Click(QObject*)
{
    B_PesquisaClick(B_Pesquisa);
    // Unlike the form action, the popup item moves on to the grid, so the keyboard then works on
    // the found rows.
    DBGrid1->setFocus();
}

void TF_PesquisaGlobal2::B_PesquisaClick(QObject*)
{
    runSearch();
}

} // namespace quadrel
