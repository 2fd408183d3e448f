#pragma once

#include <QDateTime>
#include <compare>

namespace platform::fmt {

// A date-time counted in days since 30/12/1899; the fraction is the time of day,
// so adding 0.125 moves a value by three hours.
class DateTime {
public:
    constexpr DateTime() = default;
    constexpr explicit DateTime(double days) : days_(days) {}

    static DateTime fromQDateTime(const QDateTime& value);
    static DateTime fromQDate(const QDate& date); // at midnight
    static DateTime fromDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int msec = 0);
    static DateTime now();

    // A value that is not a finite number, or lies beyond any calendar, gives an invalid date and time.
    QDateTime toQDateTime() const;
    QDate date() const;
    QTime time() const;
    constexpr double days() const { return days_; }

    constexpr DateTime operator+(double days) const { return DateTime(days_ + days); }
    constexpr DateTime operator-(double days) const { return DateTime(days_ - days); }
    constexpr double operator-(DateTime other) const { return days_ - other.days_; }
    constexpr auto operator<=>(const DateTime&) const = default;

private:
    double days_ = 0.0;
};

} // namespace platform::fmt
