#pragma once

#include <QChar>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QAbstractItemView;
class QAction;
class QMenu;
class QPoint;
class QWidget;

namespace platform::ui {

class Form;

inline constexpr QChar kEnterKey{u'\r'};
inline constexpr QChar kEscapeKey{u'\x1b'};

bool isEnter(QChar key);
bool isEscape(QChar key);

// Controls that take Enter for themselves (multi-line text editors).
bool keepsEnter(const QWidget* control);

// Enter handling of the base forms, for their formKeyPress(): when the key is Enter and the
// active control does not keep it, the key is swallowed and the focus moves to the next
// control in tab order. Returns true when it did so.
bool moveFocusOnEnter(Form& form, QChar& key,
                      const std::function<bool(const QWidget*)>& keepsEnterPredicate = keepsEnter);

// Moves a grid's current cell one column to the right, back to the first after the last.
void selectNextColumn(QAbstractItemView& grid);

// A popup menu attached to a widget. Its items carry captions with '&' accelerators and
// shortcuts; a shortcut works while the focus is on the widget or inside it (for a menu
// attached to a form, anywhere on the form, while that form is active). Every item's
// handler runs through the guard, with the item (QAction) as sender.
// The menu is a child of the widget and is freed with it.
class PopupMenu : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(QObject* sender)>;
    enum class Attach { ContextMenu, ShortcutsOnly };

    explicit PopupMenu(QWidget* owner, Attach attach = Attach::ContextMenu);
    ~PopupMenu() override;

    QAction* addItem(const QString& name, const QString& caption, const QKeySequence& shortcut, Handler handler);
    QAction* addSeparator();

    QAction* item(const QString& name) const;
    QList<QAction*> items() const;
    QWidget* ownerWidget() const;
    QMenu* menu() const;

    // The enabled, visible item whose shortcut is this key, or nullptr.
    QAction* itemForKey(QKeyCombination key) const;

    void popup(const QPoint& globalPosition);

private:
    QPointer<QWidget> owner_;
    QPointer<QMenu> menu_;
};

// Binds Esc on a form (or any widget and its children) to an action, guarded.
PopupMenu* bindEscape(QWidget* scope, PopupMenu::Handler action);

} // namespace platform::ui
