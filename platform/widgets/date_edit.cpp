/*
 * Turns a date into masked text and back through one shared format; the time of day is dropped on
 * the way.
 */
#include "platform/widgets/date_edit.h"

#include <QDate>

namespace platform::widgets {

namespace {
const QString kFormat = QStringLiteral("dd/MM/yyyy");
}

DateEdit::DateEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setInputMask(QStringLiteral("99/99/9999;_"));
    clear();
}

std::optional<platform::fmt::DateTime> DateEdit::value() const
{
    // An empty edit still yields the mask's separators, "//", which fail to parse just as an
    // impossible day does.
    const QDate day = QDate::fromString(text(), kFormat);
    if (!day.isValid())
        return std::nullopt;
    return platform::fmt::DateTime::fromDate(day.year(), day.month(), day.day());
}

void DateEdit::setValue(platform::fmt::DateTime value)
{
    setText(value.date().toString(kFormat));
}

} // namespace platform::widgets
