#pragma once
// SafeTrace's meat-reader service (declared in leitor_carnes.soap), document style: interface
// LeitorCarnesWS in the provider's service namespace (the registry setting safeTraceService), one
// text operation "xml". The sender's company code and password are call parameters only. No method
// or parameter information is registered: the runtime's defaults hold.
#include "providers_leitor_carnes.h"
#include "providers_modules.h"

namespace services::safetrace {

// Typed calls of the interface.
using LeitorCarnesWS = ::providers::LeitorCarnesWS;

inline constexpr auto& leitorCarnesWS = ::providers::LeitorCarnesWS::interfaceDescriptor;

// Module WSIntegracaoSafeTrace: the interface, its empty action and its invoke option, once per load.
inline constexpr auto& registerWSIntegracaoSafeTrace = ::services::registerWSIntegracaoSafeTrace;
inline constexpr auto& finalizeWSIntegracaoSafeTrace = ::services::finalizeWSIntegracaoSafeTrace;

} // namespace services::safetrace
