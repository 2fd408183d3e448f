#pragma once

#include "mirror/espelho_nota_saida.h"
#include "platform/db/handle.h"

#include <QLibrary>
#include <QString>

namespace host {

// A plug-in library loaded for the length of this object's life; its exports
// are resolved by name.
class PluginLibrary {
public:
    explicit PluginLibrary(const QString& path);
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    void dbSync(QuadrelDatabaseHandle& handle);
    void libExit();
    bool hasExport(const char* name);
    // Calls a report entry point: (ignored, modal flag).
    void callReport(const char* name, bool modal);
    // An invoice-mirror entry point: it takes a reference to the host's variable holding its window.
    QuadrelEspelhoEntry resolveEspelho(const char* name);
    QString path() const { return library_.fileName(); }
    // Asks the library's diagnostics export (used by the stand-in host and its tests).
    QString diagnostics(const QString& query);

private:
    QFunctionPointer resolve(const char* name);
    QLibrary library_;
};

} // namespace host
