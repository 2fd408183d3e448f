#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace platform::db {

// Dates travel as text: "YYYY-MM-DD" at midnight, "YYYY-MM-DD HH:MM:SS" otherwise.
// Midnight has the short form so that a date-only column compares equal to a bound date.
QString toDateText(const QDateTime& value);

// Reads "YYYY-MM-DD", "YYYY-MM-DD HH:MM[:SS[.fff]]" (a "T" may stand for the blank).
std::optional<QDateTime> parseDateText(const QString& text);

} // namespace platform::db
