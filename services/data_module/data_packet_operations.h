#pragma once
// The seven data-packet operations of the remote data module, declared first, in this order, by
// both of its services (received invoices and postal codes). anyType values carry the module's
// data packets and parameters as the caller gives them.
#include "platform/soap/invokable_registry.h"

#include <vector>

namespace services::data_module {

std::vector<platform::soap::OperationDescriptor> dataPacketOperations();

// Parameter and result shorthands for RPC interface declarations; the result accessor of an RPC
// operation is named "return".
platform::soap::ParamDescriptor param(const char* name, platform::soap::ElementKind kind,
                                      platform::soap::ParamDirection direction = platform::soap::ParamDirection::In);
platform::soap::ParamDescriptor result(platform::soap::ElementKind kind);

} // namespace services::data_module
