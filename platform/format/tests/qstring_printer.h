#pragma once

#include <QDateTime>
#include <QString>
#include <ostream>

// Lets GoogleTest show QString values as text in failure messages.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// And dates and date-times as a reader writes them.
inline void PrintTo(const QDate& date, std::ostream* os)
{
    *os << date.toString(QStringLiteral("dd/MM/yyyy")).toStdString();
}

inline void PrintTo(const QDateTime& moment, std::ostream* os)
{
    *os << moment.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss.zzz")).toStdString();
}
