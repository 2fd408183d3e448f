// The exports every plug-in library has: the session hand-over, the release before
// unload, and the stand-in host's diagnostics. Built into each library as objects.
#include "libraries/common/diagnostics.h"
#include "libraries/common/export_macro.h"
#include "platform/db/handle.h"
#include "runtime/library_lifecycle.h"

QUADREL_EXPORT void DBSync(void*, QuadrelDatabaseHandle* handle, void*)
{
    quadrel::DBSync(handle);
}

QUADREL_EXPORT void LibExit()
{
    quadrel::LibExit();
}

QUADREL_EXPORT const char* QuadrelDiagnostics(const char* query)
{
    return quadrel::diagnostics(query);
}
