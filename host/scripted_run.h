#pragma once

#include "host/host_options.h"

#include <functional>

namespace host {

// Load, DBSync, an error routed to the library's error form, LibExit, unload;
// each step is told through say. Returns the process exit code.
int runScripted(const HostOptions& options, const std::function<void(const QString&)>& say);

} // namespace host
