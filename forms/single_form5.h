#pragma once

#include "forms/global_form5.h"

class QAction;
class QToolButton;

namespace platform::ui {
class PopupMenu;
}

namespace quadrel {

// Base of the single-window forms: a close button, Esc closes the form, Enter
// moves to the next control, and the session routines learn which form was shown
// last (FormularioAtual) and that one was created (FormularioCriado).
//
// The handlers are protected and virtual; a descendant that needs its own
// FormCreate, FormShow or FormDestroy overrides it and calls the inherited one first.
class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* owner = nullptr);

    QToolButton* B_Sair = nullptr;
    platform::ui::PopupMenu* PopupMenu3 = nullptr;
    QAction* Sair1 = nullptr;

protected:
    virtual void FormCreate(QObject* Sender);
    virtual void FormShow(QObject* Sender);
    virtual void FormDestroy(QObject* Sender);
    virtual void FormKeyPress(QObject* Sender, QChar& Key);
    virtual void B_SairClick(QObject* Sender);
    virtual void Sair1Click(QObject* Sender);

    void formCreate() override;
    void formShow() override;
    void formDestroy() override;
    void formKeyPress(QChar& key) override;
};

} // namespace quadrel
