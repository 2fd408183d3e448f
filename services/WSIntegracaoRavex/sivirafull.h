#pragma once
// Ravex's SiviraFull route-delivery service: its SOAP port (document style, 27 operations) and its
// HTTP GET and HTTP POST ports (RPC style, 11 operations with every parameter as text), all in the
// provider's service namespace. No method or parameter information is registered. Every operation
// takes the caller's Login and Senha first; they are call parameters only.
//
// Credentials never travel in a URL: no code of ours turns a call into an HTTP GET query string
// (the GET port is registered for its message form only, and a call on it goes out as a message
// body like any RPC call), and the transport seam refuses any endpoint address that carries a
// user, a password or credential parameters in its query.
#include "platform/soap/invokable_registry.h"
#include "platform/soap/registry.h"
#include "ravex_sivirafull.h"

namespace services::ravex {

namespace types = ::ravex::http___www_ravex_com_br_sivirafull_Service_asmx;

const platform::soap::InterfaceDescriptor& siviraFullWebServiceSoap();
const platform::soap::InterfaceDescriptor& siviraFullWebServiceHttpGet();
const platform::soap::InterfaceDescriptor& siviraFullWebServiceHttpPost();

// Module WSIntegracaoRavex: the three interfaces, then the types and arrays, once per load.
void registerWSIntegracaoRavex(platform::soap::Registry& registry);
void finalizeWSIntegracaoRavex(platform::soap::Registry& registry);

} // namespace services::ravex
