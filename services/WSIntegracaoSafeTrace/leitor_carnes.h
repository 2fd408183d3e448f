#pragma once
// SafeTrace's meat-reader service, document style: interface LeitorCarnesWS in the provider's
// service namespace (the registry setting safeTraceService), one text operation "xml". The sender's
// company code and password are call parameters only. No method or parameter information is
// registered: the runtime's defaults hold.
#include "platform/soap/invokable_registry.h"
#include "platform/soap/registry.h"

namespace services::safetrace {

const platform::soap::InterfaceDescriptor& leitorCarnesWS();

// Module WSIntegracaoSafeTrace: the interface, its empty action and its invoke option, once per load.
void registerWSIntegracaoSafeTrace(platform::soap::Registry& registry);
void finalizeWSIntegracaoSafeTrace(platform::soap::Registry& registry);

} // namespace services::safetrace
