/*
 * Converts dates between text, calendar parts, day counts and the single count of seconds that
 * DateValue holds. Both parsers share one template, which checks characters at fixed positions and
 * hands the parts to fromParts(). Writing goes the other way, splitting the count into day and
 * time and placing digits at the same positions, so text written here can be read back.
 */
#include "platform/db/date_text.h"

#include <cmath>

namespace platform::db {
namespace {

// Julian day of 30/12/1899, the day 0 of the platform's date-time type.
constexpr qint64 kDateTimeEpoch = 2415019;

template <typename Char>
int digitAt(const Char* text, qsizetype at)
{
    // A negative char becomes a very large unsigned number, so bytes of multi-byte UTF-8
    // characters fail the digit test.
    const auto c = static_cast<unsigned>(text[at]);
    return c >= '0' && c <= '9' ? int(c - '0') : -1;
}

// A number of `count` digits at `at`, or -1.
template <typename Char>
int numberAt(const Char* text, qsizetype at, int count)
{
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const int digit = digitAt(text, at + i);
        if (digit < 0)
            return -1;
        value = value * 10 + digit;
    }
    return value;
}

template <typename Char>
bool is(const Char* text, qsizetype at, char c)
{
    return static_cast<unsigned>(text[at]) == static_cast<unsigned char>(c);
}

template <typename Char>
std::optional<DateValue> parseByPosition(const Char* text, qsizetype size)
{
    while (size > 0 && static_cast<unsigned>(text[size - 1]) == ' ')
        --size;
    while (size > 0 && static_cast<unsigned>(text[0]) == ' ') {
        ++text;
        --size;
    }
    if (size < 10 || !is(text, 4, '-') || !is(text, 7, '-'))
        return std::nullopt;
    const int year = numberAt(text, 0, 4);
    const int month = numberAt(text, 5, 2);
    const int day = numberAt(text, 8, 2);
    // The month is checked first because the number of days depends on it: "2026-02-29" fails, as
    // that month has 28. QDate has no year 0 and reports 0 days for it, so "0000-01-01" fails too.
    if (year < 0 || month < 1 || month > 12 || day < 1 || day > QDate(year, month, 1).daysInMonth())
        return std::nullopt;
    int hour = 0, minute = 0, second = 0;
    if (size > 10) {
        if ((!is(text, 10, ' ') && !is(text, 10, 'T')) || size < 16 || !is(text, 13, ':'))
            return std::nullopt;
        hour = numberAt(text, 11, 2);
        minute = numberAt(text, 14, 2);
        qsizetype end = 16;
        if (size > 16) {
            if (size < 19 || !is(text, 16, ':'))
                return std::nullopt;
            second = numberAt(text, 17, 2);
            end = 19;
            if (size > 19) {
                // A size of 20 means a point with no digit after it, which is rejected.
                if (!is(text, 19, '.') || size == 20)
                    return std::nullopt;
                for (end = 20; end < size; ++end)
                    if (digitAt(text, end) < 0)
                        return std::nullopt;
            }
        }
        // The lower bounds also catch the -1 that numberAt() gives for anything but digits.
        if (end != size || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
            return std::nullopt;
    }
    return DateValue::fromParts(year, month, day, hour, minute, second);
}

void putDigits(char* out, int value, int count)
{
    // Filled from the last digit back, which pads with zeros: 7 in two places gives "07".
    for (int i = count - 1; i >= 0; --i) {
        out[i] = char('0' + value % 10);
        value /= 10;
    }
}

} // namespace

DateValue DateValue::fromParts(int year, int month, int day, int hour, int minute, int second)
{
    return fromDate(QDate(year, month, day), hour * 3600 + minute * 60 + second);
}

DateValue DateValue::fromDate(const QDate& date, int secondOfDay)
{
    return DateValue(date.toJulianDay() * kSecondsPerDay + secondOfDay);
}

DateValue DateValue::fromDateTime(platform::fmt::DateTime value)
{
    const double days = value.days();
    // Infinity and NaN have no whole number of days to convert, so they give the default value.
    if (!std::isfinite(days))
        return DateValue();
    // Before the epoch the fraction still counts forward from the start of the day.
    const double whole = std::trunc(days);
    // For -1.25 the whole part is -1 and the fraction 0.25, which is 06:00 on 29/12/1899, not
    // 18:00 on the day before.
    const double fraction = std::fabs(days - whole);
    // The rounded seconds are added to the total, so a fraction that rounds up to 86400 carries
    // into midnight of the next day.
    return DateValue((kDateTimeEpoch + qint64(whole)) * kSecondsPerDay + std::llround(fraction * kSecondsPerDay));
}

DateValue DateValue::fromQDateTime(const QDateTime& value)
{
    return fromDate(value.date(), value.time().msecsSinceStartOfDay() / 1000);
}

platform::fmt::DateTime DateValue::toDateTime() const
{
    const double whole = double(julianDay() - kDateTimeEpoch);
    const double fraction = double(secondOfDay()) / kSecondsPerDay;
    // Mirrors fromDateTime(): on days before the epoch the time is subtracted, so 06:00 on
    // 29/12/1899 gives -1.25 again.
    return platform::fmt::DateTime(whole >= 0 ? whole + fraction : whole - fraction);
}

DateValue DateValue::plusDays(double days) const
{
    // The product is rounded, not the days: 0.5 moves by 43200 seconds, and a negative number
    // moves back.
    return DateValue(seconds_ + std::llround(days * kSecondsPerDay));
}

bool writeDateText(DateValue value, char* out)
{
    int year = 0, month = 0, day = 0;
    value.date().getDate(&year, &month, &day);
    // Four digits hold no other year; the check comes before the first write, so on false the
    // buffer is untouched.
    if (year < 0 || year > 9999)
        return false;
    const int second = value.secondOfDay();
    putDigits(out, year, 4);
    out[4] = '-';
    putDigits(out + 5, month, 2);
    out[7] = '-';
    putDigits(out + 8, day, 2);
    out[10] = ' ';
    putDigits(out + 11, second / 3600, 2);
    out[13] = ':';
    // For 18:40:05 the second of the day is 67205: 67205 / 3600 is 18, 67205 / 60 is 1120, whose
    // remainder by 60 is 40, and 67205 % 60 is 5.
    putDigits(out + 14, second / 60 % 60, 2);
    out[16] = ':';
    putDigits(out + 17, second % 60, 2);
    return true;
}

QString toDateText(DateValue value)
{
    char text[kDateTextSize];
    if (!writeDateText(value, text))
        return value.toQDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return QString::fromLatin1(text, kDateTextSize);
}

QString toDateText(const QDateTime& value)
{
    return toDateText(DateValue::fromQDateTime(value));
}

std::optional<DateValue> parseDateText(const char* text, qsizetype size)
{
    return parseByPosition(text, size);
}

std::optional<DateValue> parseDateText(QStringView text)
{
    return parseByPosition(text.utf16(), text.size());
}

} // namespace platform::db
