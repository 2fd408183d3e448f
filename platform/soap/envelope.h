#pragma once
// Document/literal SOAP 1.1 calls: the request envelope of an operation and the reading of its
// response, by the invokable registry's interface entry and the type registry.
#include "platform/soap/registry.h"
#include "platform/soap/remotable.h"
#include "platform/soap/transport.h"
#include "platform/soap/xml_output.h"
#include "platform/soap/xml_reader.h"
#include "platform/soap/xs_values.h"

#include <QByteArray>

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace platform::soap {

class MessageWriter;

struct EnumArgument {
    const EnumDescriptor* enumeration = nullptr;
    int ordinal = 0;
};

// One argument of a call, in the operation's parameter order. Objects stay owned by the caller; a
// null object or array is sent as nil where the parameter is registered nillable; elsewhere a null
// object is left out and an empty array is an element without items. A byte stream (StreamBody) is
// a QByteArray, sent as base64 text.
using Argument = std::variant<QString, qint32, qint64, bool, double, const XSDecimal*, const XSDateTime*,
                              const Remotable*, EnumArgument, const MessageArrayBase*, const StringArray*,
                              const IntArray*, QByteArray, const EnumArrayBase*, AnyValue, const AnyArray*>;

class SoapClient {
public:
    SoapClient(const Registry& registry, Transport& transport, ReadOptions options = {})
        : registry_(registry), transport_(transport), options_(options) {}

    const Registry& registry() const { return registry_; }

    QByteArray writeRequest(const InterfaceDescriptor& interface, const QString& operation,
                            const std::vector<Argument>& arguments) const;
    // The result object of a response (null when the result element is nil or absent); a SOAP fault
    // raises SoapFault.
    std::unique_ptr<Remotable> readResponse(const InterfaceDescriptor& interface, const QString& operation,
                                            const QByteArray& envelope) const;
    // Writes the request, sends it through the transport and reads the response.
    std::unique_ptr<Remotable> call(const InterfaceDescriptor& interface, const QString& operation,
                                    const std::vector<Argument>& arguments) const;
    // The same for an operation whose result is text: nothing when the result is nil or absent.
    std::optional<QString> readTextResponse(const InterfaceDescriptor& interface, const QString& operation,
                                            const QByteArray& envelope) const;
    std::optional<QString> callText(const InterfaceDescriptor& interface, const QString& operation,
                                    const std::vector<Argument>& arguments) const;

    // The same for an operation whose result is an array of messages: its items, none when the
    // result is nil or absent.
    MessageArrayBase readArrayResponse(const InterfaceDescriptor& interface, const QString& operation,
                                       const QByteArray& envelope) const;
    MessageArrayBase callArray(const InterfaceDescriptor& interface, const QString& operation,
                               const std::vector<Argument>& arguments) const;

    // The same for an operation without a result: the response holds no result element.
    void callProcedure(const InterfaceDescriptor& interface, const QString& operation,
                       const std::vector<Argument>& arguments) const;

private:
    void writeArrayArgument(XmlOutput& writer, const MessageWriter& content, const ParamDescriptor& param,
                            const ParamInfo& info, const Argument& argument, const QString& ns) const;
    // Reads the envelope around the result element and hands that element to readValue.
    void readResult(const InterfaceDescriptor& interface, const QString& operation, const QByteArray& envelope,
                    const std::function<void(XmlInput&)>& readValue) const;
    const InterfaceEntry& documentEntry(const InterfaceDescriptor& interface, std::unique_ptr<InterfaceEntry>& holder) const;

    const Registry& registry_;
    Transport& transport_;
    ReadOptions options_;
};

} // namespace platform::soap
