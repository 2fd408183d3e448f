/*
 * Gives a form its close button, its Esc shortcut and its Enter handling, and records its state in
 * FormularioCriado and FormularioAtual. The lower-case hooks override those of the base and
 * forward to the capitalised virtual handlers, with the form itself as sender. Descendants
 * therefore override the capitalised ones and call the inherited version to keep the records
 * right.
 */
#include "forms/single_form5.h"

#include "platform/ui/application.h"
#include "platform/ui/guard.h"
#include "platform/ui/keys.h"
#include "runtime/session_routines.h"
#include "forms/enter_key.h"

#include <QAction>
#include <QToolButton>

namespace quadrel {

TF_Single_Form5::TF_Single_Form5(QWidget* owner)
    : TF_Global_Form5(owner)
{
    // The flags list no maximize button; the size grip still lets the user resize the window.
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    setKeyPreview(true);

    B_Sair = addSpeedButton(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                            QStringLiteral("Fechar a tela"));
    QFont font = B_Sair->font();
    font.setBold(true);
    B_Sair->setFont(font);
    B_Sair->setStyleSheet(QStringLiteral("color: navy;"));
    connect(B_Sair, &QToolButton::clicked, this,
            [this] { platform::ui::guarded(B_Sair, [this] { B_SairClick(B_Sair); }); });

    PopupMenu3 = new platform::ui::PopupMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1 = PopupMenu3->addItem(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::Key_Escape),
                                [this](QObject* sender) { Sair1Click(sender); });
}

void TF_Single_Form5::FormCreate(QObject*)
{
    // Pending messages are handled before the flag is set, so code run by them does not yet see
    // this form as created.
    platform::ui::Application::instance().processMessages();
    FormularioCriado = true;
}

void TF_Single_Form5::FormShow(QObject*)
{
    FormularioAtual = objectName();
}

void TF_Single_Form5::FormDestroy(QObject*)
{
    FormularioAtual.clear();
}

void TF_Single_Form5::FormKeyPress(QObject*, QChar& Key)
{
    handleEnterKey(*this, Key, TableViewEnter::LeftToTheGrid);
}

void TF_Single_Form5::B_SairClick(QObject*)
{
    close();
}

void TF_Single_Form5::Sair1Click(QObject*)
{
    // Esc goes through the button, so it takes the same guarded path to B_SairClick as a mouse
    // click and does nothing while the button is disabled.
    B_Sair->click();
}

void TF_Single_Form5::formCreate()
{
    FormCreate(this);
}

void TF_Single_Form5::formShow()
{
    FormShow(this);
}

void TF_Single_Form5::formDestroy()
{
    FormDestroy(this);
}

void TF_Single_Form5::formKeyPress(QChar& key)
{
    FormKeyPress(this, key);
}

} // namespace quadrel
