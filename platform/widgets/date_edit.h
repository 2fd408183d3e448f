#pragma once

#include "platform/format/datetime.h"

#include <QLineEdit>
#include <optional>

namespace platform::widgets {

// A masked date edit in the library's "dd/mm/yyyy" form. It may be left empty; its value
// is a day count like every date of the system (time of day 0).
class DateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

    // The typed date; nothing when the edit is empty or does not hold a valid date.
    std::optional<platform::fmt::DateTime> value() const;
    void setValue(platform::fmt::DateTime value);
};

} // namespace platform::widgets
