/*
 * Sorts a value into one of the parameter's typed setters: null first, then numbers, dates and, as
 * the fallback, text. bindValues looks up a parameter by name for each pair and sends the value
 * down the same path.
 */
#include "forms/param_binding.h"

#include "platform/format/variant_number.h"

#include "platform/db/param.h"
#include "platform/db/query.h"
#include "platform/format/datetime.h"

namespace quadrel {

void bindValue(platform::db::Param& param, const QVariant& value)
{
    // A typed null still reports its type, so this test must stay ahead of the type switch: a null
    // date would otherwise go on to the date branch.
    if (!value.isValid() || value.isNull()) {
        param.clear();
        return;
    }
    if (platform::fmt::holdsNumber(value)) {
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
            param.setAsFloat(value.toDouble());
        else
            param.setAsInteger(value.toLongLong());
        return;
    }
    switch (value.typeId()) {
    case QMetaType::QDate:
        param.setAsDateTime(platform::fmt::DateTime::fromQDate(value.toDate())); // midnight, in no time zone
        break;
    case QMetaType::QDateTime:
        param.setAsDateTime(platform::fmt::DateTime::fromQDateTime(value.toDateTime()));
        break;
    default:
        if (value.canConvert<platform::fmt::DateTime>())
            param.setAsDateTime(value.value<platform::fmt::DateTime>());
        else
            param.setAsString(value.toString());
    }
}

void bindValues(platform::db::Query& query, const ParamValues& values)
{
    for (const auto& [name, value] : values)
        bindValue(query.paramByName(name), value);
}

} // namespace quadrel
