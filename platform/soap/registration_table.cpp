/*
 * Runs tables of constant rows against the two halves of a registry: type rows go to the type
 * registry, interface rows to the invokable registry. A row's kind picks the registry call, and
 * its UTF-8 texts become QString on the way. Each registration is reported to the recorder just
 * before it is made, so a recorder sees the calls in the order the registries do.
 */
#include "platform/soap/registration_table.h"

namespace platform::soap {

namespace {

// Array, Enumeration, Stream and Text rows keep the kind set at the start, XSInfo, since all four
// end in registerXSInfo. The other kinds fetch their descriptor through row.type(), so that
// function must be set for them.
void recordTypeRow(const Registry& registry, const TypeRow& row)
{
    using Kind = RegistrationCall::Kind;
    RegistrationCall call{Kind::XSInfo, QString::fromUtf8(row.internalName), {}, {}};
    switch (row.kind) {
    case TypeRowKind::Array:
    case TypeRowKind::Enumeration:
    case TypeRowKind::Stream:
    case TypeRowKind::Text:
        break;
    case TypeRowKind::Class:
    case TypeRowKind::ElementClass:
        call.kind = Kind::XSClass;
        call.type = &row.type();
        call.elementClass = row.kind == TypeRowKind::ElementClass;
        break;
    case TypeRowKind::ItemName:
        call.kind = Kind::ExternalPropName;
        call.type = &row.type();
        call.name = QString::fromUtf8(row.element);
        break;
    }
    registry.record(call);
}

} // namespace

void registerTypeRows(Registry& registry, unsigned module, std::span<const TypeRow> rows)
{
    RemotableTypeRegistry& types = registry.types();
    for (const TypeRow& row : rows) {
        // A bit test on the row's mask: with modules 5 a row runs for module 1 or 4, while module
        // 2 gives 0 and skips it before anything is recorded.
        if (!(row.modules & module))
            continue;
        if (registry.recording())
            recordTypeRow(registry, row);
        const QString internalName = QString::fromUtf8(row.internalName);
        const QString externalName = QString::fromUtf8(row.externalName);
        switch (row.kind) {
        case TypeRowKind::Array:
            types.registerXSInfo(row.array(), row.ns.ref(), internalName, externalName);
            break;
        case TypeRowKind::Enumeration:
            types.registerXSInfo(row.enumeration(), row.ns.ref(), internalName, externalName);
            break;
        case TypeRowKind::Stream:
            types.registerXSInfo(row.stream(), row.ns.ref(), internalName, externalName);
            break;
        case TypeRowKind::Text:
            types.registerXSInfo(row.text(), row.ns.ref(), internalName, externalName);
            break;
        case TypeRowKind::Class:
            types.registerXSClass(row.type(), row.ns.ref(), internalName, externalName, row.type().create, false);
            break;
        case TypeRowKind::ElementClass:
            types.registerXSClass(row.type(), row.ns.ref(), internalName, externalName, row.type().createElement, true);
            break;
        case TypeRowKind::ItemName:
            // The item name is wrapped as an attribute text: Entry becomes
            // [ArrayItemName="Entry"].
            types.registerExternalPropName(row.type(), QString::fromUtf8(row.element),
                                           QStringLiteral("[ArrayItemName=\"%1\"]").arg(QString::fromUtf8(row.itemName)));
            break;
        }
    }
}

void registerInterfaceRows(Registry& registry, const InterfaceDescriptor& interface, const InterfaceRow& head,
                           std::span<const InvokableRow> rows)
{
    using Kind = RegistrationCall::Kind;
    InvokableRegistry& interfaces = registry.interfaces();
    registry.record({Kind::Interface, interface.name, {}, {}});
    interfaces.registerInterface(interface, head.ns.ref(), QString::fromUtf8(head.encoding));
    // The action is the resolved base followed by the template: a base resolving to B and the
    // action /Get give B/Get.
    const QString action = registry.settings().resolve(head.actionBase.ref()) + QString::fromUtf8(head.action);
    registry.record({Kind::DefaultSOAPAction, interface.name, {}, {}});
    interfaces.registerDefaultSOAPAction(interface, action);
    // Options of 0 are neither recorded nor registered.
    if (head.options) {
        registry.record({Kind::InvokeOptions, interface.name, {}, {}});
        interfaces.registerInvokeOptions(interface, head.options);
    }
    for (const InvokableRow& row : rows) {
        const QString operation = QString::fromUtf8(row.operation);
        const QString name = QString::fromUtf8(row.name);
        registry.record({row.method ? Kind::MethodInfo : Kind::ParamInfo, interface.name, operation, row.method ? QString() : name});
        if (row.method) {
            interfaces.registerMethodInfo(interface, operation, name, row.flags);
            continue;
        }
        // The pointer handed on refers to this local and is null for a row without a namespace,
        // which keeps that case apart from a namespace that is empty.
        const NamespaceRef ns = row.ns.ref();
        interfaces.registerParamInfo(interface, operation, name, row.hasNamespace ? &ns : nullptr,
                                     QString::fromUtf8(row.itemName), row.flags);
    }
}

} // namespace platform::soap
