#pragma once

#include "platform/format/format_settings.h"

#include <QString>

namespace platform::fmt {

// Reads a decimal number written with the settings' decimal separator: optional sign, digits,
// decimal part and exponent ("-1234,5", "1,5E3"); blanks around it are allowed. Thousands
// separators are not. strToFloat throws ConversionError naming the text when it is no number.
bool tryStrToFloat(const QString& text, double& value, const FormatSettings& settings);
bool tryStrToFloat(const QString& text, double& value);
double strToFloat(const QString& text, const FormatSettings& settings);
double strToFloat(const QString& text);
double strToFloatDef(const QString& text, double defaultValue);

// Reads a 32-bit integer: leading blanks, an optional sign, then decimal digits or hexadecimal
// ones after "$" or "0x". Nothing may follow. strToInt throws ConversionError when it fails.
bool tryStrToInt(const QString& text, int& value);
int strToInt(const QString& text);
int strToIntDef(const QString& text, int defaultValue);

} // namespace platform::fmt
