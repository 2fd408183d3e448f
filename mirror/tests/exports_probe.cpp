// A plug-in library built only for the tests: the invoice-mirror exports exactly as the second
// library carries them, over its own copy of the platform, with a DBSync that attaches its
// database to the host's session.
#include "mirror/impressao_espelho.h"
#include "platform/db/database.h"
#include "platform/db/handle.h"

#include <memory>

#define QUADREL_EXPORT extern "C" __attribute__((visibility("default")))

#include "mirror/mirror_exports.inc"

namespace {
std::unique_ptr<platform::db::Database> database;
}

QUADREL_EXPORT void DBSync(void*, QuadrelDatabaseHandle* handle, void*)
{
    database = std::make_unique<platform::db::Database>(QStringLiteral("Data_Base"));
    database->attach(*handle);
}

QUADREL_EXPORT void LibExit()
{
    database.reset();
}
