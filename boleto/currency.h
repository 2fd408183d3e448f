#pragma once

#include <QString>
#include <compare>
#include <cstdint>

namespace boleto {

// An amount of money with four decimal places, held as a whole number of ten-thousandths, so
// that sums and cents never pass through binary floating point.
class Currency {
public:
    constexpr Currency() = default;

    static constexpr Currency fromUnits(std::int64_t tenThousandths) { return Currency(tenThousandths); }
    static constexpr Currency fromCents(std::int64_t cents) { return Currency(cents * 100); }
    // Reads "1234.56", "-0.5" or "1234,5678": an optional sign, digits and at most four decimals
    // after a point or a comma. Throws BoletoError for anything else.
    static Currency parse(const QString& text);

    constexpr std::int64_t units() const { return units_; }
    // Whole cents, rounded half away from zero; defined for every amount, the ends of the range
    // included.
    constexpr std::int64_t roundedCents() const
    {
        const std::int64_t cents = units_ / 100;
        const std::int64_t rest = units_ % 100;
        return rest >= 50 ? cents + 1 : rest <= -50 ? cents - 1 : cents;
    }
    // "1234.56": two decimals, rounded like roundedCents().
    QString toString() const;

    constexpr Currency operator+(Currency other) const { return Currency(units_ + other.units_); }
    constexpr Currency operator-(Currency other) const { return Currency(units_ - other.units_); }
    constexpr Currency operator-() const { return Currency(-units_); }
    constexpr Currency& operator+=(Currency other) { units_ += other.units_; return *this; }
    constexpr Currency& operator-=(Currency other) { units_ -= other.units_; return *this; }
    constexpr auto operator<=>(const Currency&) const = default;

private:
    constexpr explicit Currency(std::int64_t units) : units_(units) {}
    std::int64_t units_ = 0;
};

} // namespace boleto
