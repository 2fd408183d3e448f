#pragma once

#include <QStringList>
#include <QVariant>

namespace platform::report {

// The rows a report walks through. The engine reads each row once, in order,
// and may rewind with first() for a second pass.
class Pipeline {
public:
    virtual ~Pipeline() = default;

    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    virtual QStringList fieldNames() const = 0;
    virtual QVariant value(const QString& field) const = 0;

    // Positional access; pipelines that can do better than a lookup by name override it.
    virtual QVariant value(int column) const { return value(fieldNames().at(column)); }
};

} // namespace platform::report
