/*
 * Converts the variant held by a field into the type the caller asks for. Text and blobs are
 * parsed, while asInteger() relies on asLargeInt(), which in turn falls back on asFloat() for what
 * it cannot read exactly. NULL is settled before a conversion starts, so the parsers never see it.
 */
#include "platform/db/field.h"

#include "platform/db/date_text.h"
#include "platform/db/dialect/oracle_masks.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace platform::db {
namespace {

bool isText(const QVariant& value) { return value.typeId() == QMetaType::QString; }
bool isBlob(const QVariant& value) { return value.typeId() == QMetaType::QByteArray; }

} // namespace

QString Field::asString() const
{
    if (isNull())
        return {};
    if (isText(value_))
        return value_.toString();
    if (isBlob(value_))
        return QString::fromUtf8(value_.toByteArray());
    if (value_.typeId() == QMetaType::Double)
        return dialect::numberText(value_.toDouble());
    return value_.toString();
}

double Field::asFloat() const
{
    if (isNull())
        return 0.0;
    if (isText(value_) || isBlob(value_)) {
        // Blanks around the number are accepted, but blank text throws, unlike NULL, which gives
        // 0.
        const QString text = asString().trimmed();
        bool ok = false;
        const double number = text.toDouble(&ok);
        if (!ok)
            throw std::runtime_error(QStringLiteral("Field '%1': '%2' is not a valid number").arg(name_, text).toStdString());
        return number;
    }
    return value_.toDouble();
}

qint64 Field::asLargeInt() const
{
    if (isNull())
        return 0;
    if (value_.typeId() == QMetaType::LongLong || value_.typeId() == QMetaType::Int)
        return value_.toLongLong();
    if (isText(value_)) {
        bool ok = false;
        // Whole-number text skips the detour through double, which would turn 9007199254740993
        // into 9007199254740992.
        const qint64 number = value_.toString().trimmed().toLongLong(&ok);
        if (ok)
            return number;
    }
    // Halves round away from zero: "2.5" gives 3 and "-2.5" gives -3.
    return std::llround(asFloat());
}

int Field::asInteger() const
{
    const qint64 value = asLargeInt();
    // Compared as 64 bits before narrowing, so 2147483648 throws instead of wrapping round.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw std::runtime_error(QStringLiteral("Field '%1': %2 is out of the integer range").arg(name_).arg(value).toStdString());
    return static_cast<int>(value);
}

platform::fmt::DateTime Field::asDateTime() const
{
    if (isNull())
        return platform::fmt::DateTime();
    if (isText(value_) || isBlob(value_)) {
        const QString text = asString();
        const auto parsed = parseDateText(text);
        if (!parsed)
            throw std::runtime_error(QStringLiteral("Field '%1': '%2' is not a valid date").arg(name_, text).toStdString());
        return parsed->toDateTime();
    }
    return platform::fmt::DateTime(value_.toDouble());
}

QByteArray Field::asBlob() const
{
    if (isNull())
        return {};
    if (isBlob(value_))
        return value_.toByteArray();
    return asString().toUtf8();
}

} // namespace platform::db
