#pragma once

#include "platform/format/datetime.h"
#include "platform/format/format_settings.h"

#include <QString>

namespace platform::fmt {

// Formats a date-time under a mask. Specifiers (case-insensitive):
//   d dd ddd dddd ddddd (short date format) dddddd (long date format)
//   m mm mmm mmmm (month; minutes when it follows an hour specifier)  yy yyyy
//   h hh n nn s ss z zzz  t (short time format) tt (long time format)
//   am/pm a/p (the letters in the mask's case; hours become 1-12) ampm (the settings' AM/PM strings)
//   c (short date format, then a blank and the long time format unless the time is midnight)
//   '/' and ':' the settings' date and time separators; '...' and "..." literal text.
// Any other character is copied as it stands. Throws ConversionError for a value that is no
// date (not a finite number).
QString formatDateTime(const QString& mask, DateTime value, const FormatSettings& settings);
QString formatDateTime(const QString& mask, DateTime value);

// The date under the short date format.
QString dateToStr(DateTime value);
// The date, and a blank and the time under the long time format when the time is not midnight.
QString dateTimeToStr(DateTime value);
// The time under the long time format.
QString timeToStr(DateTime value);

} // namespace platform::fmt
