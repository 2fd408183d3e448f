/*
 * Stores a date-time parameter as date text rather than a number.
 */
#include "platform/db/param.h"

#include "platform/db/date_text.h"

namespace platform::db {

void Param::setAsDateTime(platform::fmt::DateTime value)
{
    set(QVariant(toDateText(DateValue::fromDateTime(value))));
}

} // namespace platform::db
