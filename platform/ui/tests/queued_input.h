#pragma once

#include <QPointF>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace platform::ui::testing {

// Puts a left click on the middle of `target` into the window system's queue, as the platform
// does when the user clicks while the program is busy: it reaches the widget only when the
// events are next handled, and only if that handling takes the user's input. (QTest's clicks
// are delivered at once and never wait in the queue.) The target's window must be shown.
inline bool queueClick(QWidget& target)
{
    QWidget* top = target.window();
    QWindow* window = top->windowHandle();
    if (!window)
        return false;
    const QPoint middle = target.rect().center();
    const qreal ratio = window->devicePixelRatio();
    const QPointF local = QPointF(target.mapTo(top, middle)) * ratio;
    const QPointF global = QPointF(target.mapToGlobal(middle)) * ratio;
    // Timestamps apart by more than a double click's interval, as QTest keeps them.
    QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval + 1;
    const ulong pressedAt = ulong(QTest::lastMouseTimestamp);
    QTest::lastMouseTimestamp += 1;
    const ulong releasedAt = ulong(QTest::lastMouseTimestamp);
    return QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
               window, pressedAt, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress)
        && QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
               window, releasedAt, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
}

} // namespace platform::ui::testing
