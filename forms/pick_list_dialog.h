#pragma once

#include "forms/param_binding.h"
#include "platform/ui/form.h"

#include <QVariant>
#include <functional>

class QAction;
class QFrame;
class QHBoxLayout;
class QToolButton;

namespace platform::db {
class Query;
}
namespace platform::ui {
class PopupMenu;
}
namespace platform::widgets {
class QueryGrid;
}

namespace quadrel {

// What the search dialogs share: a query on "Data_Base" shown in a read-only grid,
// a search bar for the descendant to fill, OK and Cancel on the tool bar, and the
// popup menu with F3 (search), Enter (OK) and Esc (Cancel). One instance serves
// one modal pick at a time and is reused between calls.
class PickListDialog : public platform::ui::Form {
    Q_OBJECT
public:
    explicit PickListDialog(QWidget* owner = nullptr);
    ~PickListDialog() override;

    platform::db::Query* Query = nullptr;
    platform::widgets::QueryGrid* DBGrid1 = nullptr;
    QFrame* Panel1 = nullptr; // the search bar
    QFrame* ToolBar = nullptr;
    QToolButton* B_OK = nullptr;
    QToolButton* B_Cancela = nullptr;
    QToolButton* B_Tabela = nullptr;
    platform::ui::PopupMenu* PopupMenu1 = nullptr;
    QAction* Pesquisar1 = nullptr;
    QAction* OK1 = nullptr;
    QAction* Cancela1 = nullptr;

protected:
    virtual void B_OKClick(QObject* Sender);
    virtual void B_CancelaClick(QObject* Sender);
    virtual void Pesquisar1Click(QObject* Sender) = 0;
    virtual void DBGrid1DblClick(QObject* Sender);
    // Runs after every opening of the query, once the grid shows the rows.
    virtual void QueryAfterOpen() {}

    QHBoxLayout* searchBarLayout() const { return searchBar_; }

    // Parameters bound each time the statement is opened.
    ParamValues callerParams;
    // Binds the parameters, opens the query and shows its rows.
    void openQuery();
    // Shows the dialog modally; on OK the value of column `resultField` (1-based) of
    // the current row, otherwise (and for an empty grid) an invalid QVariant. The query
    // is closed afterwards. `accepted` runs on OK while the chosen row is still current.
    QVariant pick(int resultField, const std::function<void()>& accepted = {});

    // Binds what the statement needs beyond the caller's parameters.
    virtual void bindSearchParams() {}

private:
    QHBoxLayout* searchBar_ = nullptr;
};

} // namespace quadrel
