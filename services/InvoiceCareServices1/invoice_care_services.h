#pragma once
// InvoiceCare's electronic-invoice service, document style: interface InvoiceCareServicesSoap in
// the default service namespace. Each operation answers with a text type of its own
// (ObterDadosNFeResult, ObterListagemNFeResult), registered under its name. userName and Password
// are call parameters only. No method or parameter information is registered.
#include "platform/soap/invokable_registry.h"
#include "platform/soap/registry.h"

namespace services::invoicecare {

const platform::soap::InterfaceDescriptor& invoiceCareServicesSoap();
const platform::soap::TextTypeDescriptor& obterDadosNFeResult();
const platform::soap::TextTypeDescriptor& obterListagemNFeResult();

// Module InvoiceCareServices1: the interface, its action and invoke option, then the two text types.
void registerInvoiceCareServices1(platform::soap::Registry& registry);
void finalizeInvoiceCareServices1(platform::soap::Registry& registry);

} // namespace services::invoicecare
