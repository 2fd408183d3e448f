#include "platform/db/date_text.h"

namespace platform::db {

QString toDateText(const QDateTime& value)
{
    const QTime time = value.time();
    const QString date = value.date().toString(QStringLiteral("yyyy-MM-dd"));
    if (time.hour() == 0 && time.minute() == 0 && time.second() == 0)
        return date;
    return date + u' ' + time.toString(QStringLiteral("HH:mm:ss"));
}

std::optional<QDateTime> parseDateText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.size() < 10)
        return std::nullopt;
    const QDate date = QDate::fromString(trimmed.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return std::nullopt;
    if (trimmed.size() == 10)
        return QDateTime(date, QTime(0, 0));
    const QChar separator = trimmed[10];
    if (separator != u' ' && separator != u'T')
        return std::nullopt;
    const QString clock = trimmed.mid(11);
    QTime time;
    for (const char* format : {"HH:mm:ss.zzz", "HH:mm:ss", "HH:mm"}) {
        time = QTime::fromString(clock, QLatin1String(format));
        if (time.isValid())
            break;
    }
    if (!time.isValid()) {
        // Fractions of other lengths than three digits ("10:00:00.5", "10:00:00.123456").
        const qsizetype dot = clock.indexOf(u'.');
        if (dot > 0)
            time = QTime::fromString(clock.left(dot), QStringLiteral("HH:mm:ss"));
        if (!time.isValid())
            return std::nullopt;
    }
    return QDateTime(date, time);
}

} // namespace platform::db
