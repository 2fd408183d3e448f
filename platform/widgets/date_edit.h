#pragma once

#include "platform/format/datetime.h"

#include <QDateEdit>

namespace platform::widgets {

// A date edit in the library's "dd/mm/yyyy" form with a drop-down calendar; its value
// is a day count like every date of the system (time of day 0).
class DateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

    platform::fmt::DateTime value() const;
    void setValue(platform::fmt::DateTime value);
};

} // namespace platform::widgets
