/*
 * Turns text into doubles and 32-bit integers. Decimal text is first rewritten into C form and
 * then parsed by std::from_chars, which ignores the locale; integers are accumulated digit by
 * digit in 64 bits. The try functions do the work and leave their output untouched on failure,
 * while the throwing and Def variants wrap them. Overloads without settings read the shared
 * settings at the time of the call.
 */
#include "platform/format/number_conversion.h"

#include "platform/format/conversion_error.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace platform::fmt {
namespace {

bool isDigit(QChar c) { return c >= '0' && c <= '9'; }

// The value of an ASCII decimal or hexadecimal digit, -1 for any other character.
int digitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    // Letters give 10 to 15, so a caller must still compare the result with its base.
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// Rewrites the number in the C form that std::from_chars reads, or gives "" when the text does
// not have the shape of a number.
std::string normalizedNumber(const QString& text, QChar decimalSeparator)
{
    const QString trimmed = text.trimmed();
    std::string out;
    qsizetype i = 0;
    // std::from_chars accepts no leading plus, so only the minus is copied.
    if (i < trimmed.size() && (trimmed[i] == '+' || trimmed[i] == '-')) {
        if (trimmed[i] == '-')
            out.push_back('-');
        ++i;
    }
    // Counts the digits on both sides of the separator, so "5," and ",5" pass while a lone
    // separator does not.
    int mantissaDigits = 0;
    for (; i < trimmed.size() && isDigit(trimmed[i]); ++i, ++mantissaDigits)
        out.push_back(static_cast<char>(trimmed[i].unicode()));
    if (i < trimmed.size() && trimmed[i] == decimalSeparator) {
        out.push_back('.');
        for (++i; i < trimmed.size() && isDigit(trimmed[i]); ++i, ++mantissaDigits)
            out.push_back(static_cast<char>(trimmed[i].unicode()));
    }
    if (mantissaDigits == 0)
        return {};
    if (i < trimmed.size() && (trimmed[i] == 'e' || trimmed[i] == 'E')) {
        out.push_back('e');
        ++i;
        // Unlike the leading sign, a plus in the exponent is accepted by std::from_chars and can
        // be copied.
        if (i < trimmed.size() && (trimmed[i] == '+' || trimmed[i] == '-'))
            out.push_back(static_cast<char>(trimmed[i++].unicode()));
        int exponentDigits = 0;
        for (; i < trimmed.size() && isDigit(trimmed[i]); ++i, ++exponentDigits)
            out.push_back(static_cast<char>(trimmed[i].unicode()));
        if (exponentDigits == 0)
            return {};
    }
    // A leftover character, such as the point in "1.234,5" when the decimal separator is a comma,
    // makes the whole text invalid.
    return i == trimmed.size() ? out : std::string();
}

} // namespace

bool tryStrToFloat(const QString& text, double& value, const FormatSettings& settings)
{
    const std::string number = normalizedNumber(text, settings.decimalSeparator);
    if (number.empty())
        return false;
    double parsed = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), parsed);
    // The error code catches text such as "1E999", which has a valid shape but fits no double.
    if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

bool tryStrToFloat(const QString& text, double& value)
{
    return tryStrToFloat(text, value, formatSettings());
}

double strToFloat(const QString& text, const FormatSettings& settings)
{
    double value = 0.0;
    if (!tryStrToFloat(text, value, settings))
        throw ConversionError(QStringLiteral("'%1' is not a valid floating point value").arg(text).toStdString());
    return value;
}

double strToFloat(const QString& text)
{
    return strToFloat(text, formatSettings());
}

double strToFloatDef(const QString& text, double defaultValue)
{
    double value = 0.0;
    return tryStrToFloat(text, value) ? value : defaultValue;
}

bool tryStrToInt(const QString& text, int& value)
{
    // Only the blank character is skipped, and only in front: "12 " fails at its last character.
    qsizetype i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= text.size())
        return false;
    // The negative limit is one larger, 2147483648, so the lowest int can be read; widening before
    // the negation keeps it from overflowing.
    const qint64 limit = negative ? -static_cast<qint64>(std::numeric_limits<int>::min())
                                  : std::numeric_limits<int>::max();
    qint64 magnitude = 0;
    for (; i < text.size(); ++i) {
        const int d = digitValue(text[i]);
        if (d < 0 || d >= base)
            return false;
        // Testing after each digit keeps the magnitude far inside 64 bits. The signed limit holds
        // for hexadecimal too: "$7FFFFFFF" passes and "$80000000" fails, while "-$80000000" gives
        // the lowest int.
        magnitude = magnitude * base + d;
        if (magnitude > limit)
            return false;
    }
    value = static_cast<int>(negative ? -magnitude : magnitude);
    return true;
}

int strToInt(const QString& text)
{
    int value = 0;
    if (!tryStrToInt(text, value))
        throw ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(text).toStdString());
    return value;
}

int strToIntDef(const QString& text, int defaultValue)
{
    int value = 0;
    return tryStrToInt(text, value) ? value : defaultValue;
}

} // namespace platform::fmt
