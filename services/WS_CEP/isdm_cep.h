#pragma once
// The postal-code service of the remote data module (declared in isdm_cep.soap), RPC/encoded:
// interface ISDMCep in "urn:U_SDM-ISDMCep" with the seven data-packet operations, then
// "ConsultaCep" and "ConsultaEndereco", whose result is an encoded array of CepStruct
// ("urn:ActionWebService"). pHashAut, the caller's authentication hash, is a call parameter only.
#include "providers_isdm_cep.h"
#include "providers_modules.h"

namespace services::cep {

// One address. Every element is required and always written.
using CepStruct = ::providers::urn_ActionWebService::CepStruct;
// Typed calls of the interface.
using ISDMCep = ::providers::ISDMCep;

inline constexpr auto& cepStructArray = ::providers::urn_ActionWebService::CepStructArray_descriptor;
inline constexpr auto& isdmCep = ::providers::ISDMCep::interfaceDescriptor;

// Module WS_CEP: the interface and its action, then the struct and its array, once per load.
inline constexpr auto& registerWS_CEP = ::services::registerWS_CEP;
inline constexpr auto& finalizeWS_CEP = ::services::finalizeWS_CEP;

} // namespace services::cep
