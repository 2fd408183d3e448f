/*
 * Builds the toolbar shared by consultation windows and reorders a grid by rewriting its query.
 * The search button goes through a guarded call to a virtual handler, so a descendant's override
 * runs without a new connection. The detail, print and chart buttons are created without a click
 * handler here.
 */
#include "forms/consult_form5.h"

#include "forms/search_statement.h"
#include "forms/wait_cursor.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"

#include <QPrintDialog>
#include <QToolButton>
#include <stdexcept>

namespace quadrel {

TF_Consult_Form5::TF_Consult_Form5(QWidget* owner)
    : TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_Consult_Form5"));
    setWindowTitle(QStringLiteral("F_Consult_Form5"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    B_Sair->setToolTip(QStringLiteral("Fechar a janela"));

    ToolButton1 = addToolBarDivider(ToolBar1, QStringLiteral("ToolButton1"), 8);
    B_Localiza = addSpeedButton(ToolBar1, QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                                QStringLiteral("Localiza um registro"));
    b_detalhe = addSpeedButton(ToolBar1, QStringLiteral("b_detalhe"), QStringLiteral("&Detalhes"),
                               QStringLiteral("Exibir detalhes do item selecionado"));
    b_imprime = addSpeedButton(ToolBar1, QStringLiteral("b_imprime"), QStringLiteral("&Imprime"),
                               QStringLiteral("Imprimir os dados da consulta"));
    b_grafico = addSpeedButton(ToolBar1, QStringLiteral("b_grafico"), QStringLiteral("&Gráfico"),
                               QStringLiteral("Exibir o gráfico da consulta"));
    // The chart button starts hidden; a window that has a chart must show it.
    b_grafico->setVisible(false);

    connect(B_Localiza, &QToolButton::clicked, this,
            [this] { platform::ui::guarded(B_Localiza, [this] { B_LocalizaClick(B_Localiza); }); });
}

QPrintDialog* TF_Consult_Form5::PrintDialog1()
{
    // The dialog is created on first use and then reused; the form owns it as its parent.
    if (!printDialog_) {
        printDialog_ = new QPrintDialog(this);
        printDialog_->setObjectName(QStringLiteral("PrintDialog1"));
    }
    return printDialog_;
}

void TF_Consult_Form5::B_LocalizaClick(QObject*)
{
    setActiveControl(nullptr);
}

void TF_Consult_Form5::CliqueTitulo(const platform::widgets::GridColumn& Column)
{
    WaitCursor hourglass;
    // A column without a grid or query is reported before anything is closed.
    if (!Column.grid || !Column.grid->query())
        throw std::runtime_error("The grid of the clicked column has no query");
    platform::db::Query& query = *Column.grid->query();
    QStringList lines = query.sql();
    // The ordering is applied to a copy of the lines, so the query stays open and unchanged if
    // this step throws. If the reopening fails, the exception skips the refresh and the query is
    // left with the new text.
    search::applyTitleOrdering(lines, Column.fieldName());
    query.close();
    query.setSql(lines);
    query.open();
    Column.grid->refresh();
}

} // namespace quadrel
