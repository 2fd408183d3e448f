/*
 * Builds the common shell of a modal pick list and runs a pick on it. The descendant supplies the
 * statement, the callerParams and the search controls; openQuery binds and opens the statement and
 * refreshes the grid. pick does not open anything itself: it shows the dialog, reads one cell of
 * the current row on OK and closes the query on every way out. All ways of confirming meet in
 * B_OKClick, so one override there governs them all.
 */
#include "forms/pick_list_dialog.h"

#include "forms/tool_panel.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "platform/ui/keys.h"
#include "platform/widgets/query_grid.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace quadrel {

PickListDialog::PickListDialog(QWidget* owner)
    : platform::ui::Form(owner)
{
    setWindowTitle(QStringLiteral("Pesquisa "));
    resize(600, 400);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    searchBar_ = new QHBoxLayout(Panel1);
    searchBar_->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(Panel1);

    Query = new platform::db::Query(this);
    Query->setObjectName(QStringLiteral("Query"));
    Query->setDatabaseName(QStringLiteral("Data_Base"));

    DBGrid1 = new platform::widgets::QueryGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setQuery(Query);
    layout->addWidget(DBGrid1, 1);

    const ToolPanel panel = buildToolPanel(this, layout);
    ToolBar = panel.ToolBar1;
    B_OK = addSpeedButton(ToolBar, QStringLiteral("B_OK"), QStringLiteral("&OK"), QString());
    B_Cancela = addSpeedButton(ToolBar, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), QString());
    B_Tabela = addSpeedButton(ToolBar, QStringLiteral("B_Tabela"), QStringLiteral("&Tabela"), QString());
    // Starts hidden and gets no handler here; a descendant that wants it must show it and connect
    // it.
    B_Tabela->setVisible(false);

    // The lambda makes a virtual call at click time, so a descendant's override runs although the
    // connection is made in the base constructor.
    platform::ui::connectGuarded(B_OK, &QToolButton::clicked, this, [this] { B_OKClick(B_OK); });
    platform::ui::connectGuarded(B_Cancela, &QToolButton::clicked, this, [this] { B_CancelaClick(B_Cancela); });
    platform::ui::connectGuarded(DBGrid1, &platform::widgets::QueryGrid::rowDoubleClicked, this,
                                 [this] { DBGrid1DblClick(DBGrid1); });

    PopupMenu1 = new platform::ui::PopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Pesquisar1 = PopupMenu1->addItem(QStringLiteral("Pesquisar1"), QStringLiteral("&Localizar"),
                                     QKeySequence(Qt::Key_F3), [this](QObject* sender) { Pesquisar1Click(sender); });
    PopupMenu1->addSeparator();
    // Passes B_OK as sender, so an override sees the same sender from the menu, the button and a
    // double-click.
    OK1 = PopupMenu1->addItem(QStringLiteral("OK1"), QStringLiteral("OK"), QKeySequence(Qt::Key_Return),
                              [this](QObject*) { B_OKClick(B_OK); });
    Cancela1 = PopupMenu1->addItem(QStringLiteral("Cancela1"), QStringLiteral("Cancela"),
                                   QKeySequence(Qt::Key_Escape), [this](QObject*) { B_CancelaClick(B_Cancela); });
}

PickListDialog::~PickListDialog() = default;

void PickListDialog::B_OKClick(QObject*)
{
    setModalResult(mrOk);
}

void PickListDialog::B_CancelaClick(QObject*)
{
    setModalResult(mrCancel);
}

void PickListDialog::DBGrid1DblClick(QObject*)
{
    B_OKClick(B_OK);
}

void PickListDialog::openQuery()
{
    // A new search calls this again while the last result is still open, so the query is closed
    // before new values are bound.
    Query->close();
    bindValues(*Query, callerParams);
    bindSearchParams();
    try {
        Query->open();
    } catch (...) {
        // The old rows went with the close above; refreshing here too keeps the grid in step with
        // the query before the caller gets the error.
        DBGrid1->refresh();
        throw;
    }
    DBGrid1->refresh();
    QueryAfterOpen();
}

QVariant PickListDialog::pick(int resultField, const std::function<void()>& accepted)
{
    QVariant result;
    try {
        if (showModal() == mrOk) {
            // Callers count columns from 1 and the grid from 0: resultField 2 reads column 1. The
            // value must be taken before the query closes.
            result = DBGrid1->currentValue(resultField - 1);
            if (accepted)
                accepted();
        }
    } catch (...) {
        // An error from the dialog or from accepted also leaves the query closed, so the form can
        // serve the next pick.
        Query->close();
        DBGrid1->refresh();
        throw;
    }
    Query->close();
    DBGrid1->refresh();
    return result;
}

} // namespace quadrel
