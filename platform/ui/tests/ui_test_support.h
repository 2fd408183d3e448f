#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace platform::ui::testing {

// Shows a window and makes it the active one, so focus and key handling behave as on screen.
inline bool showActive(QWidget& window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

} // namespace platform::ui::testing
