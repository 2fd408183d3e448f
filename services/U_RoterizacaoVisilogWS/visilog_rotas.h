#pragma once
// Visilog's routing service, document style: interface VisiLog_Rotas_PRO_WSSoap in the default
// service namespace, every parameter and result text. SeacAut, the caller's access key, is a call
// parameter only. No method or parameter information is registered: the runtime's defaults hold.
#include "platform/soap/invokable_registry.h"
#include "platform/soap/registry.h"

namespace services::visilog {

const platform::soap::InterfaceDescriptor& visiLogRotasProWsSoap();

// Module U_RoterizacaoVisilogWS: the interface, its action and its invoke option, once per load.
void registerU_RoterizacaoVisilogWS(platform::soap::Registry& registry);
void finalizeU_RoterizacaoVisilogWS(platform::soap::Registry& registry);

} // namespace services::visilog
