#pragma once
// PamCard's transaction service, document style: interface WSTransacional in the provider's
// namespace (its host alone, no trailing "/"), one generic operation "execute" that takes a
// requestTO (context and key/value fields) as the unqualified arg0 and answers with the fields as
// items named "fields" inside an unqualified "return" element. Encoding and action are empty.
#include "pamcard_pamcard.h"
#include "platform/soap/envelope.h"
#include "platform/soap/invokable_registry.h"
#include "platform/soap/registry.h"

namespace services::pamcard {

namespace types = ::pamcard::http___webservice_pamcard_jee_pamcard_roadcard_com_br;

const platform::soap::InterfaceDescriptor& wsTransacional();

// "execute" through a client: the answer's fields, in the order received.
platform::soap::MessageArray<types::fieldTO> execute(const platform::soap::SoapClient& client, const types::requestTO& request);

// Module WS_PamCard: the interface with its method and parameter information, then its types.
void registerWS_PamCard(platform::soap::Registry& registry);
void finalizeWS_PamCard(platform::soap::Registry& registry);

} // namespace services::pamcard
