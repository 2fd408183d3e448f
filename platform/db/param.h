#pragma once

#include "platform/format/datetime.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace platform::db {

// A statement parameter, bound by name. It has no value until one is set; clear() sets NULL.
class Param {
public:
    explicit Param(QString name = {}) : name_(std::move(name)) {}

    QString name() const { return name_; }
    bool assigned() const { return assigned_; }
    QVariant value() const { return value_; }  // what the driver binds

    void setAsString(const QString& value) { set(QVariant(value)); }
    void setAsFloat(double value) { set(QVariant(value)); }
    void setAsInteger(qint64 value) { set(QVariant(value)); }
    void setAsDateTime(platform::fmt::DateTime value);
    void setAsBlob(const QByteArray& value) { set(QVariant(value)); }
    void clear() { set(QVariant()); }

private:
    void set(QVariant value)
    {
        value_ = std::move(value);
        assigned_ = true;
    }

    QString name_;
    QVariant value_;
    bool assigned_ = false;
};

} // namespace platform::db
