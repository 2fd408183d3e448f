#pragma once
// Document/literal SOAP 1.1 calls: the request envelope of an operation and the reading of its
// response, by the invokable registry's interface entry and the type registry.
#include "platform/soap/registry.h"
#include "platform/soap/remotable.h"
#include "platform/soap/transport.h"
#include "platform/soap/xml_reader.h"
#include "platform/soap/xs_values.h"

#include <QByteArray>

#include <memory>
#include <variant>
#include <vector>

namespace platform::soap {

struct EnumArgument {
    const EnumDescriptor* enumeration = nullptr;
    int ordinal = 0;
};

// One argument of a call, in the operation's parameter order. Objects stay owned by the caller.
using Argument = std::variant<QString, qint32, qint64, bool, double, const XSDecimal*, const XSDateTime*,
                              const Remotable*, EnumArgument, const MessageArrayBase*, const StringArray*,
                              const IntArray*, QByteArray>;

class SoapClient {
public:
    SoapClient(const Registry& registry, Transport& transport, ReadOptions options = {})
        : registry_(registry), transport_(transport), options_(options) {}

    QByteArray writeRequest(const InterfaceDescriptor& interface, const QString& operation,
                            const std::vector<Argument>& arguments) const;
    // The result object of a response (null when the result element is nil or absent); a SOAP fault
    // raises SoapFault.
    std::unique_ptr<Remotable> readResponse(const InterfaceDescriptor& interface, const QString& operation,
                                            const QByteArray& envelope) const;
    // Writes the request, sends it through the transport and reads the response.
    std::unique_ptr<Remotable> call(const InterfaceDescriptor& interface, const QString& operation,
                                    const std::vector<Argument>& arguments) const;

private:
    const InterfaceEntry& documentEntry(const InterfaceDescriptor& interface, std::unique_ptr<InterfaceEntry>& holder) const;

    const Registry& registry_;
    Transport& transport_;
    ReadOptions options_;
};

} // namespace platform::soap
