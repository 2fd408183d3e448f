#pragma once

#include <QStringList>
#include <QVariant>
#include <vector>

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

    // A pipeline whose values need converting for the report (text to date, say) may hand out the
    // value as it holds it and convert it apart: value(c) == fromHeld(heldValue(c)). The engine
    // keeps held values and converts only those that are read.
    virtual QVariant heldValue(int column) const { return value(column); }
    // Every held value of the current row at once: out[c] = heldValue(c), for c below out.size().
    virtual void heldValues(std::vector<QVariant>& out) const
    {
        for (std::size_t c = 0; c < out.size(); ++c)
            out[c] = heldValue(static_cast<int>(c));
    }
    virtual QVariant fromHeld(const QVariant& held) const { return held; }
    // fromHeld in place, for a pipeline that can tell a value needing no conversion without copying it.
    virtual void convertHeld(QVariant& held) const { held = fromHeld(held); }
};

} // namespace platform::report
