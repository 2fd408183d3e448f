#pragma once

#include "platform/ui/form.h"

#include <QString>
#include <exception>

class QLabel;
class QPlainTextEdit;
class QToolButton;

namespace platform::ui { class PopupMenu; }

namespace quadrel {

// The error form: the library's exception handler. It shows the message that the
// database maps the exception's text to and keeps that text as the technical
// information the user can copy. Accounting failures ("CTB_ONLINE") are recorded
// and listed instead.
class TF_Erro : public platform::ui::Form {
public:
    explicit TF_Erro(QWidget* owner = nullptr);

    void Translate(QObject* Sender, const std::exception& E);
    void SpeedButton1Click(QObject* Sender);
    void Copiarinformaestcnicas1Click(QObject* Sender);

    // The memo's whole text, each line ended by CR LF.
    QString memoText() const;
    const QString& mensagemTecnica() const { return sMensagemTecnica; }

    QLabel* Image1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QLabel* Image2 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    platform::ui::PopupMenu* PopupMenu1 = nullptr;

    // Lead-in of the message shown when the database cannot supply one.
    static const QString kLeadInSemMensagem;

private:
    void mostraMensagem(const QString& text);
    void trataContabilizacao();

    QString sMensagemTecnica;
};

} // namespace quadrel
