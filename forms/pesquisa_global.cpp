/*
 * Shows a pick list over a statement the caller has placed in Query, optionally narrowed by a
 * typed text. formShow and the search button both turn the text into a pattern, bind it as
 * WordSearch and reopen the query. On confirmation the chosen row is copied into Results, which
 * GetResults reads later. A click on a column title goes to the free function OrdenaPorColuna,
 * which rewrites the statement and restores the earlier one on failure.
 */
#include "forms/pesquisa_global.h"

#include "forms/search_statement.h"
#include "forms/wait_cursor.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/guard.h"
#include "platform/ui/keys.h"
#include "platform/ui/messages.h"
#include "platform/widgets/query_grid.h"
#include "runtime/session_routines.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace quadrel {

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* owner)
    : PickListDialog(owner)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    Pesquisar1->setText(QStringLiteral("&Pesquisar"));
    Label1 = new QLabel(QStringLiteral("Modo de Pesquisa:"), Panel1);
    Word_Search = new QLineEdit(QStringLiteral("%"), Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    B_Pesquisa = new QToolButton(Panel1);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    B_Pesquisa->setText(QStringLiteral("&Pesquisar"));
    // A click on the button leaves the keyboard focus where it was, so the user can go on typing
    // in the search text.
    B_Pesquisa->setFocusPolicy(Qt::NoFocus);
    RadioButton1 = new QRadioButton(QStringLiteral("Conteúdo"), Panel1);
    RadioButton1->setToolTip(QStringLiteral("Considera o conteúdo do campo para executar a pesquisa"));
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("Iniciado por"), Panel1);
    RadioButton2->setToolTip(QStringLiteral("Considera o início do campo para executar a pesquisa"));
    RadioButton3 = new QRadioButton(QStringLiteral("Finalizado por"), Panel1);
    RadioButton3->setToolTip(QStringLiteral("Considera o final do campo para executar a pesquisa"));

    QHBoxLayout* bar = searchBarLayout();
    bar->addWidget(Label1);
    bar->addWidget(RadioButton1);
    bar->addWidget(RadioButton2);
    bar->addWidget(RadioButton3);
    bar->addWidget(Word_Search, 1);
    bar->addWidget(B_Pesquisa);

    platform::ui::connectGuarded(B_Pesquisa, &QToolButton::clicked, this, [this] { B_PesquisaClick(B_Pesquisa); });
    platform::ui::connectGuarded(DBGrid1, &platform::widgets::QueryGrid::titleClicked, this,
                                 [this](int column) { DBGrid1TitleClick(column); });

    PopupMenu2 = new platform::ui::PopupMenu(Panel1);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Pesquisar2 = PopupMenu2->addItem(QStringLiteral("Pesquisar2"), QStringLiteral("&Localizar"),
                                     QKeySequence(Qt::Key_Return), [this](QObject*) {
                                         B_PesquisaClick(B_Pesquisa);
                                         DBGrid1->setFocus();
                                     });
}

// Builds the pattern from the chosen radio button: with ANA typed, "beginning" binds ANA%, "end"
// binds %ANA and "content" binds %ANA%. An empty text gives % or %%, which LIKE matches with any
// text that is not null. The new binding shows in the grid only after the query is reopened.
void TF_PesquisaGlobal::bindWordSearch()
{
    QString text = UpperCaseAscii(Word_Search->text()).trimmed();
    if (RadioButton2->isChecked())
        text = text + QLatin1Char('%');
    else if (RadioButton3->isChecked())
        text = QLatin1Char('%') + text;
    else
        text = QLatin1Char('%') + text + QLatin1Char('%');
    Query->paramByName(QStringLiteral("WordSearch")).setAsString(text);
}

void TF_PesquisaGlobal::formShow()
{
    Pesquisar1->setEnabled(WordSearch);
    // The text is emptied before bindWordSearch reads it, so a newly shown dialog starts from an
    // unrestricted pattern and not from the last search.
    Word_Search->clear();
    Panel1->setVisible(WordSearch);
    // The parameter is bound here only when the search bar is offered; a caller that leaves
    // WordSearch false needs no such parameter for the first listing.
    if (WordSearch) {
        Word_Search->setFocus();
        bindWordSearch();
    }
    Query->close();
    Query->open();
    DBGrid1->refresh();
}

void TF_PesquisaGlobal::Pesquisar1Click(QObject*)
{
    B_PesquisaClick(B_Pesquisa);
}

void TF_PesquisaGlobal::B_PesquisaClick(QObject*)
{
    bindWordSearch();
    Query->close();
    Query->open();
    DBGrid1->refresh();
}

void TF_PesquisaGlobal::DBGrid1TitleClick(int column)
{
    OrdenaPorColuna(*DBGrid1, column);
}

QVariant TF_PesquisaGlobal::Open()
{
    return pick(ResultField, [this] {
        if (DBGrid1->currentRow() < 0)
            return; // nothing chosen: the last row stays
        Results.clear();
        for (int column = 0; column < DBGrid1->columnCount(); ++column)
            Results.push_back(DBGrid1->currentValue(column));
    });
}

QVariant TF_PesquisaGlobal::GetResults(int index) const
{
    // Index 1 reads Results[0]. After a row of three columns, 0 and 4 both give an invalid
    // QVariant, as does any index before a first confirmed choice.
    if (index < 1 || index > int(Results.size()))
        return {};
    return Results[index - 1];
}

void OrdenaPorColuna(platform::widgets::QueryGrid& grid, int column)
{
    WaitCursor hourglass;
    platform::db::Query* query = grid.query();
    if (!query)
        return;
    // A copy of the statement is kept before the query is touched, as the error path needs it to
    // bring the old listing back.
    const QStringList previous = query->sql();
    const QString reordered = search::reorderStatement(previous.join(QLatin1Char('\n')), grid.fieldName(column));
    // The parameters belong to the query and survive the change of statement text.
    try {
        query->close();
        query->setSql(reordered);
        query->open();
    } catch (const std::exception&) {
        platform::ui::messageBox(QStringLiteral("Erro no filtro!"), QString(), platform::ui::MessageIcon::Error,
                                 platform::ui::MessageButtons::Ok);
        // The query is closed again before its text is replaced, as on the normal path. An
        // exception from reopening the previous statement leaves this handler, and then neither
        // the refresh nor the abort runs.
        query->close();
        query->setSql(previous);
        query->open();
        grid.refresh();
        platform::ui::abort();
    }
    grid.refresh();
}

} // namespace quadrel
