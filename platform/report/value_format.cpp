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

// The whole number of a value, read straight from the variant when it holds an int or a qlonglong.
qlonglong wholeNumberOf(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int: return value.value<int>();
    case QMetaType::LongLong: return value.value<qlonglong>();
    default: return value.toLongLong();
    }
}

// Dates, whole numbers and text as formatValue has them; numbers and dates with a mask through
// `masks` (its number(double) and date(fmt::DateTime)).
template <class Masks>
QString formatWith(const QVariant& value, const QString& mask, Masks&& masks)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return masks.date(fmt::DateTime::fromQDate(value.value<QDate>()));
    case QMetaType::QDateTime:
        return masks.date(fmt::DateTime::fromQDateTime(value.toDateTime()));
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Long:
        // A whole number with no mask prints as its digits, as the general number format has
        // them below fifteen digits; the common case of codes and ids, without the mask machinery.
        if (const qlonglong whole = wholeNumberOf(value); mask.isEmpty() && std::abs(whole) < kPlainDigitsBelow)
            return QString::number(whole);
        return masks.number(value.toDouble());
    default:
        return fmt::holdsNumber(value) ? masks.number(fmt::numberOf(value)) : value.toString();
    }
}

// Masks read afresh for every value.
struct MasksReadEachTime {
    const QString& mask;
    QString number(double value) const { return fmt::formatFloat(mask, value); }
    QString date(fmt::DateTime value) const
    {
        return mask.isEmpty() ? fmt::dateTimeToStr(value) : fmt::formatDateTime(mask, value);
    }
};

// The mask read before, or read now and kept.
template <class Mask>
const Mask& keptMask(std::vector<Mask>& kept, const QString& mask)
{
    // A component's mask is most often the very text the mask was read from: found without
    // comparing its characters.
    for (const Mask& one : kept)
        if (one.text().constData() == mask.constData() && one.text().size() == mask.size())
            return one;
    for (const Mask& one : kept)
        if (one.text() == mask)
            return one;
    if (kept.size() == kKeptMasks)
        kept.clear();
    return kept.emplace_back(mask);
}

} // namespace

QString formatValue(const QVariant& value, const QString& mask)
{
    return formatWith(value, mask, MasksReadEachTime{mask});
}

QString MaskKeepingFormatter::operator()(const QVariant& value, const QString& mask)
{
    struct KeptMasks {
        MaskKeepingFormatter& self;
        const QString& mask;
        QString number(double value) const
        {
            return mask.isEmpty() ? fmt::floatToStr(value)
                                  : keptMask(self.numberMasks_, mask).format(value, fmt::formatSettings());
        }
        // An empty date mask reads as "c", the date and a time that is not midnight.
        QString date(fmt::DateTime value) const
        {
            return keptMask(self.dateMasks_, mask).format(value, fmt::formatSettings());
        }
    };
    return formatWith(value, mask, KeptMasks{*this, mask});
}

} // namespace platform::report
