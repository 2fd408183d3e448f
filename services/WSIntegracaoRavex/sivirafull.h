#pragma once
// Ravex's SiviraFull route-delivery service (declared in sivirafull.soap): its SOAP port (document
// style, 27 operations) and its HTTP GET and HTTP POST ports (RPC style, 11 operations with every
// parameter as text), all in the provider's service namespace (the registry setting ravexService).
// No method or parameter information is registered. Every operation takes the caller's Login and
// Senha first; they are call parameters only.
//
// Credentials never travel in a URL: no code of ours turns a call into an HTTP GET query string
// (the GET port is registered for its message form only, and a call on it goes out as a message
// body like any RPC call), and the transport seam refuses any endpoint address that carries a
// user, a password or credential parameters in its query.
#include "ravex_modules.h"
#include "ravex_sivirafull.h"

namespace services::ravex {

namespace types = ::ravex::http___www_ravex_com_br_sivirafull_Service_asmx;
// Typed calls of the three ports.
using SiviraFullWebServiceSoap = ::ravex::SiviraFullWebServiceSoap;
using SiviraFullWebServiceHttpGet = ::ravex::SiviraFullWebServiceHttpGet;
using SiviraFullWebServiceHttpPost = ::ravex::SiviraFullWebServiceHttpPost;

inline constexpr auto& siviraFullWebServiceSoap = ::ravex::SiviraFullWebServiceSoap::interfaceDescriptor;
inline constexpr auto& siviraFullWebServiceHttpGet = ::ravex::SiviraFullWebServiceHttpGet::interfaceDescriptor;
inline constexpr auto& siviraFullWebServiceHttpPost = ::ravex::SiviraFullWebServiceHttpPost::interfaceDescriptor;

// Module WSIntegracaoRavex: the three interfaces, then the types and arrays, once per load.
inline constexpr auto& registerWSIntegracaoRavex = ::services::registerWSIntegracaoRavex;
inline constexpr auto& finalizeWSIntegracaoRavex = ::services::finalizeWSIntegracaoRavex;

} // namespace services::ravex
