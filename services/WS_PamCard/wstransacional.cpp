/*
 * Describes a SOAP interface with one operation, calls it through a client and adds it to a
 * registry. The call and the registration both take the descriptor from wsTransacional, so they
 * cannot disagree on names or element kinds. Registration asks the registry for entry to the
 * module first, then records the interface, its method and parameters, and the types last;
 * finalizing passes the same module name.
 */
#include "services/WS_PamCard/wstransacional.h"

// The type registration of pamcard.soap, generated beside the module routine that this file
// replaces (the interface is registered first, and its result is the array itself).
void pamcard_pamcard_registerTypes(platform::soap::Registry& registry, unsigned module);

namespace services::pamcard {
namespace {

using namespace platform::soap;

const QString& moduleName()
{
    static const QString name = QStringLiteral("WS_PamCard");
    return name;
}

const QString& operationName()
{
    static const QString name = QStringLiteral("execute");
    return name;
}

} // namespace

// The lambda fills the descriptor on the first call, and every later call returns the same object,
// so references to it stay valid until the program exits.
const InterfaceDescriptor& wsTransacional()
{
    static const InterfaceDescriptor descriptor = [] {
        InterfaceDescriptor i;
        i.name = QStringLiteral("WSTransacional");
        OperationDescriptor& op = i.operations.emplace_back();
        op.name = operationName();
        ParamDescriptor& request = op.params.emplace_back();
        request.name = QStringLiteral("arg0");
        request.kind = ElementKind::Message;
        request.messageType = &types::requestTO::staticDescriptor;
        op.result.name = QStringLiteral("return");
        op.result.kind = ElementKind::Array;
        op.result.arrayType = &types::responseTO_descriptor;
        return i;
    }();
    return descriptor;
}

MessageArray<types::fieldTO> execute(const SoapClient& client, const types::requestTO& request)
{
    MessageArrayBase items = client.callArray(wsTransacional(), operationName(), {static_cast<const Remotable*>(&request)});
    MessageArray<types::fieldTO> fields;
    // size() is read again on each turn while i rises, so the loop relies on takeItem leaving the
    // other items at their positions.
    for (std::size_t i = 0; i < items.size(); ++i)
        fields.appendItem(items.takeItem(i));
    return fields;
}

void registerWS_PamCard(Registry& registry)
{
    // When the registry refuses entry, nothing below runs and no entry is added twice.
    if (!registry.enterModuleRegistration(moduleName()))
        return;
    auto& interfaces = registry.interfaces();
    const InterfaceDescriptor& iface = wsTransacional();
    interfaces.registerInterface(iface, types::requestTO::staticDescriptor().ns, QString());
    interfaces.registerDefaultSOAPAction(iface, QString());
    interfaces.registerInvokeOptions(iface, invoke::Document);
    interfaces.registerMethodInfo(iface, operationName(), QStringLiteral("return"), flag::Optional | flag::Unqualified);
    interfaces.registerParamInfo(iface, operationName(), QStringLiteral("arg0"), nullptr, QString(), flag::Unqualified);
    interfaces.registerParamInfo(iface, operationName(), QStringLiteral("return"), nullptr, QStringLiteral("fields"),
                                 flag::Unqualified);
    pamcard_pamcard_registerTypes(registry, 0x1);
}

void finalizeWS_PamCard(Registry& registry)
{
    registry.finalizeModule(moduleName());
}

} // namespace services::pamcard
