/*
 * Sits as an event filter on the QCoreApplication, so it sees a key press before the target widget
 * does. eventFilter passes on everything except the first delivery of a press, and dispatch then
 * tries the menus and the form's preview. Returning true ends the press there, while false leaves
 * the original event to Qt. When the preview changes the character, a new event is sent from
 * inside the filter, with replaying_ raised so that it is not previewed a second time.
 */
#include "platform/ui/key_dispatcher.h"

#include "platform/ui/form.h"
#include "platform/ui/keys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace platform::ui {

namespace {

// Keypad Enter and Return are the same key for shortcuts.
QKeyCombination normalizedKey(const QKeyEvent& event)
{
    const int key = event.key() == Qt::Key_Enter ? Qt::Key_Return : event.key();
    // These flags are dropped so that a press compares equal to a shortcut normalized in
    // PopupMenu::itemForKey: keypad Enter arrives as Key_Enter with KeypadModifier and leaves as
    // plain Key_Return.
    const Qt::KeyboardModifiers modifiers =
        event.modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    return QKeyCombination(modifiers, static_cast<Qt::Key>(key));
}

int keyCodeFor(QChar character)
{
    switch (character.unicode()) {
    case u'\r':
        return Qt::Key_Return;
    case u'\x1b':
        return Qt::Key_Escape;
    case u'\b':
        return Qt::Key_Backspace;
    default:
        // Qt numbers the ASCII letters by their capitals, so 'a' (0x61) gives 0x41, Key_A. From
        // 0x80 up only the event's text carries the character.
        return character.unicode() < 0x80 ? int(character.toUpper().unicode()) : int(Qt::Key_unknown);
    }
}

// The widget a key press is meant for: the focused control of its window, or the window.
// Anything else is the same event travelling up to a parent.
bool isFirstDelivery(QWidget* receiver)
{
    QWidget* window = receiver->window();
    QWidget* focused = window->focusWidget();
    return receiver == (focused ? focused : window);
}

} // namespace

KeyDispatcher::KeyDispatcher()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
}

KeyDispatcher::~KeyDispatcher() = default;

QChar KeyDispatcher::characterOf(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kEnterKey;
    case Qt::Key_Escape:
        return kEscapeKey;
    case Qt::Key_Backspace:
        return QChar(u'\b');
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Tab counts as typing nothing, so dispatch skips the preview for it.
        return {};
    default:
        return event.text().isEmpty() ? QChar() : event.text().front();
    }
}

bool KeyDispatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || replaying_ || !watched->isWidgetType())
        return false;
    auto* receiver = static_cast<QWidget*>(watched);
    if (!isFirstDelivery(receiver))
        return false;
    return dispatch(receiver, *static_cast<QKeyEvent*>(event));
}

bool KeyDispatcher::dispatch(QWidget* receiver, QKeyEvent& event)
{
    const QKeyCombination key = normalizedKey(event);
    // The window is searched last and ends the walk, so a dialog's keys do not reach the menus of
    // its parent window.
    for (QWidget* widget = receiver; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
        for (PopupMenu* menu : widget->findChildren<PopupMenu*>(Qt::FindDirectChildrenOnly)) {
            if (QAction* item = menu->itemForKey(key)) {
                item->trigger();
                return true;
            }
        }
    }

    auto* form = qobject_cast<Form*>(receiver->window());
    if (!form || !form->keyPreview())
        return false;
    const QChar typed = characterOf(event);
    if (typed.isNull())
        return false;

    // The preview runs form code that may delete the control; the QPointer then turns null and no
    // replacement is sent.
    QPointer<QWidget> target = receiver;
    const QChar result = form->previewKey(typed);
    if (result == typed)
        return false;
    if (!result.isNull() && target) {
        // The preview replaced the key: the control gets the new character instead.
        QKeyEvent replacement(QEvent::KeyPress, keyCodeFor(result), event.modifiers(), QString(result));
        replaying_ = true;
        QCoreApplication::sendEvent(target, &replacement);
        replaying_ = false;
    }
    return true;
}

} // namespace platform::ui
