#include "datetime.h"

#include <cmath>

namespace platform::fmt {
namespace {
// 30/12/1899 as a Julian day; constant-initialized, so DateTime values built during static
// initialization of other files see the right epoch.
constexpr QDate kEpoch = QDate::fromJulianDay(2415019);
constexpr double kMsecPerDay = 86400000.0;
// Far beyond any calendar date in use (about 270 000 years), yet safe for every conversion below.
constexpr double kMaxDayMagnitude = 1e8;

bool isUsable(double days)
{
    return std::isfinite(days) && std::fabs(days) < kMaxDayMagnitude;
}

// Days before the epoch keep a positive time fraction, as the original type does.
DateTime fromDayAndTime(const QDate& date, const QTime& time)
{
    const double whole = static_cast<double>(kEpoch.daysTo(date));
    const double fraction = time.msecsSinceStartOfDay() / kMsecPerDay;
    return DateTime(whole >= 0 ? whole + fraction : whole - fraction);
}
}

DateTime DateTime::fromQDateTime(const QDateTime& value)
{
    return fromDayAndTime(value.date(), value.time());
}

DateTime DateTime::fromQDate(const QDate& date)
{
    return DateTime(static_cast<double>(kEpoch.daysTo(date))); // no fraction: midnight on either side of the epoch
}

// Built from the parts without a QDateTime: a wall-clock reading needs no time zone.
DateTime DateTime::fromDate(int year, int month, int day, int hour, int minute, int second, int msec)
{
    return fromDayAndTime(QDate(year, month, day), QTime(hour, minute, second, msec));
}

DateTime DateTime::now()
{
    return fromQDateTime(QDateTime::currentDateTime());
}

QDate DateTime::date() const
{
    if (!isUsable(days_))
        return QDate();
    return kEpoch.addDays(static_cast<qint64>(std::trunc(days_)));
}

QTime DateTime::time() const
{
    if (!isUsable(days_))
        return QTime();
    const double fraction = std::fabs(days_ - std::trunc(days_));
    const int msec = static_cast<int>(std::llround(fraction * kMsecPerDay));
    return QTime::fromMSecsSinceStartOfDay(std::min(msec, 86399999));
}

QDateTime DateTime::toQDateTime() const
{
    return QDateTime(date(), time());
}

} // namespace platform::fmt
