#include "platform/widgets/date_edit.h"

namespace platform::widgets {

DateEdit::DateEdit(QWidget* parent)
    : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
    setDate(QDate::currentDate());
}

platform::fmt::DateTime DateEdit::value() const
{
    const QDate day = date();
    return platform::fmt::DateTime::fromDate(day.year(), day.month(), day.day());
}

void DateEdit::setValue(platform::fmt::DateTime value)
{
    setDate(value.date());
}

} // namespace platform::widgets
