/*
 * Checks that exceptions thrown in guarded code stop at the guard and are reported once, in the
 * right place. An abort is dropped silently; another exception goes to the Application's handler
 * with its sender or, without a handler, to an error message box. The fixture scripts the message
 * boxes and can record what the handler receives, so a test can tell which of the two routes was
 * taken. The later tests do the same through connectGuarded, with real signals, and check what the
 * Application frees.
 */
#include "platform/ui/application.h"
#include "platform/ui/guard.h"
#include "platform/ui/messages.h"

#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace platform::ui;

namespace {

// Holds a copy of the text, because the exception handed to the handler is gone once the handling
// ends.
struct HandledError {
    QObject* sender;
    QString text;
};

class GuardTest : public ::testing::Test {
protected:
    // Tests that don't call recordErrors depend on having no handler, whatever ran before them in
    // the same process.
    void SetUp() override { Application::instance().clearExceptionHandler(); }
    void TearDown() override { Application::instance().clearExceptionHandler(); }

    void recordErrors()
    {
        // Captures the fixture, so it must be removed in TearDown, which runs before the fixture's
        // members are destroyed.
        Application::instance().setExceptionHandler([this](QObject* sender, const std::exception& error) {
            handled.push_back({sender, QString::fromUtf8(error.what())});
        });
    }

    // As a member it is in place before SetUp and until after TearDown, so no test of this fixture
    // opens a real box that would wait for a click.
    ScopedMessageScript messages;
    std::vector<HandledError> handled;
};

TEST_F(GuardTest, AbortIsDroppedSilentlyWithOrWithoutHandler)
{
    // Qualified because the using directive would otherwise make the call compete with the C
    // library's abort. This first abort runs without a handler, the next one with the recorder
    // installed.
    guarded(nullptr, [] { platform::ui::abort(); });
    recordErrors();
    guarded(nullptr, [] { abortAction(); });
    EXPECT_TRUE(handled.empty());
    EXPECT_TRUE(messages.requests().isEmpty());
}

TEST_F(GuardTest, OtherExceptionsReachTheHandlerWithTheSender)
{
    recordErrors();
    QObject sender;
    guarded(&sender, [] { throw std::runtime_error("ORA-00942: table or view does not exist"); });
    guarded(&sender, [] { throw 42; });

    ASSERT_EQ(handled.size(), 2u);
    EXPECT_EQ(handled[0].sender, &sender);
    EXPECT_EQ(handled[0].text, "ORA-00942: table or view does not exist");
    EXPECT_EQ(handled[1].text, "Erro desconhecido.");
    EXPECT_TRUE(messages.requests().isEmpty());
}

TEST_F(GuardTest, WithoutHandlerTheTextGoesToAnErrorMessageBox)
{
    guarded(nullptr, [] { throw std::runtime_error("falhou"); });
    ASSERT_EQ(messages.requests().size(), 1);
    const MessageRequest& shown = messages.requests().front();
    EXPECT_EQ(shown.text, "falhou");
    EXPECT_EQ(shown.icon, MessageIcon::Error);
    EXPECT_EQ(shown.buttons, MessageButtons::Ok);
    EXPECT_EQ(shown.caption, Application::instance().title());
}

TEST_F(GuardTest, AFailingHandlerIsReportedByDefaultAndNeverEscapes)
{
    Application::instance().setExceptionHandler([](QObject*, const std::exception& error) {
        throw std::runtime_error(std::string("lookup failed for: ") + error.what());
    });
    guarded(nullptr, [] { throw std::runtime_error("original"); });
    ASSERT_EQ(messages.requests().size(), 1);
    // The box shows the handler's own failure, which here quotes the original text, rather than
    // the original exception.
    EXPECT_EQ(messages.requests().front().text, "lookup failed for: original");

    // A handler that rethrows what it was given, or aborts, is handled the same way.
    Application::instance().setExceptionHandler([](QObject*, const std::exception&) { throw; });
    guarded(nullptr, [] { throw std::logic_error("rethrown"); });
    Application::instance().setExceptionHandler([](QObject*, const std::exception&) { platform::ui::abort(); });
    guarded(nullptr, [] { throw std::logic_error("aborted by the handler"); });
    // One box came from the failing handler and one from the rethrow; the handler that aborts adds
    // none, so the total is 2.
    ASSERT_EQ(messages.requests().size(), 2);
    EXPECT_EQ(messages.requests().back().text, "rethrown");
}

TEST_F(GuardTest, AFailingMessageBoxDoesNotEscapeEither)
{
    // The override is private, but it is called through MessageService, where ask is public.
    class Broken : public MessageService {
        int ask(const MessageRequest&) override { throw std::runtime_error("no display"); }
    } broken;
    MessageService* previous = installMessageService(&broken);
    EXPECT_NO_THROW(guarded(nullptr, [] { throw std::runtime_error("x"); }));
    // The broken service is a local and the installer doesn't own it, so the fixture's script is
    // put back before it goes out of scope.
    installMessageService(previous);
}

TEST_F(GuardTest, HandlerMayClearItselfWhileRunning)
{
    int calls = 0;
    Application::instance().setExceptionHandler([&calls](QObject*, const std::exception&) {
        ++calls;
        // Removes the callable while it is still running, so whoever calls it has to keep it alive
        // until it returns.
        Application::instance().clearExceptionHandler();
    });
    guarded(nullptr, [] { throw std::runtime_error("once"); });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(Application::instance().hasExceptionHandler());
}

class Receiver : public QObject {
public:
    void clicked(QObject* sender)
    {
        // Stored before the throw, so the test can check both the sender passed in and the error
        // reported.
        lastSender = sender;
        throw std::runtime_error("from member");
    }
    QObject* lastSender = nullptr;
};

TEST_F(GuardTest, ConnectGuardedPassesTheSenderAndKeepsExceptionsFromQt)
{
    recordErrors();
    QPushButton button;
    Receiver receiver;
    // The signal carries a bool but the member takes a QObject*, so it is given the sender instead
    // of the signal's argument.
    connectGuarded(&button, &QPushButton::clicked, &receiver, &Receiver::clicked);
    button.click();
    EXPECT_EQ(receiver.lastSender, &button);
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_EQ(handled[0].sender, &button);
    EXPECT_EQ(handled[0].text, "from member");
}

TEST_F(GuardTest, ConnectGuardedLambdasTakeTheSignalArgumentsOrTheSenderOrNothing)
{
    recordErrors();
    QSpinBox spin;
    QObject context;
    int value = 0;
    QObject* sender = nullptr;
    int plainCalls = 0;
    connectGuarded(&spin, &QSpinBox::valueChanged, &context, [&value](int v) { value = v; });
    connectGuarded(&spin, &QSpinBox::valueChanged, &context, [&sender](QObject* s) { sender = s; });
    connectGuarded(&spin, &QSpinBox::valueChanged, &context, [&plainCalls] {
        ++plainCalls;
        platform::ui::abort();
    });
    // The spin box starts at 0, so 7 is one change and each lambda runs once. The third one
    // aborts, which must not show up as an error.
    spin.setValue(7);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(sender, &spin);
    EXPECT_EQ(plainCalls, 1);
    EXPECT_TRUE(handled.empty());
}

TEST_F(GuardTest, ApplicationOwnsWhatIsParentedToItsOwner)
{
    Application& application = Application::instance();
    QPointer<QObject> owned = new QObject(application.owner());
    // Created so that the later check can show that destroyOwnedObjects drops the handle along
    // with the owned objects.
    application.createHandle();
    EXPECT_TRUE(application.hasHandle());
    application.destroyOwnedObjects();
    EXPECT_TRUE(owned.isNull());
    EXPECT_FALSE(application.hasHandle());
    EXPECT_NE(application.owner(), nullptr); // a fresh owner on demand
}

} // namespace
