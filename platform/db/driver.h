#pragma once

#include "platform/db/handle.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace platform::db {

// A prepared statement of the system's dialect. Values travel as QVariant: an invalid QVariant is NULL,
// QByteArray a blob, QString text, double and qint64 numbers (dates are text, see date_text.h).
class Statement {
public:
    virtual ~Statement() = default;

    virtual QString text() const = 0;                 // as given to prepare()
    virtual QStringList parameterNames() const = 0;   // lower case, without the colon
    virtual void bind(const QString& name, const QVariant& value) = 0;  // name as in parameterNames()
    virtual bool returnsRows() const = 0;
    virtual bool step() = 0;                          // runs the statement; true while a row is current
    virtual void reset() = 0;                         // back to before the first step, bindings kept
    virtual int columnCount() const = 0;
    virtual QString columnName(int index) const = 0;
    virtual QVariant columnValue(int index) const = 0;
    // Sets `held` to columnValue(index). `held` is what this statement set it to on the row before:
    // a statement that can tell the column did not change keeps it, so the rows that repeat a text
    // share it rather than read it again.
    virtual void readColumn(int index, QVariant& held) { held = columnValue(index); }
};

// A driver-level connection. A wrapped outside handle is never closed by its Connection.
class Connection {
public:
    virtual ~Connection() = default;

    virtual QString engine() const = 0;
    virtual bool ownsNative() const = 0;
    virtual void* native() const = 0;
    virtual std::unique_ptr<Statement> prepare(const QString& sql) = 0;
    void execute(const QString& sql);  // prepares and runs a statement without parameters
};

class Driver {
public:
    virtual ~Driver() = default;

    virtual QString engine() const = 0;
    // Connects by itself; the driver reads the keys it needs from the "NAME=value" lines.
    virtual std::unique_ptr<Connection> open(const QStringList& params) = 0;
    // Works on an outside connection without owning it.
    virtual std::unique_ptr<Connection> wrap(void* native) = 0;
};

// The library's drivers by engine name (case-insensitive). The SQLite driver is always there.
void registerDriver(std::shared_ptr<Driver> driver);
Driver& findDriver(const QString& engine);

} // namespace platform::db
