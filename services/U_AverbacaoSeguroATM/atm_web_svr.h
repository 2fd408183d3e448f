#pragma once
// The cargo-insurance endorsement service, RPC/encoded: interface ATMWebSvrPortType in
// "urn:ATMWebSvr", its messages in ISO-8859-1. Every parameter and result is text; every operation
// starts with the caller's user, password and ATM code, which are call parameters only.
#include "platform/soap/invokable_registry.h"
#include "platform/soap/registry.h"

namespace services::atm {

const platform::soap::InterfaceDescriptor& atmWebSvrPortType();

// Module U_AverbacaoSeguroATM: registers the interface and its action once per load.
void registerU_AverbacaoSeguroATM(platform::soap::Registry& registry);
void finalizeU_AverbacaoSeguroATM(platform::soap::Registry& registry);

} // namespace services::atm
