#pragma once

#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

namespace platform::db {
class Param;
class Query;
}

namespace quadrel {

// Parameter values a caller hands over with a statement, as name and value pairs.
using ParamValues = std::vector<std::pair<QString, QVariant>>;

// Binds a value by its type: floating point, integer, date-time, text; an invalid or
// null value binds NULL. A date binds its midnight and a date-time its date and time of day as
// they read, with no time zone: a day whose midnight the local zone skips keeps its midnight.
void bindValue(platform::db::Param& param, const QVariant& value);
void bindValues(platform::db::Query& query, const ParamValues& values);

} // namespace quadrel
