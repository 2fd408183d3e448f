#pragma once

#include "platform/db/database.h"
#include "platform/db/handle.h"
#include "platform/ui/form.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <sqlite3.h>

namespace quadrel::testing {

// An in-memory database as the host would own it, attached as "Data_Base".
class HostDatabase {
public:
    HostDatabase()
    {
        if (sqlite3_open(":memory:", &connection_) != SQLITE_OK)
            throw std::runtime_error("cannot open the test database");
        database_ = std::make_unique<platform::db::Database>(QStringLiteral("Data_Base"));
        database_->attach(QuadrelDatabaseHandle{"sqlite", connection_, "Default"});
    }
    ~HostDatabase()
    {
        database_.reset();
        sqlite3_close(connection_);
    }
    HostDatabase(const HostDatabase&) = delete;
    HostDatabase& operator=(const HostDatabase&) = delete;

    void exec(const char* sql)
    {
        char* error = nullptr;
        if (sqlite3_exec(connection_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string message = error ? error : "unknown";
            sqlite3_free(error);
            throw std::runtime_error(message);
        }
    }

private:
    sqlite3* connection_ = nullptr;
    std::unique_ptr<platform::db::Database> database_;
};

// Shows a window and makes it the active one, so focus and keys behave as on screen.
inline bool showActive(QWidget& window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// Runs `step` once the modal loop that the next call starts is running (it waits
// for a modal window to appear, so work done before the loop starts does not matter).
inline void whenModal(std::function<void()> step, int attempts = 500)
{
    QTimer::singleShot(attempts == 500 ? 0 : 10, [step = std::move(step), attempts]() mutable {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal && attempts > 0) {
            whenModal(std::move(step), attempts - 1);
            return;
        }
        if (modal) {
            QApplication::setActiveWindow(modal);
            modal->activateWindow();
            if (!QTest::qWaitForWindowActive(modal))
                qWarning("the modal window %s did not become active", qPrintable(modal->windowTitle()));
        }
        step();
    });
}

// Presses a key where the user's key would go: the window's focused control, or the window.
inline void pressKey(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = window.focusWidget() ? window.focusWidget() : &window;
    QTest::keyClick(target, key, modifiers);
}

// Deletes a form built with Form::create at the end of a test.
template <class T>
struct FormDeleter {
    void operator()(T* form) const { delete form; }
};
template <class T>
using FormPtr = std::unique_ptr<T, FormDeleter<T>>;

template <class T, class... Args>
FormPtr<T> createForm(Args&&... args)
{
    return FormPtr<T>(platform::ui::Form::create<T>(std::forward<Args>(args)...));
}

} // namespace quadrel::testing
