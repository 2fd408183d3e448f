#include "platform/report/value_format.h"

#include "platform/format/date_format.h"
#include "platform/format/datetime.h"
#include "platform/format/number_format.h"
#include "platform/format/variant_number.h"

#include <QDateTime>
#include <cstdlib>

namespace platform::report {
namespace {

constexpr qlonglong kPlainDigitsBelow = 1'000'000'000'000'000; // 10^15

QString formatDate(fmt::DateTime dateTime, const QString& mask)
{
    return mask.isEmpty() ? fmt::dateTimeToStr(dateTime) : fmt::formatDateTime(mask, dateTime);
}

} // namespace

QString formatValue(const QVariant& value, const QString& mask)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return formatDate(fmt::DateTime::fromQDate(value.toDate()), mask);
    case QMetaType::QDateTime:
        return formatDate(fmt::DateTime::fromQDateTime(value.toDateTime()), mask);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Long:
        // A whole number with no mask prints as its digits, as the general number format has
        // them below fifteen digits; the common case of codes and ids, without the mask machinery.
        if (mask.isEmpty() && std::abs(value.toLongLong()) < kPlainDigitsBelow)
            return QString::number(value.toLongLong());
        return fmt::formatFloat(mask, value.toDouble());
    default:
        return fmt::holdsNumber(value) ? fmt::formatFloat(mask, value.toDouble()) : value.toString();
    }
}

} // namespace platform::report
