#pragma once
// The invokable-interface registry: interfaces with their namespace, encoding, SOAP action, invoke
// options, and the return and parameter information of their operations.
#include "platform/soap/descriptor.h"

#include <QHash>
#include <QString>

#include <deque>
#include <mutex>
#include <vector>

namespace platform::soap {

// What an interface declares: operations with parameters in declaration order and one result.
// In-out parameters are sent and read back; out parameters are only read back (RPC style).
enum class ParamDirection : std::uint8_t { In, InOut, Out };

struct ParamDescriptor {
    QString name;
    ElementKind kind = ElementKind::String;
    const TypeDescriptor& (*messageType)() = nullptr;
    const EnumDescriptor& (*enumType)() = nullptr;
    const ArrayDescriptor& (*arrayType)() = nullptr;
    ParamDirection direction = ParamDirection::In;
    const TextTypeDescriptor& (*textType)() = nullptr; // a text result of a type of its own
};

struct OperationDescriptor {
    QString name;
    std::vector<ParamDescriptor> params;
    ParamDescriptor result;
    bool hasResult = true; // false for a procedure (no result)
};

struct InterfaceDescriptor {
    QString name;
    std::vector<OperationDescriptor> operations;
    const OperationDescriptor* operation(QStringView name) const;
};

namespace invoke {
inline constexpr unsigned Document = 0x1; // ioDocument: document style, literal use
inline constexpr unsigned Soap12 = 0x2;   // ioSOAP12: never set by the bindings
} // namespace invoke

struct ParamInfo {
    QString namespaceUri;
    QString arrayItemName;
    unsigned flags = 0;
};

struct MethodInfo {
    QString returnName;
    unsigned returnFlags = 0;
    QHash<QString, ParamInfo> params; // parameter name (or the result element's name) -> info
};

struct InterfaceEntry {
    const InterfaceDescriptor* interface = nullptr;
    QString namespaceUri;
    QString encoding;
    QString defaultSoapAction;
    unsigned options = 0;
    QHash<QString, MethodInfo> methods;

    // The SOAP action of one call: the default action with "%operationName%" replaced.
    QString soapAction(const QString& operation) const;
};

class InvokableRegistry {
public:
    explicit InvokableRegistry(const NamespaceSettings& settings) : settings_(settings) {}
    InvokableRegistry(const InvokableRegistry&) = delete;
    InvokableRegistry& operator=(const InvokableRegistry&) = delete;

    // A second registration of the same interface changes nothing (returns false).
    bool registerInterface(const InterfaceDescriptor& interface, const NamespaceRef& ns, const QString& encoding);
    bool registerDefaultSOAPAction(const InterfaceDescriptor& interface, const QString& actionTemplate);
    // Adds one option to those already registered.
    bool registerInvokeOptions(const InterfaceDescriptor& interface, unsigned option);
    // Replaces what an earlier call for the same operation set.
    bool registerMethodInfo(const InterfaceDescriptor& interface, const QString& operation, const QString& returnName,
                            unsigned flags);
    // Flags registered for the same parameter accumulate.
    bool registerParamInfo(const InterfaceDescriptor& interface, const QString& operation, const QString& param,
                           const NamespaceRef* ns, const QString& arrayItemName, unsigned flags);

    // A copy of the interface's entry; null when not registered.
    std::unique_ptr<InterfaceEntry> find(const InterfaceDescriptor& interface) const;

private:
    InterfaceEntry* entryFor(const InterfaceDescriptor& interface);

    const NamespaceSettings& settings_;
    mutable std::mutex mutex_;
    std::deque<InterfaceEntry> entries_;
    QHash<const InterfaceDescriptor*, InterfaceEntry*> byInterface_;
};

} // namespace platform::soap
