#pragma once

#include <QString>

namespace platform::db::sqlite {

// The name under which this copy of the platform registers an SQL function that rewritten
// statements call: "quadrel_decode" becomes "quadrel_<id>_decode", where <id> tells this copy
// apart from every other copy loaded in the process. The host and each plug-in library link
// a copy of their own, so a library's statements only ever call its own functions and its
// own session state, and a library that is unloaded takes only its own functions along.
QString localFunctionName(const QString& sharedName);
// The "quadrel_<id>_" that starts every name of this copy.
QString localFunctionPrefix();

} // namespace platform::db::sqlite
