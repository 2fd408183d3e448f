/*
 * Holds the state the library's forms share: a hidden owner window, an exception handler, a title
 * and a key dispatcher. Window and dispatcher are created on first request. An exception enters
 * through handleException(), which rethrows it to sort it by type, then passes it to the installed
 * handler or to showDefault(). Teardown runs through destroyOwnedObjects(), where the forms'
 * destroy hooks come before the window's deletion.
 */
#include "platform/ui/application.h"

#include "platform/ui/form.h"
#include "platform/ui/key_dispatcher.h"
#include "platform/ui/messages.h"

#include <QApplication>
#include <QGuiApplication>

namespace platform::ui {

namespace {
QString textOf(const std::exception& error)
{
    return QString::fromUtf8(error.what());
}

const char* const kUnknownError = "Erro desconhecido.";
} // namespace

Application& Application::instance()
{
    static Application application;
    return application;
}

Application::Application() = default;

Application::~Application()
{
    // Widgets can only be freed while the QApplication lives; at process exit it may
    // already be gone, and then the operating system reclaims the owner window.
    if (owner_ && !QApplication::instance())
        owner_.clear();
    if (owner_)
        destroyOwnedObjects();
}

void Application::createHandle()
{
    owner();
    handleCreated_ = true;
}

bool Application::hasHandle() const
{
    // The flag alone is not enough: owner_ is a QPointer and turns null when the window is deleted
    // elsewhere.
    return handleCreated_ && owner_;
}

QWidget* Application::owner()
{
    if (!owner_) {
        auto* window = new QWidget(nullptr, Qt::Window); // freed by destroyOwnedObjects()
        window->setObjectName(QStringLiteral("Application"));
        window->setAttribute(Qt::WA_DontShowOnScreen);
        owner_ = window;
    }
    return owner_;
}

void Application::setExceptionHandler(ExceptionHandler handler)
{
    handler_ = std::move(handler);
}

void Application::clearExceptionHandler()
{
    handler_ = nullptr;
}

bool Application::hasExceptionHandler() const
{
    return static_cast<bool>(handler_);
}

QString Application::title() const
{
    return title_.isEmpty() ? QGuiApplication::applicationDisplayName() : title_;
}

void Application::setTitle(const QString& title)
{
    title_ = title;
}

void Application::showDefault(const QString& text) noexcept
{
    try {
        messageBox(text, title(), MessageIcon::Error, MessageButtons::Ok);
    } catch (...) {
        // Nothing left to report to: a failing message box must not reach Qt.
    }
}

void Application::handleException(QObject* sender, std::exception_ptr error) noexcept
{
    if (!error)
        return;
    try {
        std::rethrow_exception(error);
    } catch (const Abort&) {
        return;
    } catch (const std::exception& exception) {
        if (!handler_) {
            showDefault(textOf(exception));
            return;
        }
        // A copy keeps the handler alive even if it replaces itself while it runs.
        const ExceptionHandler handler = handler_;
        // Needs its own try block: the outer catch clauses do not cover exceptions thrown inside
        // one of them, and one leaving this noexcept function would terminate the process.
        try {
            handler(sender, exception);
        } catch (const Abort&) {
        } catch (const std::exception& failure) {
            showDefault(textOf(failure));
        } catch (...) {
            showDefault(QString::fromUtf8(kUnknownError));
        }
    } catch (...) {
        // Recurses one level only: a thrown int, say, comes back as a runtime_error, which the
        // std::exception branch above takes.
        handleException(sender, std::make_exception_ptr(std::runtime_error(kUnknownError)));
    }
}

void Application::processMessages()
{
    QCoreApplication::processEvents();
}

void Application::destroyOwnedObjects()
{
    handleCreated_ = false;
    if (!owner_)
        return;
    QWidget* window = owner_;
    // Cleared before the hooks run, so a hook that calls destroyOwnedObjects() again finds no
    // owner and returns instead of deleting the window twice.
    owner_.clear();
    for (Form* form : window->findChildren<Form*>(Qt::FindDirectChildrenOnly))
        form->runDestroyHook();
    delete window;
}

KeyDispatcher& Application::keyDispatcher()
{
    if (!keyDispatcher_)
        keyDispatcher_ = std::make_unique<KeyDispatcher>();
    return *keyDispatcher_;
}

const char* Abort::what() const noexcept
{
    return "Operation aborted";
}

void abort()
{
    throw Abort();
}

} // namespace platform::ui
