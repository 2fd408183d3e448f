#pragma once

#include <QString>

class QFrame;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace quadrel {

// The standard tool panel at the top of the framework's forms: a white panel
// with a thin strip above the tool bar and a bottom line below it.
struct ToolPanel {
    QFrame* Panel_ToolBar = nullptr;
    QFrame* Bevel_Panel = nullptr;
    QFrame* Panel_TopToolBar = nullptr;
    QFrame* ToolBar1 = nullptr; // buttons left to right, then free space
};

// Builds the panel into `form` and puts it at the top of `layout`.
ToolPanel buildToolPanel(QWidget* form, QVBoxLayout* layout);

// A flat tool button with a '&' accelerator in its caption and a hint.
QToolButton* addSpeedButton(QFrame* toolBar, const QString& name, const QString& caption,
                            const QString& hint);

// A thin divider on the tool bar.
QFrame* addToolBarDivider(QFrame* toolBar, const QString& name, int width = 1);

} // namespace quadrel
