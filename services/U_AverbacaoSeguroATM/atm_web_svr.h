#pragma once
// The cargo-insurance endorsement service (declared in atm_web_svr.soap), RPC/encoded: interface
// ATMWebSvrPortType in "urn:ATMWebSvr", its messages in ISO-8859-1. Every parameter and result is
// text; every operation starts with the caller's user, password and ATM code, which are call
// parameters only.
#include "providers_atm_web_svr.h"
#include "providers_modules.h"

namespace services::atm {

// Typed calls of the interface.
using ATMWebSvrPortType = ::providers::ATMWebSvrPortType;

inline constexpr auto& atmWebSvrPortType = ::providers::ATMWebSvrPortType::interfaceDescriptor;

// Module U_AverbacaoSeguroATM: registers the interface and its action once per load.
inline constexpr auto& registerU_AverbacaoSeguroATM = ::services::registerU_AverbacaoSeguroATM;
inline constexpr auto& finalizeU_AverbacaoSeguroATM = ::services::finalizeU_AverbacaoSeguroATM;

} // namespace services::atm
