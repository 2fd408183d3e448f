#pragma once

#include <QChar>

namespace platform::ui {
class Form;
}

namespace quadrel {

// What Enter does in a table-view grid (platform::widgets::TableViewGrid): the single-window
// forms leave the key to it, the report forms know no such grid and move on.
enum class TableViewEnter { LeftToTheGrid, MovesOn };

// Enter (character 13) on a framework form: in a data grid it selects the next column (back
// to the first after the last) and the key goes on to the grid; in a memo it is left to the
// memo; in a table-view grid it is left to the grid or moves on, as `tableView` says; anywhere
// else the key is swallowed and the focus moves to the next control in tab order. Other keys
// are not touched.
void handleEnterKey(platform::ui::Form& form, QChar& key, TableViewEnter tableView);

} // namespace quadrel
