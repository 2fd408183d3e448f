/*
 * Loads one plug-in and calls its exports by name through fixed function signatures. Each call
 * resolves the name first and throws if it is absent, so callers use hasExport when an export is
 * optional.
 */
#include "host/plugin_library.h"

#include <stdexcept>

namespace host {

namespace {
using DBSyncFunction = void (*)(void*, QuadrelDatabaseHandle*, void*);
using LibExitFunction = void (*)();
using ReportFunction = void (*)(void*, bool);
using MirrorFunction = void (*)(void*);
using DiagnosticsFunction = const char* (*)(const char*);
} // namespace

PluginLibrary::PluginLibrary(const QString& path)
    : library_(path)
{
    // Set before load, so unresolved symbols fail there and not at a later call.
    library_.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!library_.load())
        throw std::runtime_error("cannot load " + path.toStdString() + ": " + library_.errorString().toStdString());
}

PluginLibrary::~PluginLibrary()
{
    // Function pointers taken from this library must not be used after this.
    library_.unload();
}

QFunctionPointer PluginLibrary::resolve(const char* name)
{
    QFunctionPointer function = library_.resolve(name);
    if (!function)
        throw std::runtime_error(std::string("the library exports no ") + name);
    return function;
}

bool PluginLibrary::hasExport(const char* name)
{
    return library_.resolve(name) != nullptr;
}

void PluginLibrary::dbSync(QuadrelDatabaseHandle& handle)
{
    reinterpret_cast<DBSyncFunction>(resolve("DBSync"))(nullptr, &handle, nullptr);
}

void PluginLibrary::libExit()
{
    reinterpret_cast<LibExitFunction>(resolve("LibExit"))();
}

void PluginLibrary::callReport(const char* name, bool modal)
{
    reinterpret_cast<ReportFunction>(resolve(name))(nullptr, modal);
}

void PluginLibrary::callMirror(const char* name, void* windowVariable)
{
    reinterpret_cast<MirrorFunction>(resolve(name))(windowVariable);
}

QString PluginLibrary::diagnostics(const QString& query)
{
    // A named variable keeps the bytes alive during the call; the answer is copied into a QString
    // at once.
    const QByteArray utf8 = query.toUtf8();
    return QString::fromUtf8(reinterpret_cast<DiagnosticsFunction>(resolve("QuadrelDiagnostics"))(utf8.constData()));
}

} // namespace host
