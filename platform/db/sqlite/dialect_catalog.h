#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace platform::db::sqlite {

// A stored function or procedure kept in the database's routine catalog.
struct Routine {
    QString name;         // fully qualified, upper case
    bool function = false;
    QStringList params;   // parameter names, upper case, in call order
    QString body;         // in the system's dialect
};

// What the adapter must know of the database to rewrite a statement.
struct DialectCatalog {
    QHash<QString, Routine> routines;        // by upper-case qualified name
    QHash<QString, QString> sessionTables;   // "SCHEMA.TABLE" (upper case) -> name of its temp table

    const Routine* routine(const QString& upperName) const
    {
        const auto found = routines.constFind(upperName);
        return found == routines.constEnd() ? nullptr : &found.value();
    }
};

} // namespace platform::db::sqlite
