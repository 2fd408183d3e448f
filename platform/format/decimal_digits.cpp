#include "platform/format/decimal_digits.h"

#include <charconv>
#include <cmath>

namespace platform::fmt {
namespace {

constexpr int kSignificantDigits = 15;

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

} // namespace

DecimalDigits roundToFraction(double value, int fractionDigits)
{
    DecimalDigits number = significantDigits(value);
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
