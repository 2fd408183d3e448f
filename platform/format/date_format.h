#pragma once

#include "platform/format/datetime.h"
#include "platform/format/format_settings.h"

#include <QString>
#include <QVarLengthArray>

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

// A date mask read once, for formatting many values under it: formatDateTime(mask, v) and
// DateMask(mask).format(v) give the same text. The formats of the settings that the mask names
// (c, ddddd, t, ...) are read when a value is formatted, under the settings given then.
class DateMask {
public:
    explicit DateMask(const QString& mask);
    QString format(DateTime value, const FormatSettings& settings) const;

    const QString& text() const { return mask_; }

    // One piece of a mask: a specifier with its run of letters, or text copied as it stands.
    struct Token {
        enum class Kind : unsigned char { Text, DateSeparator, TimeSeparator, Specifier, AmPm };
        Kind kind = Kind::Text;
        char16_t letter = 0;       // a specifier's letter, lower case
        unsigned char count = 0;   // how many of its letters the specifier took (its run for 'y')
        bool twelveHour = false;   // an hour with an am/pm specifier after it
        qsizetype start = 0;       // Text: the text; AmPm: the specifier as written
        qsizetype length = 0;
    };
    // A mask's pieces; those of the usual masks are held without an allocation of their own.
    using Tokens = QVarLengthArray<Token, 16>;

private:
    QString mask_;
    Tokens tokens_;
};

// The date under the short date format.
QString dateToStr(DateTime value);
// The date, and a blank and the time under the long time format when the time is not midnight.
QString dateTimeToStr(DateTime value);
// The time under the long time format.
QString timeToStr(DateTime value);

} // namespace platform::fmt
