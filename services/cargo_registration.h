#pragma once
// Registration of the cargo platform's interfaces and data-contract types by the four platform
// binding modules. Each routine runs once per registry (a second run within one load registers
// nothing); call them while the library loads, in the library's module order: WSCargas, WSNFe,
// WSCTe, WSMDFe. The finalize routines belong to the library's unload and only reset the run-once
// counters. cargoCatalog() lists every declared type and interface with the modules that carry it.
#include "cargo_modules.h"
