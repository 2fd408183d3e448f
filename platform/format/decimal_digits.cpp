#include "platform/format/decimal_digits.h"

#include <charconv>
#include <cmath>
#include <iterator>

namespace platform::fmt {
namespace {

constexpr int kSignificantDigits = 15;
constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
constexpr double kFastScaledBelow = 1e14;

// The 15 significant digits of |value| and the position of the decimal point.
DecimalDigits significantDigits(double value)
{
    DecimalDigits result;
    result.negative = std::signbit(value) && value != 0.0;
    if (value == 0.0)
        return result;
    // Correctly rounded, as printf's "%.14e" gives them, without printf's cost.
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific,
                                       kSignificantDigits - 1);
    // buffer: d.dddddddddddddde+XX
    const char* p = buffer;
    result.digits.reserve(kSignificantDigits);
    for (; p != written.ptr && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            result.digits.push_back(*p);
    int exponent10 = 0;
    if (p != written.ptr) {
        ++p; // 'e'
        const bool negative = *p == '-';
        std::from_chars(p + 1, written.ptr, exponent10);
        if (negative)
            exponent10 = -exponent10;
    }
    result.exponent = exponent10 + 1;
    return result;
}

void stripTrailingZeros(DecimalDigits& number)
{
    while (!number.digits.empty() && number.digits.back() == '0')
        number.digits.pop_back();
    if (number.digits.empty())
        number.exponent = 0;
}

// Keeps the first `keep` digits, rounding the rest half away from zero.
void roundToDigitCount(DecimalDigits& number, int keep)
{
    if (keep < 0) {
        number.digits.clear();
    } else if (keep < static_cast<int>(number.digits.size())) {
        const bool roundUp = number.digits[static_cast<size_t>(keep)] >= '5';
        number.digits.resize(static_cast<size_t>(keep));
        if (roundUp) {
            int i = keep - 1;
            while (i >= 0 && number.digits[static_cast<size_t>(i)] == '9') {
                number.digits[static_cast<size_t>(i)] = '0';
                --i;
            }
            if (i >= 0) {
                ++number.digits[static_cast<size_t>(i)];
            } else {
                number.digits.insert(number.digits.begin(), '1');
                ++number.exponent;
            }
        }
    }
    stripTrailingZeros(number);
}

// |value| to `fractionDigits` places as a whole number: the number's digits with the decimal point
// `fractionDigits` places from the right.
bool scaledExactly(double value, int fractionDigits, DecimalDigits& number)
{
    const std::optional<long long> whole = exactlyScaled(value, fractionDigits);
    if (!whole)
        return false;
    char buffer[24];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, *whole);
    const int length = static_cast<int>(written.ptr - buffer);
    number.negative = std::signbit(value);
    number.digits.assign(buffer, written.ptr);
    number.exponent = length - fractionDigits;
    stripTrailingZeros(number);
    return true;
}

} // namespace

// A value that, scaled by 10^fractionDigits, lands on a whole number of at most 14 digits lies
// within a rounding error of that number over 10^fractionDigits: its 15 significant digits are
// that number's digits, so it needs no rounding and no scientific conversion. Most amounts in a
// report (whole cents, whole units) take this path.
std::optional<long long> exactlyScaled(double value, int fractionDigits)
{
    if (fractionDigits < 0 || fractionDigits >= static_cast<int>(std::size(kPowersOfTen)))
        return std::nullopt;
    const double scaled = std::fabs(value) * kPowersOfTen[fractionDigits];
    if (!(scaled < kFastScaledBelow) || scaled < 1.0)
        return std::nullopt;
    const auto whole = static_cast<long long>(scaled);
    if (static_cast<double>(whole) != scaled)
        return std::nullopt;
    return whole;
}

DecimalDigits roundToFraction(double value, int fractionDigits)
{
    DecimalDigits number;
    if (scaledExactly(value, fractionDigits, number))
        return number;
    number = significantDigits(value);
    if (!number.isZero())
        roundToDigitCount(number, number.exponent + fractionDigits);
    return number;
}

DecimalDigits roundToPrecision(double value, int significantDigitCount)
{
    DecimalDigits number = significantDigits(value);
    if (!number.isZero())
        roundToDigitCount(number, significantDigitCount);
    return number;
}

} // namespace platform::fmt
