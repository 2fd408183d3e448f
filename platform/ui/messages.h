#pragma once

#include "platform/ui/modal_result.h"

#include <QList>
#include <QString>

#include <deque>

namespace platform::ui {

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };

struct MessageRequest {
    QString text;
    QString caption;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
};

// Shows a message box and returns the ModalResult of the button chosen. An empty caption
// shows the standard title of the icon's kind of message (the application's title for a
// message without icon).
int messageBox(const QString& text, const QString& caption, MessageIcon icon, MessageButtons buttons);
// A plain information box with an OK button, captioned with the application's title.
void showMessage(const QString& text);

// The texts of the standard message boxes, which follow the interface language: the title
// of each kind of message and the captions of the buttons.
struct MessageDialogTexts {
    QString warning = QStringLiteral("Warning");
    QString error = QStringLiteral("Error");
    QString information = QStringLiteral("Information");
    QString confirm = QStringLiteral("Confirm");
    QString ok = QStringLiteral("OK");
    QString cancel = QStringLiteral("Cancel");
    QString yes = QStringLiteral("&Yes");
    QString no = QStringLiteral("&No");
};
void setMessageDialogTexts(const MessageDialogTexts& texts);
MessageDialogTexts messageDialogTexts();
// The standard title of a kind of message; the application's title for MessageIcon::None.
QString messageTitle(MessageIcon icon);

// The seam every message box goes through. The default service shows a QMessageBox over
// the active window.
class MessageService {
public:
    virtual ~MessageService();
    virtual int ask(const MessageRequest& request) = 0;
};

// Installs a service (nullptr restores the default) and returns the one it replaces.
// The caller keeps ownership of the service.
MessageService* installMessageService(MessageService* service);

// Test helper: while it lives, message boxes are not shown; each request is recorded and
// answered from a queue of answers, then with the default answer (mrOk unless changed).
class ScopedMessageScript : public MessageService {
public:
    ScopedMessageScript();
    ~ScopedMessageScript() override;
    ScopedMessageScript(const ScopedMessageScript&) = delete;
    ScopedMessageScript& operator=(const ScopedMessageScript&) = delete;

    ScopedMessageScript& answer(int result);
    void setDefaultAnswer(int result);

    const QList<MessageRequest>& requests() const { return requests_; }
    int ask(const MessageRequest& request) override;

private:
    MessageService* previous_;
    QList<MessageRequest> requests_;
    std::deque<int> answers_;
    int defaultAnswer_ = mrOk;
};

} // namespace platform::ui
