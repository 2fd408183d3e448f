/*
 * Describes a service with one text operation and registers it in document style, with a namespace
 * taken from the registry's settings. The descriptor is built on first use and then shared.
 */
#include "services/WSIntegracaoSafeTrace/leitor_carnes.h"

#include "services/data_module/data_packet_operations.h"

namespace services::safetrace {
namespace {

using namespace platform::soap;

const QString& moduleName()
{
    static const QString name = QStringLiteral("WSIntegracaoSafeTrace");
    return name;
}

} // namespace

const InterfaceDescriptor& leitorCarnesWS()
{
    static const InterfaceDescriptor descriptor = [] {
        using data_module::param;
        InterfaceDescriptor i;
        i.name = QStringLiteral("LeitorCarnesWS");
        // The operation and its first parameter are both named xml, and the answer is named
        // xmlResult. The braces fill name, parameters and result by position, so their order has
        // to stay.
        i.operations.push_back({QStringLiteral("xml"),
                                {param("xml", ElementKind::String), param("codigoEmpresa", ElementKind::String),
                                 param("senha", ElementKind::String)},
                                param("xmlResult", ElementKind::String)});
        return i;
    }();
    return descriptor;
}

void registerWSIntegracaoSafeTrace(Registry& registry)
{
    if (!registry.enterModuleRegistration(moduleName()))
        return;
    auto& interfaces = registry.interfaces();
    // The namespace is read from safeTraceService when this runs, so the setting must be filled in
    // before the module is registered.
    interfaces.registerInterface(leitorCarnesWS(), NamespaceRef::literal(registry.settings().safeTraceService),
                                 QStringLiteral("UTF-8"));
    interfaces.registerDefaultSOAPAction(leitorCarnesWS(), QString());
    interfaces.registerInvokeOptions(leitorCarnesWS(), invoke::Document);
}

void finalizeWSIntegracaoSafeTrace(Registry& registry)
{
    registry.finalizeModule(moduleName());
}

} // namespace services::safetrace
