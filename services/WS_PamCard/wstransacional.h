#pragma once
// PamCard's transaction service (declared in pamcard.soap), document style: interface
// WSTransacional in the provider's service namespace (the registry setting pamCardService: its
// host alone, no trailing "/"), one generic operation "execute" that takes a requestTO (context and
// key/value fields) as the unqualified arg0 and answers with the fields as items named "fields"
// inside an unqualified "return" element. Encoding and action are empty.
#include "pamcard_modules.h"
#include "pamcard_pamcard.h"

namespace services::pamcard {

namespace types = ::pamcard::http___webservice_pamcard_jee_pamcard_roadcard_com_br;
// Typed calls of the interface.
using WSTransacional = ::pamcard::WSTransacional;

inline constexpr auto& wsTransacional = ::pamcard::WSTransacional::interfaceDescriptor;

// "execute" through a client: the answer's fields, in the order received.
inline platform::soap::MessageArray<types::fieldTO> execute(const platform::soap::SoapClient& client, const types::requestTO& request)
{
    platform::soap::MessageArrayBase items =
        client.callArray(wsTransacional(), QStringLiteral("execute"), {static_cast<const platform::soap::Remotable*>(&request)});
    platform::soap::MessageArray<types::fieldTO> fields;
    for (std::size_t i = 0; i < items.size(); ++i)
        fields.appendItem(items.takeItem(i));
    return fields;
}

// Module WS_PamCard: the interface with its method and parameter information, then its types.
inline constexpr auto& registerWS_PamCard = ::services::registerWS_PamCard;
inline constexpr auto& finalizeWS_PamCard = ::services::finalizeWS_PamCard;

} // namespace services::pamcard
