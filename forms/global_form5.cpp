/*
 * Assembles the empty window frame from a client area and the shared tool panel, then publishes
 * the panel's parts as members so that descendants can add to them.
 */
#include "forms/global_form5.h"

#include <QVBoxLayout>

namespace quadrel {

TF_Global_Form5::TF_Global_Form5(QWidget* owner)
    : platform::ui::Form(owner)
{
    setObjectName(QStringLiteral("F_Global_Form5"));
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    resize(398, 210 + 37);

    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    clientArea_ = new QWidget(this);
    clientArea_->setObjectName(QStringLiteral("ClientArea"));
    // The stretch of 1 gives the client area the spare height when the window grows.
    layout_->addWidget(clientArea_, 1);

    const ToolPanel panel = buildToolPanel(this, layout_);
    Panel_ToolBar = panel.Panel_ToolBar;
    Bevel_Panel = panel.Bevel_Panel;
    Panel_TopToolBar = panel.Panel_TopToolBar;
    ToolBar1 = panel.ToolBar1;
    Panel_Separator_1 = addToolBarDivider(ToolBar1, QStringLiteral("Panel_Separator_1"));
}

} // namespace quadrel
