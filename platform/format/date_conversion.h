#pragma once

#include "platform/format/datetime.h"
#include "platform/format/format_settings.h"
#include "platform/format/today.h"

#include <QString>

namespace platform::fmt {

// Reads a date in the order of day, month and year that the short date format gives, the parts
// split by the date separator. Day and month take one or two digits; a missing year is the
// current one; a year of one or two digits is placed by the century window. Blanks around the
// parts are allowed; anything else fails. The current year is `today`'s; the forms without it
// read the local clock when a text needs the year.
bool tryStrToDate(const QString& text, DateTime& value, const FormatSettings& settings, Today& today);
bool tryStrToDate(const QString& text, DateTime& value, const FormatSettings& settings);
bool tryStrToDate(const QString& text, DateTime& value);
// As tryStrToDate; throws ConversionError naming the text when it is no date.
DateTime strToDate(const QString& text, const FormatSettings& settings);
DateTime strToDate(const QString& text);

// A date as above followed by a time "h:n[:s[.z]]" with an optional AM/PM, or a time alone
// (on day 0). Throws ConversionError when the text is neither.
bool tryStrToDateTime(const QString& text, DateTime& value, const FormatSettings& settings, Today& today);
bool tryStrToDateTime(const QString& text, DateTime& value, const FormatSettings& settings);
bool tryStrToDateTime(const QString& text, DateTime& value);
DateTime strToDateTime(const QString& text, const FormatSettings& settings);
DateTime strToDateTime(const QString& text);

} // namespace platform::fmt
