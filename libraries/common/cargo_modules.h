#pragma once

// The cargo platform's binding modules (shipment, invoice, transport-document and manifest
// services) in the libraries' link order: registered with the library's own SOAP registries
// while it loads, finalized in reverse order when it unloads.
namespace quadrel {

void iniciaModulosCargo();
void finalizaModulosCargo();

} // namespace quadrel
