#pragma once

#include <QString>
#include <QStringList>

namespace platform::db {

// Value of the first "NAME=value" line whose name matches (case-insensitive); "" when there is none.
inline QString paramLineValue(const QStringList& lines, const QString& name)
{
    for (const QString& line : lines) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals >= 0 && line.left(equals).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1);
    }
    return {};
}

} // namespace platform::db
