#pragma once
// InvoiceCare's electronic-invoice service (declared in invoice_care_services.soap), document
// style: interface InvoiceCareServicesSoap in the default service namespace. Each operation answers
// with a text type of its own (ObterDadosNFeResult, ObterListagemNFeResult), registered under its
// name. userName and Password are call parameters only. No method or parameter information is
// registered.
#include "providers_invoice_care_services.h"
#include "providers_modules.h"

namespace services::invoicecare {

// Typed calls of the interface.
using InvoiceCareServicesSoap = ::providers::InvoiceCareServicesSoap;

inline constexpr auto& invoiceCareServicesSoap = ::providers::InvoiceCareServicesSoap::interfaceDescriptor;
inline constexpr auto& obterDadosNFeResult = ::providers::DefaultService::ObterDadosNFeResult_descriptor;
inline constexpr auto& obterListagemNFeResult = ::providers::DefaultService::ObterListagemNFeResult_descriptor;

// Module InvoiceCareServices1: the interface, its action and invoke option, then the two text types.
inline constexpr auto& registerInvoiceCareServices1 = ::services::registerInvoiceCareServices1;
inline constexpr auto& finalizeInvoiceCareServices1 = ::services::finalizeInvoiceCareServices1;

} // namespace services::invoicecare
