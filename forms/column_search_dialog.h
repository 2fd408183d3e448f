#pragma once

#include "forms/pick_list_dialog.h"
#include "forms/search_statement.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace quadrel {

// pgSingle: only the list; pgWordSearch: the list with the search bar.
enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

// The pick-list over a caller's SELECT wrapped as an outer query: the search bar
// narrows it by one column with an operator and a typed value (always bound as a
// parameter), and a title click orders it. The search text, the case mode and the
// operator stay as the user left them between calls.
class ColumnSearchDialog : public PickListDialog {
    Q_OBJECT
public:
    explicit ColumnSearchDialog(const QStringList& operators, QWidget* owner = nullptr);

    QComboBox* ComboBox1 = nullptr; // columns
    QComboBox* ComboBox2 = nullptr; // operators
    QLineEdit* Word_Search = nullptr;
    QRadioButton* RadioMaiuscula = nullptr;
    QRadioButton* RadioMinuscula = nullptr;
    QRadioButton* RadioIdentico = nullptr;

    // The comparison for an operator of the list and a typed value.
    search::Predicate Predicado(const QString& operador, const QString& valor) const;

    // The statement as it was last opened.
    QStringList statement() const;

protected:
    // Fills the query with the wrapped statement and opens it.
    void openWrapped(const QString& sql, const QString& orderField, const ParamValues& params);
    // Offers the search bar with the column list and the preselected column and operator
    // (both 1-based); `hidden` names a column left out of the list after the preselection.
    void offerSearch(int defaultField, int defaultOperator, const QString& hidden = {});
    // Replaces the previous search with the one the bar describes and opens the query.
    void runSearch();
    // Orders by the clicked column, keeping the search, and opens the query.
    void DBGrid1TitleClick(int column);

    void bindSearchParams() override;
    // Lets a descendant add its own conditions to the statement a search has just built.
    virtual void searchBuilt(QStringList& lines) {}
    search::CaseMode caseMode() const;

    bool wordSearch = false;

private:
    QString searchValue_;
};

} // namespace quadrel
