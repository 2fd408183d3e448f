#pragma once

#include "forms/column_search_dialog.h"

namespace quadrel {

// The earlier pick-list dialog (F_PesquisaGlobal2): the same statement wrapping,
// search and ordering as TF_PesquisaGlobal5, without an initial ordering, without
// ROWID handling and without accepting a single found row by itself.
class TF_PesquisaGlobal2 : public ColumnSearchDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* owner = nullptr);

    QToolButton* B_Pesquisa = nullptr;
    platform::ui::PopupMenu* PopupMenu2 = nullptr;
    QAction* Localizar1 = nullptr;

    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const ParamValues& params = {});

    static const QStringList& operators();

protected:
    void formShow() override;
    void Pesquisar1Click(QObject* Sender) override;
    virtual void B_PesquisaClick(QObject* Sender);
    virtual void Localizar1Click(QObject* Sender);
};

} // namespace quadrel
