#pragma once

#include "platform/format/datetime.h"

#include <QDateTime>
#include <QString>
#include <QStringView>
#include <compare>
#include <optional>

namespace platform::db {

// A date as the database keeps it: a day and a time of day to the second, with no time zone.
// Counted in seconds from the start of Julian day 0, so that moving by days and the distance
// between two dates are exact.
class DateValue {
public:
    static constexpr qint64 kSecondsPerDay = 86400;

    constexpr DateValue() = default;
    // The caller checks the parts; an impossible day is not caught here.
    static DateValue fromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static DateValue fromDate(const QDate& date, int secondOfDay = 0);
    static DateValue fromDateTime(platform::fmt::DateTime value);  // rounded to the second
    static DateValue fromQDateTime(const QDateTime& value);        // the wall-clock reading, no zone

    qint64 julianDay() const { return floorDiv(seconds_, kSecondsPerDay); }
    int secondOfDay() const { return int(seconds_ - julianDay() * kSecondsPerDay); }
    bool isMidnight() const { return secondOfDay() == 0; }
    QDate date() const { return QDate::fromJulianDay(julianDay()); }
    QTime time() const { return QTime::fromMSecsSinceStartOfDay(secondOfDay() * 1000); }
    platform::fmt::DateTime toDateTime() const;
    // The reading as a QDateTime that no time zone moves (kept in UTC, which skips no hour): a
    // local date-time would move a midnight that the local zone skips to the first hour the day
    // has, or to another day where the zone skips the whole day.
    QDateTime toQDateTime() const { return QDateTime(date(), time(), Qt::UTC); }

    DateValue plusDays(double days) const;   // fractions move the time of day
    DateValue startOfDay() const { return DateValue(julianDay() * kSecondsPerDay); }
    double daysSince(DateValue other) const { return double(seconds_ - other.seconds_) / kSecondsPerDay; }

    constexpr auto operator<=>(const DateValue&) const = default;

private:
    constexpr explicit DateValue(qint64 seconds) : seconds_(seconds) {}
    static constexpr qint64 floorDiv(qint64 a, qint64 b) { return a / b - ((a % b) < 0 ? 1 : 0); }

    qint64 seconds_ = 0;
};

// The one text form of a date on every path (stored, bound, returned by the SQL functions):
// "YYYY-MM-DD HH:MM:SS", always 19 characters, so that text order is date order and a bound
// date equals the same date stored.
inline constexpr int kDateTextSize = 19;
QString toDateText(DateValue value);
QString toDateText(const QDateTime& value);
// Writes the canonical form into `out` (kDateTextSize bytes, no terminator); false for a year outside 0..9999.
bool writeDateText(DateValue value, char* out);

// Reads a date by position: "YYYY-MM-DD", optionally followed by " HH:MM", ":SS" and a fraction
// of a second (dropped); a "T" may stand for the blank, and blanks around are ignored.
std::optional<DateValue> parseDateText(const char* text, qsizetype size);  // UTF-8 or Latin-1
std::optional<DateValue> parseDateText(QStringView text);

} // namespace platform::db
