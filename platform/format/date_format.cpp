#include "platform/format/date_format.h"

#include "platform/format/conversion_error.h"
#include "platform/format/text_buffer.h"

#include <string>

namespace platform::fmt {
namespace {

QChar lowered(QChar c)
{
    const char16_t code = c.unicode();
    if (code < 0x80)
        return QChar(code >= u'A' && code <= u'Z' ? char16_t(code + 32) : code);
    return c.toLower();
}

// Formats that name further formats (c, ddddd, t, ...) are expanded at most this deep, so a
// settings format that names itself cannot recurse without end.
constexpr int kMaxNesting = 3;

class DateTimeWriter {
public:
    DateTimeWriter(DateTime value, const FormatSettings& settings)
        : date_(value.date()), time_(value.time()), hasTime_(time_.msecsSinceStartOfDay() != 0),
          settings_(settings)
    {
        date_.getDate(&year_, &month_, &day_);
    }

    QString write(const QString& mask)
    {
        out_.reserve(mask.size() + 8);
        append(mask, 0);
        return out_.toString();
    }

private:
    void append(const QString& mask, int depth)
    {
        if (depth > kMaxNesting)
            return;
        qsizetype i = 0;
        while (i < mask.size()) {
            const QChar c = mask[i];
            const QChar lower = lowered(c);
            const qsizetype run = runLength(mask, i);
            if (c == '\'' || c == '"') {
                const qsizetype end = mask.indexOf(c, i + 1);
                const qsizetype stop = end < 0 ? mask.size() : end;
                out_.append(mask.mid(i + 1, stop - i - 1));
                i = stop + 1;
                continue;
            }
            if (lower == 'a' && appendAmPm(mask, i))
                continue;
            switch (lower.unicode()) {
            case 'c':
                append(settings_.shortDateFormat, depth + 1);
                if (hasTime_) {
                    out_.append(' ');
                    append(settings_.longTimeFormat, depth + 1);
                }
                lastSpecifier_ = 'c';
                i += 1;
                continue;
            case 'd':
                appendDay(std::min<qsizetype>(run, 6), depth);
                break;
            case 'm':
                appendMonthOrMinute(std::min<qsizetype>(run, 4));
                break;
            case 'y':
                if (run <= 2)
                    appendPadded(year_ % 100, 2);
                else
                    appendPadded(year_, 4);
                break;
            case 'h':
                appendHour(mask, i, run);
                break;
            case 'n':
                appendPadded(time_.minute(), run >= 2 ? 2 : 1);
                break;
            case 's':
                appendPadded(time_.second(), run >= 2 ? 2 : 1);
                break;
            case 'z':
                appendPadded(time_.msec(), run >= 2 ? 3 : 1);
                break;
            case 't':
                append(run >= 2 ? settings_.longTimeFormat : settings_.shortTimeFormat, depth + 1);
                break;
            case '/':
                out_.append(settings_.dateSeparator);
                i += 1;
                continue;
            case ':':
                out_.append(settings_.timeSeparator);
                i += 1;
                continue;
            default:
                out_.append(c);
                i += 1;
                continue;
            }
            lastSpecifier_ = lower;
            i += consumed(lower, run);
        }
    }

    // How many characters of a run of one specifier letter the specifier takes.
    static qsizetype consumed(QChar lower, qsizetype run)
    {
        switch (lower.unicode()) {
        case 'd': return std::min<qsizetype>(run, 6);
        case 'm': return std::min<qsizetype>(run, 4);
        case 'y': return run <= 2 ? run : std::min<qsizetype>(run, 4);
        case 'z': return std::min<qsizetype>(run, 3);
        default: return std::min<qsizetype>(run, 2);
        }
    }

    static qsizetype runLength(const QString& mask, qsizetype i)
    {
        const QChar lower = lowered(mask[i]);
        qsizetype end = i + 1;
        while (end < mask.size() && lowered(mask[end]) == lower)
            ++end;
        return end - i;
    }

    // The number with at least `width` digits, zeros in front.
    void appendPadded(int number, int width)
    {
        if (number < 0) {
            out_.append(QString::number(number).rightJustified(width, '0'));
            return;
        }
        char digits[12];
        int count = 0;
        do {
            digits[count++] = char('0' + number % 10);
            number /= 10;
        } while (number > 0);
        for (int i = count; i < width; ++i)
            out_.append(u'0');
        while (count > 0)
            out_.append(QLatin1Char(digits[--count]));
    }

    void appendDay(qsizetype count, int depth)
    {
        const auto weekday = [this] { return static_cast<size_t>(date_.dayOfWeek() % 7); }; // Sunday = 0
        switch (count) {
        case 1: appendPadded(day_, 1); break;
        case 2: appendPadded(day_, 2); break;
        case 3: out_.append(settings_.shortDayNames[weekday()]); break;
        case 4: out_.append(settings_.longDayNames[weekday()]); break;
        case 5: append(settings_.shortDateFormat, depth + 1); break;
        default: append(settings_.longDateFormat, depth + 1); break;
        }
    }

    void appendMonthOrMinute(qsizetype count)
    {
        if (lastSpecifier_ == 'h' && count <= 2) {
            appendPadded(time_.minute(), count == 2 ? 2 : 1);
            return;
        }
        const size_t month = static_cast<size_t>(month_ - 1);
        switch (count) {
        case 1: appendPadded(month_, 1); break;
        case 2: appendPadded(month_, 2); break;
        case 3: out_.append(settings_.shortMonthNames[month]); break;
        default: out_.append(settings_.longMonthNames[month]); break;
        }
    }

    void appendHour(const QString& mask, qsizetype i, qsizetype run)
    {
        int hour = time_.hour();
        if (hasAmPmAfter(mask, i)) {
            hour %= 12;
            if (hour == 0)
                hour = 12;
        }
        appendPadded(hour, run >= 2 ? 2 : 1);
    }

    // Whether an am/pm specifier follows in the mask, outside quoted text.
    static bool hasAmPmAfter(const QString& mask, qsizetype from)
    {
        QChar quote;
        for (qsizetype i = from; i < mask.size(); ++i) {
            const QChar c = mask[i];
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == '\'' || c == '"') {
                quote = c;
            } else if (amPmLength(mask, i) > 0) {
                return true;
            }
        }
        return false;
    }

    static qsizetype amPmLength(const QString& mask, qsizetype i)
    {
        if (mask[i] != u'a' && mask[i] != u'A')
            return 0;
        const QStringView rest = QStringView(mask).mid(i);
        for (const QLatin1StringView specifier : {QLatin1StringView("am/pm"), QLatin1StringView("ampm"), QLatin1StringView("a/p")})
            if (rest.startsWith(specifier, Qt::CaseInsensitive))
                return specifier.size();
        return 0;
    }

    bool appendAmPm(const QString& mask, qsizetype& i)
    {
        const qsizetype length = amPmLength(mask, i);
        if (length == 0)
            return false;
        const bool pm = time_.hour() >= 12;
        const QString specifier = mask.mid(i, length);
        if (specifier.compare("ampm", Qt::CaseInsensitive) == 0) {
            out_.append(pm ? settings_.timePMString : settings_.timeAMString);
        } else if (length == 5) {  // am/pm: the letters in the mask's own case
            out_.append(pm ? specifier.mid(3, 2) : specifier.left(2));
        } else {  // a/p
            out_.append(pm ? specifier.mid(2, 1) : specifier.left(1));
        }
        lastSpecifier_ = 'a';
        i += length;
        return true;
    }

    QDate date_;
    int year_ = 0;
    int month_ = 0;
    int day_ = 0;
    QTime time_;
    bool hasTime_;
    const FormatSettings& settings_;
    TextBuffer out_;
    QChar lastSpecifier_;
};

} // namespace

QString formatDateTime(const QString& mask, DateTime value, const FormatSettings& settings)
{
    if (!value.date().isValid())
        throw ConversionError("Invalid date-time value: " + std::to_string(value.days()));
    return DateTimeWriter(value, settings).write(mask.isEmpty() ? QStringLiteral("c") : mask);
}

QString formatDateTime(const QString& mask, DateTime value)
{
    return formatDateTime(mask, value, formatSettings());
}

QString dateToStr(DateTime value)
{
    return formatDateTime("ddddd", value);
}

QString dateTimeToStr(DateTime value)
{
    return formatDateTime("c", value);
}

QString timeToStr(DateTime value)
{
    return formatDateTime("tt", value);
}

} // namespace platform::fmt
