/*
 * Supplies the key handling that forms share: tests for special keys, focus and grid movement, and
 * menus whose shortcuts work without being opened. A PopupMenu holds its actions in a QMenu, and
 * KeyDispatcher finds the PopupMenu among a widget's direct children and asks itemForKey for a
 * match. A click in the menu and a shortcut both end in the action's triggered signal, so they run
 * the same guarded handler.
 */
#include "platform/ui/keys.h"

#include "platform/ui/form.h"
#include "platform/ui/guard.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace platform::ui {

namespace {
QKeyCombination normalizedShortcut(const QKeySequence& shortcut)
{
    // Only the first key of the sequence is compared. itemForKey skips items without a shortcut
    // before calling this.
    const QKeyCombination key = shortcut[0];
    return key.key() == Qt::Key_Enter ? QKeyCombination(key.keyboardModifiers() & ~Qt::KeypadModifier, Qt::Key_Return)
                                      : QKeyCombination(key.keyboardModifiers() & ~Qt::KeypadModifier, key.key());
}
} // namespace

bool isEnter(QChar key)
{
    return key == kEnterKey;
}

bool isEscape(QChar key)
{
    return key == kEscapeKey;
}

bool keepsEnter(const QWidget* control)
{
    return qobject_cast<const QPlainTextEdit*>(control) || qobject_cast<const QTextEdit*>(control);
}

bool moveFocusOnEnter(Form& form, QChar& key, const std::function<bool(const QWidget*)>& keepsEnterPredicate)
{
    if (!isEnter(key))
        return false;
    QWidget* control = form.activeControl();
    if (control && keepsEnterPredicate && keepsEnterPredicate(control))
        return false;
    // A null key marks the press as swallowed; it is cleared before the focus moves, so the next
    // control is not handed the Enter.
    key = QChar();
    form.selectNext();
    return true;
}

void selectNextColumn(QAbstractItemView& grid)
{
    const QAbstractItemModel* model = grid.model();
    if (!model || model->columnCount() == 0)
        return;
    const QModelIndex current = grid.currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    // The row stays the same: with 3 columns, column 2 leads to (2 + 1) % 3 = 0. Without a current
    // cell the move goes to row 0, column 0, and a model without rows yields an invalid index that
    // leaves the grid as it was.
    const int column = current.isValid() ? (current.column() + 1) % model->columnCount() : 0;
    const QModelIndex next = model->index(row, column);
    if (next.isValid())
        grid.setCurrentIndex(next);
}

PopupMenu::PopupMenu(QWidget* owner, Attach attach)
    : QObject(owner)
    , owner_(owner)
    , menu_(new QMenu(owner)) // a child of the owner, freed with it
{
    // Asking for the dispatcher here makes sure it exists before the first shortcut is typed.
    Application::instance().keyDispatcher(); // its shortcuts are fired by the key dispatcher
    if (attach != Attach::ContextMenu)
        return;
    owner->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(owner, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        // Qt reports the position for a scroll area in the coordinates of its viewport, not of its
        // frame, so the viewport must do the mapping or the menu opens slightly off.
        QWidget* origin = owner_;
        if (auto* scrollArea = qobject_cast<QAbstractScrollArea*>(origin))
            origin = scrollArea->viewport();
        popup(origin->mapToGlobal(position));
    });
}

PopupMenu::~PopupMenu() = default;

QAction* PopupMenu::addItem(const QString& name, const QString& caption, const QKeySequence& shortcut, Handler handler)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    // Shown in the menu; the key dispatcher, not Qt's shortcut map, fires it.
    action->setShortcut(shortcut);
    // The narrow context keeps Qt from firing the item while the focus is in the owner, where the
    // dispatcher already triggers it.
    action->setShortcutContext(Qt::WidgetShortcut);
    connectGuarded(action, &QAction::triggered, this, [handler = std::move(handler)](QObject* sender) {
        if (handler)
            handler(sender);
    });
    menu_->addAction(action);
    return action;
}

QAction* PopupMenu::addSeparator()
{
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    menu_->addAction(separator);
    return separator;
}

QAction* PopupMenu::item(const QString& name) const
{
    for (QAction* action : items()) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

QList<QAction*> PopupMenu::items() const
{
    // The QMenu is a child of the owner widget, not of this object, so its lifetime is separate
    // and the pointer is checked before use.
    return menu_ ? menu_->actions() : QList<QAction*>();
}

QWidget* PopupMenu::ownerWidget() const
{
    return owner_;
}

QMenu* PopupMenu::menu() const
{
    return menu_;
}

QAction* PopupMenu::itemForKey(QKeyCombination key) const
{
    // The first match in menu order wins. A disabled or hidden item does not block a later one
    // with the same key.
    for (QAction* action : items()) {
        if (action->isSeparator() || !action->isEnabled() || !action->isVisible() || action->shortcut().isEmpty())
            continue;
        if (normalizedShortcut(action->shortcut()) == key)
            return action;
    }
    return nullptr;
}

void PopupMenu::popup(const QPoint& globalPosition)
{
    if (menu_)
        menu_->popup(globalPosition);
}

PopupMenu* bindEscape(QWidget* scope, PopupMenu::Handler action)
{
    // ShortcutsOnly leaves the context menu policy of scope alone, so scope can have a visible
    // popup menu as well. Deleting the returned object ends the binding.
    auto* keys = new PopupMenu(scope, PopupMenu::Attach::ShortcutsOnly); // a child of scope
    keys->addItem(QStringLiteral("Escape"), QString(), QKeySequence(Qt::Key_Escape), std::move(action));
    return keys;
}

} // namespace platform::ui
