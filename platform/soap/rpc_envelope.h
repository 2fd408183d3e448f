#pragma once
// RPC/encoded SOAP 1.1 calls (the style of an interface registered without ioDocument): the
// request is one element named after the operation in the interface's namespace, with one
// unqualified accessor per input and in-out parameter carrying its xsi:type; arrays are encoded
// arrays. The response holds the result accessor first, then the in-out and out parameters.
// The request is written in the interface's registered encoding (ISO-8859-1 or UTF-8).
#include "platform/soap/envelope.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <variant>
#include <vector>

namespace platform::soap {

// A value read back from a response: nil or absent (monostate), a text, an integer of any width, a
// Boolean, a double, an anyType value, a struct, or the structs of an encoded array.
using RpcStructs = std::vector<std::unique_ptr<Remotable>>;
using RpcValue = std::variant<std::monostate, QString, qint64, bool, double, AnyValue, std::unique_ptr<Remotable>, RpcStructs>;

struct RpcResponse {
    RpcValue result;                                  // monostate for an operation without a result
    std::vector<std::pair<QString, RpcValue>> outputs; // in-out and out parameters, in the response's order

    // The value read back for a parameter, or null when the response did not carry it.
    const RpcValue* output(QStringView name) const;
};

class RpcClient {
public:
    RpcClient(const Registry& registry, Transport& transport, ReadOptions options = {})
        : registry_(registry), transport_(transport), options_(options) {}

    // arguments: one per input and in-out parameter, in declaration order (out parameters take none).
    QByteArray writeRequest(const InterfaceDescriptor& interface, const QString& operation,
                            const std::vector<Argument>& arguments) const;
    // A SOAP fault raises SoapFault with its detail; any fault of the input raises XmlReadError.
    RpcResponse readResponse(const InterfaceDescriptor& interface, const QString& operation,
                             const QByteArray& envelope) const;
    RpcResponse call(const InterfaceDescriptor& interface, const QString& operation,
                     const std::vector<Argument>& arguments) const;

    static const QString& encodingNamespace();

private:
    const InterfaceEntry& rpcEntry(const InterfaceDescriptor& interface, std::unique_ptr<InterfaceEntry>& holder) const;

    const Registry& registry_;
    Transport& transport_;
    ReadOptions options_;
};

} // namespace platform::soap
