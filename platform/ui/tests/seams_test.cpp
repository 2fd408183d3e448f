/*
 * Checks that message boxes and the clipboard can be replaced for the length of a scope and come
 * back afterwards. While a script object lives, message calls return its queued answers and leave
 * a request behind to inspect; without one a real modal box opens, and a timer set beforehand has
 * to press its button. The script, the dialog texts and the clipboard are shared by the whole
 * process, so each test depends on scopes or an explicit restore to leave them as they were.
 */
#include "platform/ui/application.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/messages.h"

#include <QApplication>
#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

using namespace platform::ui;

namespace {

TEST(MessageSeam, RecordsRequestsAndAnswersFromTheQueueThenTheDefault)
{
    ScopedMessageScript script;
    script.answer(mrNo).answer(mrCancel);
    EXPECT_EQ(messageBox("Confirma?", "Pergunta", MessageIcon::Question, MessageButtons::YesNoCancel), mrNo);
    EXPECT_EQ(messageBox("De novo?", "", MessageIcon::Warning, MessageButtons::OkCancel), mrCancel);
    showMessage("Pronto.");
    // Both queued answers are used up by now, so the next call can get mrYes only from this
    // default.
    script.setDefaultAnswer(mrYes);
    EXPECT_EQ(messageBox("Mais?", "x", MessageIcon::Question, MessageButtons::YesNo), mrYes);

    // Stops the test here if a request is missing, since the lines below index up to 2.
    ASSERT_EQ(script.requests().size(), 4);
    EXPECT_EQ(script.requests()[0].caption, "Pergunta");
    EXPECT_EQ(script.requests()[0].buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(script.requests()[1].caption, "Warning"); // empty caption: the kind's title
    EXPECT_EQ(script.requests()[2].caption, Application::instance().title());
    EXPECT_EQ(script.requests()[2].text, "Pronto.");
    EXPECT_EQ(script.requests()[2].icon, MessageIcon::None);
    EXPECT_EQ(script.requests()[2].buttons, MessageButtons::Ok);
}

TEST(MessageSeam, ScriptsNestAndRestoreThePreviousService)
{
    ScopedMessageScript outer;
    {
        ScopedMessageScript inner;
        showMessage("inner");
        EXPECT_EQ(inner.requests().size(), 1);
    }
    showMessage("outer");
    // A count of one shows that "inner" went to the inner script alone.
    ASSERT_EQ(outer.requests().size(), 1);
    EXPECT_EQ(outer.requests().front().text, "outer");
}

TEST(MessageSeam, TheDefaultServiceShowsAMessageBoxAndMapsTheButton)
{
    // Set before the call because messageBox blocks: the timer fires inside the box's own event
    // loop, when it is the active modal widget.
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), "Apagar?");
        EXPECT_EQ(box->windowTitle(), "Confirmação");
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(messageBox("Apagar?", "Confirmação", MessageIcon::Question, MessageButtons::YesNo), mrNo);
}

TEST(MessageSeam, TitlesAndButtonCaptionsComeFromTheDialogTexts)
{
    const MessageDialogTexts previous = messageDialogTexts();
    MessageDialogTexts spanish;
    spanish.warning = QStringLiteral("Advertencia");
    spanish.confirm = QStringLiteral("Confirmar");
    spanish.cancel = QStringLiteral("Cancelar");
    spanish.yes = QStringLiteral("&Sí");
    // Fields not set above keep their defaults, which is why "&No" and "Error" are expected below.
    setMessageDialogTexts(spanish);
    QStringList captions;
    QString title;
    QTimer::singleShot(0, [&captions, &title] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        for (auto button : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
            captions << box->button(button)->text();
        box->button(QMessageBox::Yes)->click();
    });
    EXPECT_EQ(messageBox("Continuar?", QString(), MessageIcon::Question, MessageButtons::YesNoCancel), mrYes);

    // Opened only after the real box has closed; a script alive earlier would have answered in its
    // place.
    ScopedMessageScript script;
    messageBox("a", QString(), MessageIcon::Warning, MessageButtons::Ok);
    messageBox("b", QString(), MessageIcon::Error, MessageButtons::Ok);
    messageBox("c", QStringLiteral("Próprio"), MessageIcon::Warning, MessageButtons::Ok);
    showMessage("d");
    // Restored before the last message: "a" stays recorded as "Advertencia" while "e" gets
    // "Warning", so the title is settled at each call.
    setMessageDialogTexts(previous);
    messageBox("e", QString(), MessageIcon::Warning, MessageButtons::Ok);

    EXPECT_EQ(title, "Confirmar");
    EXPECT_EQ(captions, (QStringList{"&Sí", "&No", "Cancelar"}));
    QStringList titles;
    for (const MessageRequest& request : script.requests())
        titles << request.caption;
    EXPECT_EQ(titles, (QStringList{"Advertencia", "Error", "Próprio", Application::instance().title(), "Warning"}));
}

TEST(ClipboardSeam, TestsReadWhatWasCopiedAndTheSystemClipboardComesBack)
{
    setClipboardText("system text");
    {
        ScopedClipboard clipboard("before");
        EXPECT_EQ(clipboardText(), "before");
        setClipboardText("****** Mensagem Exibida ******\r\n");
        EXPECT_EQ(clipboard.text(), "****** Mensagem Exibida ******\r\n");
        // The initial "before" is not counted as a write.
        EXPECT_EQ(clipboard.writeCount(), 1);
    }
    EXPECT_EQ(clipboardText(), "system text");
}

} // namespace
