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
// A report has a handful of masks; a formatter fed endless distinct ones stops keeping them.
constexpr std::size_t kKeptMasks = 64;

QString formatDate(fmt::DateTime dateTime, const QString& mask)
{
    return mask.isEmpty() ? fmt::dateTimeToStr(dateTime) : fmt::formatDateTime(mask, dateTime);
}

// Dates, whole numbers and text as formatValue has them; numbers with a mask through `formatNumber`.
template <class NumberFormatter>
QString formatWith(const QVariant& value, const QString& mask, NumberFormatter&& formatNumber)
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
        return formatNumber(value.toDouble());
    default:
        return fmt::holdsNumber(value) ? formatNumber(value.toDouble()) : value.toString();
    }
}

} // namespace

QString formatValue(const QVariant& value, const QString& mask)
{
    return formatWith(value, mask, [&](double number) { return fmt::formatFloat(mask, number); });
}

QString MaskKeepingFormatter::operator()(const QVariant& value, const QString& mask)
{
    return formatWith(value, mask, [&](double number) {
        return mask.isEmpty() ? fmt::floatToStr(number) : numberMask(mask).format(number, fmt::formatSettings());
    });
}

const fmt::NumberMask& MaskKeepingFormatter::numberMask(const QString& mask)
{
    for (const fmt::NumberMask& kept : numberMasks_)
        if (kept.text() == mask)
            return kept;
    if (numberMasks_.size() == kKeptMasks)
        numberMasks_.clear();
    return numberMasks_.emplace_back(mask);
}

} // namespace platform::report
