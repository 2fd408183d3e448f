#pragma once

#include "platform/format/datetime.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace platform::db {

// A column value of the current row. A NULL reads as "", 0, a zero date or an empty blob.
class Field {
public:
    Field(QString name, QVariant value) : name_(std::move(name)), value_(std::move(value)) {}

    QString name() const { return name_; }
    QVariant value() const { return value_; }
    bool isNull() const { return !value_.isValid() || value_.isNull(); }

    QString asString() const;
    double asFloat() const;        // throws when the text is not a number
    int asInteger() const;         // rounds a fractional value
    qint64 asLargeInt() const;
    platform::fmt::DateTime asDateTime() const;  // throws when the text is not a date
    QByteArray asBlob() const;

private:
    QString name_;
    QVariant value_;
};

} // namespace platform::db
