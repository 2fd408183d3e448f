#pragma once

#include <optional>
#include <string>

namespace platform::fmt {

// The magnitude of a finite double as decimal digits: value = 0.d1d2d3... x 10^exponent.
// `digits` has no leading or trailing zeros; zero has no digits and exponent 0.
struct DecimalDigits {
    std::string digits;
    int exponent = 0;
    bool negative = false;

    bool isZero() const { return digits.empty(); }
};

// Rounds |value| to `fractionDigits` places after the decimal point, half away from zero.
// The rounding works on the value's 15 significant decimal digits (all that a double holds),
// so 2.675 rounds to 2.68 the way a user reads it, not to 2.67 as its binary value would.
DecimalDigits roundToFraction(double value, int fractionDigits);

// |value| x 10^fractionDigits when that is a whole number below 10^14 (at least 1): then those
// digits, the decimal point `fractionDigits` places from the right, are |value| rounded to
// `fractionDigits` places as roundToFraction has it. Empty otherwise.
std::optional<long long> exactlyScaled(double value, int fractionDigits);

// Rounds |value| to `significantDigits` significant digits, half away from zero.
DecimalDigits roundToPrecision(double value, int significantDigits);

} // namespace platform::fmt
