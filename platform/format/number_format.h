#pragma once

#include "platform/format/format_settings.h"

#include <QString>

namespace platform::fmt {

// Formats a number under a mask of up to three ';'-separated sections (positive;negative;zero).
// In a section: '0' a digit always shown, '#' a digit shown when significant, '.' the decimal
// separator, ',' anywhere turns on thousands grouping, "E+"/"E-" followed by '0's the scientific
// form; text in '...' or "..." and any other character is copied as it stands.
// Rounds half away from zero. A value that rounds to zero is shown by the zero section (or the
// first one) without a sign. An empty mask gives floatToStr.
QString formatFloat(const QString& mask, double value, const FormatSettings& settings);
QString formatFloat(const QString& mask, double value);

// The shortest text of up to 15 significant digits; scientific ("1,5E20") beyond 15 integer
// digits or below 0,00001.
QString floatToStr(double value, const FormatSettings& settings);
QString floatToStr(double value);

} // namespace platform::fmt
