#pragma once

#include <QVariant>

namespace platform::fmt {

// Whether a value is held as a number (integer or floating point), so that number masks apply.
inline bool holdsNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// The value as a double, read straight from the variant when it holds one.
inline double numberOf(const QVariant& value)
{
    return value.typeId() == QMetaType::Double ? value.value<double>() : value.toDouble();
}

} // namespace platform::fmt
