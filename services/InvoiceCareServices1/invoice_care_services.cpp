/*
 * Describes a SOAP interface with two operations and enters it in a registry. Descriptors are
 * function-local statics, built on first use and then returned by reference, so their addresses
 * stay the same for the rest of the run. Registration takes the interface first, then its
 * SOAPAction and invoke options, and finally the two text types used for the results.
 */
#include "services/InvoiceCareServices1/invoice_care_services.h"

#include "services/data_module/data_packet_operations.h"

namespace services::invoicecare {
namespace {

using namespace platform::soap;

// Registration and finalization share this one name, so they cannot drift apart.
const QString& moduleName()
{
    static const QString name = QStringLiteral("InvoiceCareServices1");
    return name;
}

// Uses the same text for both names of the type.
TextTypeDescriptor textType(const char* name)
{
    return {QString::fromLatin1(name), QString::fromLatin1(name), NamespaceRef::defaultService()};
}

// Takes the accessor function rather than a descriptor, so describing a parameter does not build
// its text type.
ParamDescriptor textResult(const char* name, const TextTypeDescriptor& (*type)())
{
    ParamDescriptor result = data_module::param(name, ElementKind::String);
    result.textType = type;
    return result;
}

} // namespace

const TextTypeDescriptor& obterDadosNFeResult()
{
    static const TextTypeDescriptor descriptor = textType("ObterDadosNFeResult");
    return descriptor;
}

const TextTypeDescriptor& obterListagemNFeResult()
{
    static const TextTypeDescriptor descriptor = textType("ObterListagemNFeResult");
    return descriptor;
}

const InterfaceDescriptor& invoiceCareServicesSoap()
{
    // The lambda runs once, which lets the descriptor be filled step by step and still be const.
    static const InterfaceDescriptor descriptor = [] {
        using data_module::param;
        InterfaceDescriptor i;
        i.name = QStringLiteral("InvoiceCareServicesSoap");
        i.operations.push_back({QStringLiteral("ObterDadosNFe"),
                                {param("userName", ElementKind::String), param("Password", ElementKind::String),
                                 param("chaveNFe", ElementKind::String)},
                                textResult("ObterDadosNFeResult", &obterDadosNFeResult)});
        // tipoNfe is the one integer among the parameters. The names are passed exactly as
        // spelled, mixed case included, so tidying them would change the descriptor.
        i.operations.push_back({QStringLiteral("ObterListagemNFe"),
                                {param("userName", ElementKind::String), param("Password", ElementKind::String),
                                 param("tipoNfe", ElementKind::Int), param("PeriodoMesAno", ElementKind::String)},
                                textResult("ObterListagemNFeResult", &obterListagemNFeResult)});
        return i;
    }();
    return descriptor;
}

void registerInvoiceCareServices1(Registry& registry)
{
    // When the registry declines the module, nothing below is registered.
    if (!registry.enterModuleRegistration(moduleName()))
        return;
    auto& interfaces = registry.interfaces();
    interfaces.registerInterface(invoiceCareServicesSoap(), NamespaceRef::defaultService(), QStringLiteral("utf-8"));
    // The operation's name follows the namespace directly, with no interface name between them.
    interfaces.registerDefaultSOAPAction(invoiceCareServicesSoap(),
                                         registry.settings().defaultService + QStringLiteral("%operationName%"));
    interfaces.registerInvokeOptions(invoiceCareServicesSoap(), invoke::Document);
    // Pointers are used because a braced list cannot hold references; each type is registered
    // under its own namespace and name.
    for (const TextTypeDescriptor* type : {&obterDadosNFeResult(), &obterListagemNFeResult()})
        registry.types().registerXSInfo(*type, type->ns, type->internalName);
}

void finalizeInvoiceCareServices1(Registry& registry)
{
    registry.finalizeModule(moduleName());
}

} // namespace services::invoicecare
