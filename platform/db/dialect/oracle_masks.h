#pragma once

#include <QDateTime>
#include <QString>

namespace platform::db::dialect {

// Session date format used where a date meets text without a mask.
inline constexpr const char* kDefaultDateMask = "DD/MM/YYYY";

// TO_CHAR of a date: YYYY, YY, MM, DD, HH24, HH/HH12, MI, SS, "quoted text"; other characters are copied.
QString formatDate(const QDateTime& value, const QString& mask);

// TO_DATE: reads text by the same mask elements; throws std::runtime_error when the text does not fit.
QDateTime parseDate(const QString& text, const QString& mask);

// TO_CHAR of a number: 9 and 0 digits, "." or "D" decimal point, "," or "G" group separator, FM prefix.
// Like the original a sign position is kept in front ("09" formats 5 as " 05"); FM drops the padding.
// A value too wide for the mask gives a row of '#'.
QString formatNumber(double value, const QString& mask);

// TO_CHAR of a number without a mask: shortest text, no trailing ".0".
QString numberText(double value);

} // namespace platform::db::dialect
