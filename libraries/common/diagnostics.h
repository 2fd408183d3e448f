#pragma once

namespace quadrel {

// Answers the stand-in host's questions about the library's state. Queries:
// "language", "company", "params" (names only), "param:NAME" (never a password),
// "globals", "shortDateFormat", "exceptionHandler", and "raise:TEXT", which runs a
// window handler that fails with TEXT, as a failing form of the library would.
// The returned text stays valid until the next call.
const char* diagnostics(const char* query);

} // namespace quadrel
