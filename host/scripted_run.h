#pragma once

#include "host/host_options.h"
#include "mirror/espelho_nota_saida.h"

#include <functional>

namespace host {

class HostSession;

// Finds an invoice-mirror entry point by its export name.
using EspelhoResolver = std::function<QuadrelEspelhoEntry(const char* exportacao)>;
// Finds the invoice-mirror entry points once the host session exists.
using EspelhoSource = std::function<EspelhoResolver(HostSession& session)>;

// Load, DBSync, an error routed to the library's error form, the reports and the invoice
// mirrors of the demo into files, LibExit, unload; each step is told through say. Returns
// the process exit code.
int runScripted(const HostOptions& options, const std::function<void(const QString&)>& say, const EspelhoSource& espelhos);

} // namespace host
