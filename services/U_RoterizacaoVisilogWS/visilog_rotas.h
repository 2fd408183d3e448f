#pragma once
// Visilog's routing service (declared in visilog_rotas.soap), document style: interface
// VisiLog_Rotas_PRO_WSSoap in the default service namespace, every parameter and result text.
// SeacAut, the caller's access key, is a call parameter only. No method or parameter information
// is registered: the runtime's defaults hold.
#include "providers_modules.h"
#include "providers_visilog_rotas.h"

namespace services::visilog {

// Typed calls of the interface.
using VisiLogRotasProWsSoap = ::providers::VisiLog_Rotas_PRO_WSSoap;

inline constexpr auto& visiLogRotasProWsSoap = ::providers::VisiLog_Rotas_PRO_WSSoap::interfaceDescriptor;

// Module U_RoterizacaoVisilogWS: the interface, its action and its invoke option, once per load.
inline constexpr auto& registerU_RoterizacaoVisilogWS = ::services::registerU_RoterizacaoVisilogWS;
inline constexpr auto& finalizeU_RoterizacaoVisilogWS = ::services::finalizeU_RoterizacaoVisilogWS;

} // namespace services::visilog
