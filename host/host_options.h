#pragma once

#include <QString>
#include <QStringList>

namespace host {

struct HostOptions {
    QString databaseFolder;
    QStringList libraryPaths; // one or more plug-in libraries, loaded side by side
    int language = 1;
    int company = 1;
};

} // namespace host
