/*
 * Builds the tool panel of a form from nested frames and adds buttons and dividers to its bar.
 * buildToolPanel comes first and returns the frames; its ToolBar1 is then passed to addSpeedButton
 * and addToolBarDivider. These rely on the stretch that buildToolPanel leaves at the end of the
 * bar's layout.
 */
#include "forms/tool_panel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace quadrel {

namespace {

// The object name lets a form or style sheet find the frame. The frame belongs to its Qt parent.
QFrame* whitePanel(QWidget* parent, const QString& name)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::NoFrame);
    // Without this the frame would not paint the white set in its palette.
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    panel->setPalette(palette);
    return panel;
}

} // namespace

ToolPanel buildToolPanel(QWidget* form, QVBoxLayout* layout)
{
    ToolPanel panel;
    panel.Panel_ToolBar = whitePanel(form, QStringLiteral("Panel_ToolBar"));
    panel.Panel_ToolBar->setMinimumHeight(37);

    auto* inner = new QVBoxLayout(panel.Panel_ToolBar);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(0);

    panel.Panel_TopToolBar = whitePanel(panel.Panel_ToolBar, QStringLiteral("Panel_TopToolBar"));
    panel.Panel_TopToolBar->setFixedHeight(5);
    inner->addWidget(panel.Panel_TopToolBar);

    panel.ToolBar1 = whitePanel(panel.Panel_ToolBar, QStringLiteral("ToolBar1"));
    auto* buttons = new QHBoxLayout(panel.ToolBar1);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    // Takes up the free space, so items added before it stay at the left. It must remain the last
    // item of the layout.
    buttons->addStretch(1);
    inner->addWidget(panel.ToolBar1);

    panel.Bevel_Panel = new QFrame(panel.Panel_ToolBar);
    panel.Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    panel.Bevel_Panel->setFrameShape(QFrame::HLine);
    panel.Bevel_Panel->setFrameShadow(QFrame::Sunken);
    panel.Bevel_Panel->setFixedHeight(3);
    inner->addWidget(panel.Bevel_Panel);

    layout->insertWidget(0, panel.Panel_ToolBar);
    return panel;
}

namespace {

// Buttons go before the trailing stretch of the bar's layout.
void appendToBar(QFrame* toolBar, QWidget* widget)
{
    // Needs the QHBoxLayout made by buildToolPanel, as the cast is not checked. With two buttons
    // and the stretch count() is 3, so the next widget goes in at index 2.
    auto* layout = static_cast<QHBoxLayout*>(toolBar->layout());
    layout->insertWidget(layout->count() - 1, widget);
}

} // namespace

QToolButton* addSpeedButton(QFrame* toolBar, const QString& name, const QString& caption,
                            const QString& hint)
{
    auto* button = new QToolButton(toolBar);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setMinimumSize(70, 26);
    button->setFocusPolicy(Qt::NoFocus); // speed buttons never take the focus
    appendToBar(toolBar, button);
    return button;
}

// Draws nothing itself; it only keeps a gap of the given width between its neighbours.
QFrame* addToolBarDivider(QFrame* toolBar, const QString& name, int width)
{
    auto* divider = new QFrame(toolBar);
    divider->setObjectName(name);
    divider->setFrameShape(QFrame::NoFrame);
    divider->setFixedWidth(width);
    appendToBar(toolBar, divider);
    return divider;
}

} // namespace quadrel
