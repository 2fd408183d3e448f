/*
 * Shows message boxes through a replaceable service. messageBox fills in a missing caption and
 * hands the request to the current service, which is a QMessageBox dialog unless another is
 * installed. ScopedMessageScript installs itself for its lifetime, records the requests and
 * answers from a queue, so code that asks questions can run without a user. The service pointer
 * and the dialog texts are shared by the whole process and have no locking.
 */
#include "platform/ui/messages.h"

#include "platform/ui/application.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

namespace platform::ui {

namespace {

QMessageBox::Icon boxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons boxButtons(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

// Translates Qt's button codes into the mr values that callers compare with; a code not listed
// here becomes mrNone.
int modalResultOf(int button)
{
    switch (button) {
    case QMessageBox::Ok:
        return mrOk;
    case QMessageBox::Cancel:
        return mrCancel;
    case QMessageBox::Yes:
        return mrYes;
    case QMessageBox::No:
        return mrNo;
    default:
        return mrNone;
    }
}

MessageDialogTexts& dialogTexts()
{
    static MessageDialogTexts texts;
    return texts;
}

void applyCaption(QMessageBox& box, QMessageBox::StandardButton button, const QString& caption)
{
    // box.button() returns null for a button the box does not have, so ask() can offer all four
    // captions to a box of any kind. An empty caption keeps Qt's own text.
    if (QAbstractButton* shown = box.button(button); shown && !caption.isEmpty())
        shown->setText(caption);
}

class DialogMessageService final : public MessageService {
public:
    int ask(const MessageRequest& request) override
    {
        QMessageBox box(boxIcon(request.icon), request.caption, request.text, boxButtons(request.buttons),
                        QApplication::activeWindow());
        // The texts are read anew for each box, so a language change shows from the next box on.
        const MessageDialogTexts& texts = dialogTexts();
        applyCaption(box, QMessageBox::Ok, texts.ok);
        applyCaption(box, QMessageBox::Cancel, texts.cancel);
        applyCaption(box, QMessageBox::Yes, texts.yes);
        applyCaption(box, QMessageBox::No, texts.no);
        // exec() blocks in its own event loop until the box is closed, so other events of the
        // program are handled meanwhile.
        return modalResultOf(box.exec());
    }
};

MessageService& defaultService()
{
    static DialogMessageService dialogs;
    return dialogs;
}

MessageService*& currentService()
{
    // Starting from the default service means the pointer is never null, and messageBox can call
    // through it unchecked.
    static MessageService* current = &defaultService();
    return current;
}

} // namespace

MessageService::~MessageService() = default;

void setMessageDialogTexts(const MessageDialogTexts& texts)
{
    dialogTexts() = texts;
}

MessageDialogTexts messageDialogTexts()
{
    return dialogTexts();
}

QString messageTitle(MessageIcon icon)
{
    const MessageDialogTexts& texts = dialogTexts();
    switch (icon) {
    case MessageIcon::Warning:
        return texts.warning;
    case MessageIcon::Error:
        return texts.error;
    case MessageIcon::Information:
        return texts.information;
    case MessageIcon::Question:
        return texts.confirm;
    case MessageIcon::None:
        break;
    }
    // A box without an icon has no title of its own kind and takes the application's.
    return Application::instance().title();
}

MessageService* installMessageService(MessageService* service)
{
    MessageService*& current = currentService();
    MessageService* previous = current;
    // Null brings the dialogs back. The service is not owned, so it must stay alive until another
    // is installed.
    current = service ? service : &defaultService();
    return previous;
}

int messageBox(const QString& text, const QString& caption, MessageIcon icon, MessageButtons buttons)
{
    // An empty caption with the Warning icon becomes texts.warning, while a given caption is shown
    // unchanged.
    const QString shownCaption = caption.isEmpty() ? messageTitle(icon) : caption;
    return currentService()->ask(MessageRequest{text, shownCaption, icon, buttons});
}

void showMessage(const QString& text)
{
    messageBox(text, QString(), MessageIcon::None, MessageButtons::Ok);
}

ScopedMessageScript::ScopedMessageScript()
    : previous_(installMessageService(this))
{
}

ScopedMessageScript::~ScopedMessageScript()
{
    // Puts back the service found at construction, so nested scripts must end in reverse order:
    // the inner one restores the outer, and the outer restores what was there before.
    installMessageService(previous_);
}

ScopedMessageScript& ScopedMessageScript::answer(int result)
{
    answers_.push_back(result);
    return *this;
}

void ScopedMessageScript::setDefaultAnswer(int result)
{
    defaultAnswer_ = result;
}

int ScopedMessageScript::ask(const MessageRequest& request)
{
    // The request is recorded even when no answer is queued for it.
    requests_.append(request);
    if (answers_.empty())
        return defaultAnswer_;
    // Answers are used up in the order given: after answer(mrYes).answer(mrNo), the third question
    // gets the default answer.
    const int result = answers_.front();
    answers_.pop_front();
    return result;
}

} // namespace platform::ui
