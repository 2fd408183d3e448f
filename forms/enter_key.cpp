#include "forms/enter_key.h"

#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/widgets/table_view_grid.h"

namespace quadrel {

namespace {

// The grid the control belongs to: a grid's focus may sit on its viewport, so look up to the form.
platform::widgets::QueryGrid* gridOf(QWidget* control)
{
    for (QWidget* widget = control; widget && !widget->isWindow(); widget = widget->parentWidget())
        if (auto* grid = qobject_cast<platform::widgets::QueryGrid*>(widget))
            return grid;
    return nullptr;
}

} // namespace

void handleEnterKey(platform::ui::Form& form, QChar& key, TableViewEnter tableView)
{
    if (!platform::ui::isEnter(key))
        return;
    platform::widgets::QueryGrid* grid = gridOf(form.activeControl());
    if (grid && qobject_cast<platform::widgets::TableViewGrid*>(grid)) {
        if (tableView == TableViewEnter::LeftToTheGrid)
            return;
        platform::ui::moveFocusOnEnter(form, key, nullptr);
        return;
    }
    if (grid) {
        platform::ui::selectNextColumn(*grid);
        return;
    }
    platform::ui::moveFocusOnEnter(form, key);
}

} // namespace quadrel
