#include "platform/report/value_format.h"

#include "platform/format/date_format.h"
#include "platform/format/datetime.h"
#include "platform/format/number_format.h"
#include "platform/format/variant_number.h"

#include <QDateTime>

namespace platform::report {
namespace {

QString formatDate(const QDateTime& value, const QString& mask)
{
    const auto dateTime = fmt::DateTime::fromQDateTime(value);
    return mask.isEmpty() ? fmt::dateTimeToStr(dateTime) : fmt::formatDateTime(mask, dateTime);
}

} // namespace

QString formatValue(const QVariant& value, const QString& mask)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return formatDate(QDateTime(value.toDate(), QTime(0, 0), Qt::UTC), mask);
    case QMetaType::QDateTime:
        return formatDate(value.toDateTime(), mask);
    default:
        return fmt::holdsNumber(value) ? fmt::formatFloat(mask, value.toDouble()) : value.toString();
    }
}

} // namespace platform::report
