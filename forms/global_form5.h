#pragma once

#include "forms/tool_panel.h"
#include "platform/ui/form.h"

class QVBoxLayout;

namespace quadrel {

// The bare frame of the single-window forms: the standard tool panel at the top
// and a client area below it for the descendant's controls. No behaviour of its own.
class TF_Global_Form5 : public platform::ui::Form {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* owner = nullptr);

    QFrame* Panel_ToolBar = nullptr;
    QFrame* Bevel_Panel = nullptr;
    QFrame* Panel_TopToolBar = nullptr;
    QFrame* ToolBar1 = nullptr;
    QFrame* Panel_Separator_1 = nullptr;

    // Where a descendant places its controls.
    QWidget* clientArea() const { return clientArea_; }

private:
    QVBoxLayout* layout_ = nullptr;
    QWidget* clientArea_ = nullptr;
};

} // namespace quadrel
