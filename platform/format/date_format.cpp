#include "platform/format/date_format.h"

#include "platform/format/conversion_error.h"

#include <string>

namespace platform::fmt {
namespace {

// Formats that name further formats (c, ddddd, t, ...) are expanded at most this deep, so a
// settings format that names itself cannot recurse without end.
constexpr int kMaxNesting = 3;

QString padded(int number, int width)
{
    return QString::number(number).rightJustified(width, '0');
}

class DateTimeWriter {
public:
    DateTimeWriter(DateTime value, const FormatSettings& settings)
        : date_(value.date()), time_(value.time()), hasTime_(time_.msecsSinceStartOfDay() != 0),
          settings_(settings) {}

    QString write(const QString& mask)
    {
        append(mask, 0);
        return out_;
    }

private:
    void append(const QString& mask, int depth)
    {
        if (depth > kMaxNesting)
            return;
        qsizetype i = 0;
        while (i < mask.size()) {
            const QChar c = mask[i];
            const QChar lower = c.toLower();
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
                out_.append(run <= 2 ? padded(date_.year() % 100, 2) : padded(date_.year(), 4));
                break;
            case 'h':
                appendHour(mask, i, run);
                break;
            case 'n':
                out_.append(run >= 2 ? padded(time_.minute(), 2) : QString::number(time_.minute()));
                break;
            case 's':
                out_.append(run >= 2 ? padded(time_.second(), 2) : QString::number(time_.second()));
                break;
            case 'z':
                out_.append(run >= 2 ? padded(time_.msec(), 3) : QString::number(time_.msec()));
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
        const QChar lower = mask[i].toLower();
        qsizetype end = i + 1;
        while (end < mask.size() && mask[end].toLower() == lower)
            ++end;
        return end - i;
    }

    void appendDay(qsizetype count, int depth)
    {
        const int weekday = date_.dayOfWeek() % 7;  // Sunday = 0
        switch (count) {
        case 1: out_.append(QString::number(date_.day())); break;
        case 2: out_.append(padded(date_.day(), 2)); break;
        case 3: out_.append(settings_.shortDayNames[static_cast<size_t>(weekday)]); break;
        case 4: out_.append(settings_.longDayNames[static_cast<size_t>(weekday)]); break;
        case 5: append(settings_.shortDateFormat, depth + 1); break;
        default: append(settings_.longDateFormat, depth + 1); break;
        }
    }

    void appendMonthOrMinute(qsizetype count)
    {
        if (lastSpecifier_ == 'h' && count <= 2) {
            out_.append(count == 2 ? padded(time_.minute(), 2) : QString::number(time_.minute()));
            return;
        }
        const size_t month = static_cast<size_t>(date_.month() - 1);
        switch (count) {
        case 1: out_.append(QString::number(date_.month())); break;
        case 2: out_.append(padded(date_.month(), 2)); break;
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
        out_.append(run >= 2 ? padded(hour, 2) : QString::number(hour));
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
        for (const char* specifier : {"am/pm", "ampm", "a/p"}) {
            const QString s = QString::fromLatin1(specifier);
            if (mask.mid(i, s.size()).compare(s, Qt::CaseInsensitive) == 0)
                return s.size();
        }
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
    QTime time_;
    bool hasTime_;
    const FormatSettings& settings_;
    QString out_;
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
