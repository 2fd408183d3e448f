#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>

namespace platform::ui {

class KeyDispatcher;

// The library's application object. Each plug-in library has its own (the platform is
// linked statically with hidden visibility) and it never runs an event loop: the host's
// QApplication drives every window.
//
// Objects "owned by the application" are parented to a hidden owner widget; freeing the
// owner frees them all.
class Application {
public:
    using ExceptionHandler = std::function<void(QObject* sender, const std::exception& error)>;

    static Application& instance();

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Creates the application's window handle (its hidden owner window) when missing.
    void createHandle();
    // True once createHandle() has run; owner() alone does not count as a window handle.
    bool hasHandle() const;
    // Parent of the forms and objects the application owns; created when first asked for.
    QWidget* owner();

    void setExceptionHandler(ExceptionHandler handler);
    void clearExceptionHandler();
    bool hasExceptionHandler() const;

    // Reports an exception that escaped an event handler. Abort is dropped silently;
    // anything else goes to the exception handler, or to a message box (through the
    // message seam) when none is set or when the handler itself fails. Never throws.
    void handleException(QObject* sender, std::exception_ptr error) noexcept;

    // Caption of the default error message box; the host application's display name
    // unless set.
    QString title() const;
    void setTitle(const QString& title);

    void processMessages();

    // Frees everything the application owns: forms run their destroy hook first, then the
    // owner window goes with all its children. The window handle is gone afterwards.
    void destroyOwnedObjects();

    // The keyboard dispatcher of this library's forms and popup menus (installed on the
    // host's QApplication the first time it is asked for).
    KeyDispatcher& keyDispatcher();

private:
    Application();
    ~Application();

    void showDefault(const QString& text) noexcept;

    QPointer<QWidget> owner_;
    bool handleCreated_ = false;
    ExceptionHandler handler_;
    QString title_;
    std::unique_ptr<KeyDispatcher> keyDispatcher_;
};

// The silent abort: ends the current action without any message.
class Abort : public std::exception {
public:
    const char* what() const noexcept override;
};

// Throws Abort. Call it qualified (platform::ui::abort()) or as abortAction() where
// std::abort is in scope as well.
[[noreturn]] void abort();
[[noreturn]] inline void abortAction() { abort(); }

} // namespace platform::ui
