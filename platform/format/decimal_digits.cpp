#include "platform/format/decimal_digits.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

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
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", kSignificantDigits - 1, std::fabs(value));
    // buffer: d.dddddddddddddde+XX
    std::string digits;
    const char* p = buffer;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digits.push_back(*p);
    const int exponent10 = (*p == 'e') ? std::atoi(p + 1) : 0;
    result.digits = digits;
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
