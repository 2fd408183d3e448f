#pragma once
// The received-invoice service of the remote data module (declared in isdm.soap), RPC/encoded:
// interface ISDM in "urn:U_SDM-ISDM" with the seven data-packet operations, then "XmlArmazenado"
// and "ConsultaNotasDestinadas", whose result is an encoded array of NFeStruct ("urn:U_SDM").
#include "providers_isdm.h"
#include "providers_modules.h"

namespace services::mde {

// One invoice addressed to a CNPJ. Every element is required and always written; dates are text as
// the service sends them.
using NFeStruct = ::providers::urn_U_SDM::NFeStruct;
// Typed calls of the interface.
using ISDM = ::providers::ISDM;

inline constexpr auto& nfeStructArray = ::providers::urn_U_SDM::NFeStructArray_descriptor;
inline constexpr auto& isdm = ::providers::ISDM::interfaceDescriptor;

// Module WS_MDE: the interface and its action, then the struct and its array, once per load.
inline constexpr auto& registerWS_MDE = ::services::registerWS_MDE;
inline constexpr auto& finalizeWS_MDE = ::services::finalizeWS_MDE;

} // namespace services::mde
