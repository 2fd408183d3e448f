#pragma once

#include "forms/single_form5.h"
#include "platform/widgets/query_grid.h"

class QPrintDialog;

namespace quadrel {

// Base of the consultation windows: search, detail, print and chart buttons, and
// a title click that orders the grid's query by the clicked column.
class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget* owner = nullptr);

    QFrame* ToolButton1 = nullptr;
    QToolButton* B_Localiza = nullptr;
    QToolButton* b_detalhe = nullptr;
    QToolButton* b_imprime = nullptr;
    QToolButton* b_grafico = nullptr;
    QPrintDialog* PrintDialog1();

    // Orders the grid's query by the column (always ascending) and opens it again.
    // A descendant binds it to its grid's titleClicked.
    void CliqueTitulo(const platform::widgets::GridColumn& Column);

protected:
    // Moves the focus off the current control so its exit handling runs;
    // descendants call it first and then search.
    virtual void B_LocalizaClick(QObject* Sender);

private:
    QPrintDialog* printDialog_ = nullptr;
};

} // namespace quadrel
