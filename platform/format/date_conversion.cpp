/*
 * Reads typed dates and times into DateTime values, guided by the separators, part order and AM/PM
 * words of the settings. A public call puts a Scanner over the text, and scanDate and scanTime
 * each move its position past what they take and return an empty optional when the text does not
 * fit. The caller then asks atEnd(), so text left over fails the whole read. Only after that is
 * the result stored, which leaves the caller's value untouched on failure. The strTo functions
 * wrap the try forms and turn false into a ConversionError.
 */
#include "platform/format/date_conversion.h"

#include "platform/format/conversion_error.h"

#include <algorithm>
#include <array>
#include <optional>

namespace platform::fmt {
namespace {

// Nine digits stay below the limit of a 32-bit int (999999999 against 2147483647), so the sum in
// scanNumber cannot overflow.
constexpr int kMaxNumberDigits = 9;

enum class DateOrder { DayMonthYear, MonthDayYear, YearMonthDay };

// Finds the order from where d, m and y first stand, in either case: yyyy-mm-dd has y in front,
// m/d/yyyy has m before d. A missing letter gives -1 and does not count as being in front; a
// format with none of them is read as day, month, year.
DateOrder dateOrderOf(const QString& shortDateFormat)
{
    const QString f = shortDateFormat.toLower();
    const qsizetype d = f.indexOf('d'), m = f.indexOf('m'), y = f.indexOf('y');
    if (y >= 0 && (d < 0 || y < d) && (m < 0 || y < m))
        return DateOrder::YearMonthDay;
    if (m >= 0 && (d < 0 || m < d))
        return DateOrder::MonthDayYear;
    return DateOrder::DayMonthYear;
}

// Puts a short year into the hundred years that begin `window` years before the current one. With
// 2024 and a window of 50 the range starts at 1974: 80 becomes 1980, while 30 first becomes 1930,
// lies before the start and moves on to 2030. With a window of 0 the year stays in the current
// century.
int expandTwoDigitYear(int year, int window, int currentYear)
{
    int start = currentYear - window;
    year += start / 100 * 100;
    if (window > 0 && year < start)
        year += 100;
    return year;
}

// The scan methods skip blanks first, and one that fails may still have moved the position, which
// is why a second try needs setPosition.
class Scanner {
public:
    explicit Scanner(const QString& text) : text_(text) {}

    void skipBlanks()
    {
        while (pos_ < text_.size() && text_[pos_] == ' ')
            ++pos_;
    }

    bool atEnd()
    {
        skipBlanks();
        return pos_ >= text_.size();
    }

    bool scanChar(QChar c)
    {
        skipBlanks();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    // A run of decimal digits; `digits` tells how many were read.
    bool scanNumber(int& value, int& digits)
    {
        skipBlanks();
        value = 0;
        digits = 0;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
            if (++digits > kMaxNumberDigits)
                return false;
            value = value * 10 + (text_[pos_].unicode() - '0');
            ++pos_;
        }
        return digits > 0;
    }

    bool scanNumber(int& value)
    {
        int digits = 0;
        return scanNumber(value, digits);
    }

    bool scanWord(const QString& word)
    {
        skipBlanks();
        // An empty word from the settings must not match, or it would count as found in every
        // text.
        if (word.isEmpty() || text_.mid(pos_, word.size()).compare(word, Qt::CaseInsensitive) != 0)
            return false;
        pos_ += word.size();
        return true;
    }

    qsizetype position() const { return pos_; }
    void setPosition(qsizetype pos) { pos_ = pos; }

private:
    const QString& text_;
    qsizetype pos_ = 0;
};

std::optional<QDate> scanDate(Scanner& in, const FormatSettings& settings, Today& today)
{
    std::array<int, 3> parts{};
    int lastDigits = 0;
    if (!in.scanNumber(parts[0]) || !in.scanChar(settings.dateSeparator) || !in.scanNumber(parts[1], lastDigits))
        return std::nullopt;
    const bool hasYear = in.scanChar(settings.dateSeparator);
    if (hasYear && !in.scanNumber(parts[2], lastDigits))
        return std::nullopt;

    const DateOrder order = dateOrderOf(settings.shortDateFormat);
    int day = 0, month = 0, year = 0;
    int yearDigits = 4;
    if (!hasYear) {
        // Today is asked for only by a text that lacks its year or gives two digits of it.
        year = today.year();
        if (order == DateOrder::DayMonthYear) {
            day = parts[0]; month = parts[1];
        } else {
            month = parts[0]; day = parts[1];
        }
    } else {
        switch (order) {
        case DateOrder::DayMonthYear: day = parts[0]; month = parts[1]; year = parts[2]; yearDigits = lastDigits; break;
        case DateOrder::MonthDayYear: month = parts[0]; day = parts[1]; year = parts[2]; yearDigits = lastDigits; break;
        case DateOrder::YearMonthDay: year = parts[0]; month = parts[1]; day = parts[2]; yearDigits = 4; break;
        }
        // The digits typed decide, not the value: 5/3/24 is placed by the window, 5/3/0024 stays
        // year 24.
        if (order != DateOrder::YearMonthDay && yearDigits <= 2)
            year = expandTwoDigitYear(year, settings.twoDigitYearCenturyWindow, today.year());
    }
    // QDate rejects days the month does not have; 29/2 without a year therefore passes only when
    // the current year is a leap year.
    const QDate date(year, month, day);
    if (year < 1 || year > 9999 || !date.isValid())
        return std::nullopt;
    return date;
}

std::optional<QTime> scanTime(Scanner& in, const FormatSettings& settings)
{
    int hour = 0, minute = 0, second = 0, msec = 0;
    if (!in.scanNumber(hour) || !in.scanChar(settings.timeSeparator) || !in.scanNumber(minute))
        return std::nullopt;
    if (in.scanChar(settings.timeSeparator)) {
        if (!in.scanNumber(second))
            return std::nullopt;
        if (in.scanChar('.') || in.scanChar(settings.decimalSeparator)) {
            if (!in.scanNumber(msec))
                return std::nullopt;
        }
    }
    // The longer word goes first: "A" tried before "AM" would take one letter and leave the M
    // behind, and the text would fail at its end.
    const bool am = in.scanWord(settings.timeAMString) || in.scanWord("AM") || in.scanWord("A");
    const bool pm = !am && (in.scanWord(settings.timePMString) || in.scanWord("PM") || in.scanWord("P"));
    if (am || pm) {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        // 12 counts as 0 in its half of the day: 12 AM gives 0, 12 PM gives 12 and 3 PM gives 15.
        hour = (hour % 12) + (pm ? 12 : 0);
    }
    if (hour > 23 || minute > 59 || second > 59 || msec > 999)
        return std::nullopt;
    return QTime(hour, minute, second, msec);
}

// The date and time as read, with no time zone: a local date-time would look up the time zone
// for every value read.
DateTime toDateTime(const QDate& date, const QTime& time)
{
    return DateTime::fromDate(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second(), time.msec());
}

} // namespace

bool tryStrToDate(const QString& text, DateTime& value, const FormatSettings& settings, Today& today)
{
    Scanner in(text);
    const std::optional<QDate> date = scanDate(in, settings, today);
    if (!date || !in.atEnd())
        return false;
    value = toDateTime(*date, QTime(0, 0));
    return true;
}

bool tryStrToDate(const QString& text, DateTime& value, const FormatSettings& settings)
{
    Today today;
    return tryStrToDate(text, value, settings, today);
}

bool tryStrToDate(const QString& text, DateTime& value)
{
    return tryStrToDate(text, value, formatSettings());
}

DateTime strToDate(const QString& text, const FormatSettings& settings)
{
    DateTime value;
    if (!tryStrToDate(text, value, settings))
        throw ConversionError(QStringLiteral("'%1' is not a valid date").arg(text).toStdString());
    return value;
}

DateTime strToDate(const QString& text)
{
    return strToDate(text, formatSettings());
}

bool tryStrToDateTime(const QString& text, DateTime& value, const FormatSettings& settings, Today& today)
{
    Scanner in(text);
    const std::optional<QDate> date = scanDate(in, settings, today);
    if (date) {
        if (in.atEnd()) {
            value = toDateTime(*date, QTime(0, 0));
            return true;
        }
        const std::optional<QTime> time = scanTime(in, settings);
        if (!time || !in.atEnd())
            return false;
        value = toDateTime(*date, *time);
        return true;
    }
    // For 10:30 with a slash as date separator, scanDate has already taken the 10, so the time
    // must be read from the start again.
    in.setPosition(0);
    const std::optional<QTime> time = scanTime(in, settings);
    if (!time || !in.atEnd())
        return false;
    // A whole day counts as 1, so 06:00, which is 21600000 ms, gives 0.25.
    value = DateTime(time->msecsSinceStartOfDay() / 86400000.0);
    return true;
}

bool tryStrToDateTime(const QString& text, DateTime& value, const FormatSettings& settings)
{
    Today today;
    return tryStrToDateTime(text, value, settings, today);
}

bool tryStrToDateTime(const QString& text, DateTime& value)
{
    return tryStrToDateTime(text, value, formatSettings());
}

DateTime strToDateTime(const QString& text, const FormatSettings& settings)
{
    DateTime value;
    if (!tryStrToDateTime(text, value, settings))
        throw ConversionError(QStringLiteral("'%1' is not a valid date and time").arg(text).toStdString());
    return value;
}

DateTime strToDateTime(const QString& text)
{
    return strToDateTime(text, formatSettings());
}

} // namespace platform::fmt
