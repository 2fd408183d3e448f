#pragma once

#include "forms/pick_list_dialog.h"

#include <vector>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace quadrel {

// The oldest pick-list dialog (F_PesquisaGlobal): the caller writes the statement into
// Query itself, with a parameter :WordSearch for the typed text, sets ResultField and
// WordSearch, and calls Open; the whole chosen row stays readable through GetResults.
class TF_PesquisaGlobal : public PickListDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* owner = nullptr);

    int ResultField = 1;     // 1-based column whose value Open returns
    bool WordSearch = false; // whether the search bar is offered

    QLabel* Label1 = nullptr;
    QLineEdit* Word_Search = nullptr;
    QToolButton* B_Pesquisa = nullptr;
    QRadioButton* RadioButton1 = nullptr; // content
    QRadioButton* RadioButton2 = nullptr; // beginning
    QRadioButton* RadioButton3 = nullptr; // end
    platform::ui::PopupMenu* PopupMenu2 = nullptr;
    QAction* Pesquisar2 = nullptr;

    QVariant Open();
    // Column `index` (1-based) of the row chosen in the last confirmed Open.
    QVariant GetResults(int index) const;

protected:
    void formShow() override;
    void Pesquisar1Click(QObject* Sender) override;
    virtual void B_PesquisaClick(QObject* Sender);
    virtual void DBGrid1TitleClick(int column);

private:
    void bindWordSearch();
    std::vector<QVariant> Results;
};

// Orders the query behind `grid` by the column, toggling between ascending and
// descending on repeated clicks. A statement the database rejects shows
// "Erro no filtro!", goes back to the previous statement and ends silently.
void OrdenaPorColuna(platform::widgets::QueryGrid& grid, int column);

} // namespace quadrel
