/*
 * Describes a routing service of three text operations and registers it as a document-style
 * interface. The descriptor is built once on first use, and registration goes on to use it only
 * after the registry has let the module in.
 */
#include "services/U_RoterizacaoVisilogWS/visilog_rotas.h"

#include "services/data_module/data_packet_operations.h"

namespace services::visilog {
namespace {

using namespace platform::soap;

const QString& moduleName()
{
    static const QString name = QStringLiteral("U_RoterizacaoVisilogWS");
    return name;
}

// Names the result after the operation, so getRotas answers with getRotasResult. That is why the
// result is built with param(), which takes a name.
OperationDescriptor textOperation(const char* name, std::initializer_list<const char*> params)
{
    OperationDescriptor op;
    op.name = QString::fromLatin1(name);
    for (const char* p : params)
        op.params.push_back(data_module::param(p, ElementKind::String));
    op.result = data_module::param((std::string(name) + "Result").c_str(), ElementKind::String);
    return op;
}

} // namespace

const InterfaceDescriptor& visiLogRotasProWsSoap()
{
    static const InterfaceDescriptor descriptor = [] {
        InterfaceDescriptor i;
        i.name = QStringLiteral("VisiLog_Rotas_PRO_WSSoap");
        i.operations.push_back(textOperation("getRotas", {"SeacAut", "Lote", "status", "codRota", "date"}));
        i.operations.push_back(textOperation("deletePedidosLote", {"SeacAut", "Lote", "Justificativa"}));
        // Takes dateI and dateF where getRotas takes a single date; the other four parameters are
        // the same.
        i.operations.push_back(textOperation("getRotasPer", {"SeacAut", "Lote", "status", "codRota", "dateI", "dateF"}));
        return i;
    }();
    return descriptor;
}

// The action is joined from the defaultService setting while this runs, so the setting must be in
// place beforehand, with any separator it needs at its end.
void registerU_RoterizacaoVisilogWS(Registry& registry)
{
    if (!registry.enterModuleRegistration(moduleName()))
        return;
    auto& interfaces = registry.interfaces();
    interfaces.registerInterface(visiLogRotasProWsSoap(), NamespaceRef::defaultService(), QStringLiteral("utf-8"));
    // The operation's name follows the namespace directly, with no interface name between them.
    interfaces.registerDefaultSOAPAction(visiLogRotasProWsSoap(),
                                         registry.settings().defaultService + QStringLiteral("%operationName%"));
    interfaces.registerInvokeOptions(visiLogRotasProWsSoap(), invoke::Document);
}

void finalizeU_RoterizacaoVisilogWS(Registry& registry)
{
    registry.finalizeModule(moduleName());
}

} // namespace services::visilog
