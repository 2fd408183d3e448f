#pragma once

#include "forms/column_search_dialog.h"

namespace quadrel {

// The library-wide pick-list dialog (F_PesquisaGlobal5). A search that finds exactly
// one row accepts it at once; ROWID columns are hidden and left out of the column list.
class TF_PesquisaGlobal5 : public ColumnSearchDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* owner = nullptr);

    QToolButton* B_Localiza = nullptr;
    platform::ui::PopupMenu* PopupMenu2 = nullptr;
    QAction* Localizar1 = nullptr;

    // Runs `SQL` (with `params` bound by name each time it opens) and returns column
    // `ResultField` (1-based) of the row the user confirms, or an invalid QVariant when
    // the user cancels. `DefaultField` and `DefaultOperator` (1-based; 3 = "Contendo")
    // preselect the search; `OrderField`, when not empty, gives the initial ordering.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString& OrderField = {}, const ParamValues& params = {});

    static const QStringList& operators();

protected:
    void formShow() override;
    void QueryAfterOpen() override;
    void Pesquisar1Click(QObject* Sender) override;
    virtual void B_LocalizaClick(QObject* Sender);
    virtual void Localizar1Click(QObject* Sender);
};

} // namespace quadrel
