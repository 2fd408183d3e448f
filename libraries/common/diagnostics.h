#pragma once

#include <QString>
#include <functional>

namespace quadrel {

// Answers the stand-in host's questions about the library's state. Queries:
// "language", "company", "params" (names only), "param:NAME" (never a password),
// "globals", "shortDateFormat" (and "shortDateFormat=FORMAT" to set it), "exceptionHandler",
// "application", "applicationOwner", "soapRegistry" and "sqlFunctionPrefix" (identities of the library's own
// platform objects), and "raise:TEXT", which runs a
// window handler that fails with TEXT, as a failing form of the library would.
// The returned text stays valid until the next call.
const char* diagnostics(const char* query);

// Adds the queries that begin with `prefix`: the handler gets the rest of the query and
// returns the answer. A library registers the queries of its own forms at load.
void registerDiagnosticsQuery(const QString& prefix, std::function<QString(const QString& argument)> handler);

} // namespace quadrel
