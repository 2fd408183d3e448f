#include "forms/enter_key.h"

#include "platform/ui/form.h"
#include "platform/ui/keys.h"

#include <QAbstractItemView>

namespace quadrel {

namespace {

QAbstractItemView* gridOf(QWidget* control)
{
    // A grid's focus may sit on its viewport; look up to the form.
    for (QWidget* widget = control; widget && !widget->isWindow(); widget = widget->parentWidget())
        if (auto* grid = qobject_cast<QAbstractItemView*>(widget))
            return grid;
    return nullptr;
}

} // namespace

void handleEnterKey(platform::ui::Form& form, QChar& key)
{
    if (!platform::ui::isEnter(key))
        return;
    if (QAbstractItemView* grid = gridOf(form.activeControl())) {
        platform::ui::selectNextColumn(*grid);
        return;
    }
    platform::ui::moveFocusOnEnter(form, key);
}

} // namespace quadrel
