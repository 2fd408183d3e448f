#pragma once

#include <QChar>

namespace platform::ui {
class Form;
}

namespace quadrel {

// Enter (character 13) on a framework form: in a data grid it selects the next
// column (back to the first after the last) and the key goes on to the grid; in
// a memo it is left to the memo; anywhere else the key is swallowed and the focus
// moves to the next control in tab order. Other keys are not touched.
void handleEnterKey(platform::ui::Form& form, QChar& key);

} // namespace quadrel
