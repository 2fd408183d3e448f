#pragma once

#include <QString>

namespace host {

struct HostOptions {
    QString databaseFolder;
    QString libraryPath;
    int language = 1;
    int company = 1;
};

} // namespace host
