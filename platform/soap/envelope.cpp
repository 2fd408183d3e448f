/*
 * Calls document-style SOAP operations: the arguments are written into a request envelope, sent
 * through transport_, and the result, if there is one, is read from the response. The call methods
 * share one path of writeRequest, send and a reader for the kind of result. Those readers all go
 * through readResult, which checks the elements around the value and leaves the value itself to a
 * callback. Descriptors give the shape of an operation, while the registry entry found by
 * documentEntry supplies namespaces, flags and names. The entry is looked up anew in each step, so
 * no state passes between them except the bytes.
 */
#include "platform/soap/envelope.h"

#include "platform/soap/call_arguments.h"
#include "platform/soap/errors.h"
#include "platform/soap/named_types.h"
#include "platform/soap/soap_body.h"
#include "platform/soap/xml_text.h"
#include "platform/soap/xml_writer.h"

#include <functional>

namespace platform::soap {
using detail::argumentAs;
using detail::argumentInRange;
using detail::operationOf;

// Works in two stages: the switch finds the item count and prepares a writer for the items, then
// the element is written around them. The count must be known first, because it decides between a
// nil element and an opened one.
void SoapClient::writeArrayArgument(XmlOutput& writer, const MessageWriter& content, const ParamDescriptor& param,
                                    const ParamInfo& info, const Argument& argument, const QString& ns) const
{
    const ArrayDescriptor& array = param.arrayType();
    const SimpleTypeEntry* arrayEntry = registry_.types().arrayOf(array);
    if (!arrayEntry)
        throw RegistryError("array type " + array.internalName.toStdString() + " is not registered");
    // A name registered for this parameter wins over the default item name of the array type.
    const QString itemName = info.arrayItemName.isEmpty() ? array.itemXmlName : info.arrayItemName;
    const QString& itemNs = arrayEntry->namespaceUri;
    // The items, or none when the argument holds no array.
    std::function<void()> items;
    std::size_t count = 0;
    switch (array.itemKind) {
    case ItemKind::Message:
        if (const MessageArrayBase* values = argumentAs<const MessageArrayBase*>(argument, param)) {
            count = values->size();
            // The pointer is captured by value because its variable ends with the if, before
            // items() runs. The rest is captured by reference and lives until the function
            // returns.
            items = [&, values] { content.writeItems(writer, *values, itemNs, itemName, 1); };
        }
        break;
    case ItemKind::Enumeration:
        if (const EnumArrayBase* values = argumentAs<const EnumArrayBase*>(argument, param)) {
            count = values->size();
            items = [&, values] {
                // Enumeration items are stored as ordinals and travel as the text their descriptor
                // gives them.
                for (std::size_t k = 0; k < values->size(); ++k)
                    writeTextElement(writer, itemNs, itemName, MessageWriter::enumerationText(array.itemEnum(), values->ordinalAt(k)));
            };
        }
        break;
    case ItemKind::String:
        if (const StringArray* values = argumentAs<const StringArray*>(argument, param)) {
            count = values->size();
            items = [&, values] {
                for (const QString& item : *values)
                    writeTextElement(writer, itemNs, itemName, item);
            };
        }
        break;
    case ItemKind::Int:
        if (const IntArray* values = argumentAs<const IntArray*>(argument, param)) {
            count = values->size();
            items = [&, values] {
                for (qint32 item : *values)
                    writeTextElement(writer, itemNs, itemName, QString::number(item));
            };
        }
        break;
    case ItemKind::AnyType:
        if (const AnyArray* values = argumentAs<const AnyArray*>(argument, param)) {
            count = values->size();
            items = [&, values] {
                for (const AnyValue& item : *values)
                    MessageWriter::writeAnyValue(writer, itemNs, itemName, item);
            };
        }
        break;
    }
    // An empty dynamic array is no array: nil where the parameter is nillable, else an empty element.
    if (count == 0 && (info.flags & flag::Nillable))
        return MessageWriter::writeNil(writer, ns, param.name);
    startElement(writer, ns, param.name);
    // Items take the namespace of the array type, not that of the parameter. The two differ, for
    // instance, when the parameter is unqualified and ns is empty. The declaration is made once on
    // the enclosing element, ahead of the first item.
    if (itemNs != ns)
        declareNamespace(writer, itemNs);
    // Still unset when the argument holds no array; calling an empty std::function would throw
    // std::bad_function_call.
    if (items)
        items();
    writer.writeEndElement();
}

// The returned reference points into the object owned by holder, so the caller must keep holder
// alive, and not refill it, for as long as the entry is used.
const InterfaceEntry& SoapClient::documentEntry(const InterfaceDescriptor& interface,
                                                std::unique_ptr<InterfaceEntry>& holder) const
{
    holder = registry_.interfaces().find(interface);
    if (!holder)
        throw RegistryError("interface " + interface.name.toStdString() + " is not registered");
    // The options are bit flags; an interface may be registered and still lack the document one.
    if (!(holder->options & invoke::Document))
        throw RegistryError("interface " + interface.name.toStdString() + " is not registered for document style");
    return *holder;
}

// Arguments are matched to parameters by position, and the elements are written in the order of
// the descriptor. The interface, the operation and the argument count are checked before any
// output; a bad value can still raise halfway through, in which case the partial envelope is
// dropped with out.
QByteArray SoapClient::writeRequest(const InterfaceDescriptor& interface, const QString& operation,
                                    const std::vector<Argument>& arguments) const
{
    std::unique_ptr<InterfaceEntry> holder;
    const InterfaceEntry& entry = documentEntry(interface, holder);
    const OperationDescriptor& op = operationOf(interface, operation);
    if (arguments.size() != op.params.size())
        throw SoapError("operation " + operation.toStdString() + " takes " + std::to_string(op.params.size())
                        + " arguments, " + std::to_string(arguments.size()) + " given");
    // Looked up by name; value() gives a default MethodInfo when the registration says nothing
    // about the operation.
    const MethodInfo method = entry.methods.value(operation);
    const MessageWriter content(registry_);

    QByteArray out;
    XmlOutput writer(&out);
    writer.writeStartDocument();
    // Declared before the Envelope is started, since the Envelope itself is in this namespace.
    declareNamespace(writer, soapEnvelopeNamespace(), QStringLiteral("soap"));
    startElement(writer, soapEnvelopeNamespace(), QStringLiteral("Envelope"));
    MessageWriter::declareSchemaPrefixes(writer);
    startElement(writer, soapEnvelopeNamespace(), QStringLiteral("Body"));
    startElement(writer, entry.namespaceUri, operation);
    for (std::size_t i = 0; i < op.params.size(); ++i) {
        const ParamDescriptor& param = op.params[i];
        const Argument& argument = arguments[i];
        // A copy, and a default one for a parameter without registered details. The flags tested
        // below come from here, while the kind comes from the descriptor.
        const ParamInfo info = method.params.value(param.name);
        // An unqualified parameter travels in no namespace.
        const QString ns = (info.flags & flag::Unqualified) ? QString() : entry.namespaceUri;
        // A parameter without a value is nil only where it is registered nillable; otherwise it is left out.
        auto noValue = [&] {
            if (info.flags & flag::Nillable)
                MessageWriter::writeNil(writer, ns, param.name);
        };
        // Only the kinds handed over as pointers (Decimal, DateTime, Message) can reach noValue().
        // Strings, numbers, booleans and bytes are held by value, so their element is written even
        // for an empty string or empty bytes. Arrays settle the case of no value in
        // writeArrayArgument.
        switch (param.kind) {
        case ElementKind::String:
            writeTextElement(writer, ns, param.name, argumentAs<QString>(argument, param));
            break;
        case ElementKind::Int:
            writeTextElement(writer, ns, param.name, QString::number(argumentAs<qint32>(argument, param)));
            break;
        case ElementKind::Long:
            writeTextElement(writer, ns, param.name, QString::number(argumentAs<qint64>(argument, param)));
            break;
        case ElementKind::Short:
            // The bounds are those of a signed 16-bit integer; the argument type is wider, so the
            // range has to be checked here.
            writeTextElement(writer, ns, param.name, QString::number(argumentInRange(argument, param, -32768, 32767)));
            break;
        case ElementKind::UnsignedByte:
            writeTextElement(writer, ns, param.name, QString::number(argumentInRange(argument, param, 0, 255)));
            break;
        case ElementKind::Boolean:
            // Written as words; xs:boolean would also allow 1 and 0.
            writeTextElement(writer, ns, param.name, argumentAs<bool>(argument, param) ? QStringLiteral("true") : QStringLiteral("false"));
            break;
        case ElementKind::Double:
            writeTextElement(writer, ns, param.name, formatDouble(argumentAs<double>(argument, param)));
            break;
        case ElementKind::Decimal:
            if (const XSDecimal* value = argumentAs<const XSDecimal*>(argument, param))
                writeTextElement(writer, ns, param.name, value->text());
            else
                noValue();
            break;
        case ElementKind::DateTime:
            if (const XSDateTime* value = argumentAs<const XSDateTime*>(argument, param))
                writeTextElement(writer, ns, param.name, value->text());
            else
                noValue();
            break;
        case ElementKind::Message:
            if (const Remotable* value = argumentAs<const Remotable*>(argument, param))
                content.writeElement(writer, value, ns, param.name);
            else
                noValue();
            break;
        case ElementKind::Enumeration: {
            const EnumArgument& value = argumentAs<EnumArgument>(argument, param);
            const EnumDescriptor& enumeration = param.enumType();
            // The descriptor is compared by address, so a value of another enumeration is refused
            // even if its ordinal would fit. With three values, ordinals 0 to 2 pass while -1 and
            // 3 are refused, which keeps the indexing below in bounds.
            if (value.enumeration != &enumeration || value.ordinal < 0 || std::size_t(value.ordinal) >= enumeration.values.size())
                throw SoapError("argument " + param.name.toStdString() + " is no value of " + enumeration.xmlName.toStdString());
            writeTextElement(writer, ns, param.name, enumeration.values[std::size_t(value.ordinal)]);
            break;
        }
        case ElementKind::Array:
            writeArrayArgument(writer, content, param, info, argument, ns);
            break;
        case ElementKind::XmlDocument:
            throw SoapError("parameter " + param.name.toStdString() + ": an XML document is no parameter type");
        case ElementKind::AnyType:
            MessageWriter::writeAnyValue(writer, ns, param.name, argumentAs<AnyValue>(argument, param));
            break;
        case ElementKind::Bytes:
            // Base64 is pure ASCII, so the Latin-1 conversion loses nothing: the bytes 1, 2, 3
            // become "AQID".
            writeTextElement(writer, ns, param.name, QString::fromLatin1(argumentAs<QByteArray>(argument, param).toBase64()));
            break;
        }
    }
    writer.writeEndElement(); // operation
    writer.writeEndElement(); // Body
    writer.writeEndElement(); // Envelope
    writer.writeEndDocument();
    return out;
}

// Walks the envelope down to the result element, calls readValue with the reader standing on it,
// and then checks that nothing follows. readValue must consume the whole element, or the search
// for a next child would start inside it. It is not called when the response element is empty, so
// callers have to begin with the value that means no result.
void SoapClient::readResult(const InterfaceDescriptor& interface, const QString& operation, const QByteArray& envelope,
                            const std::function<void(XmlInput&)>& readValue) const
{
    std::unique_ptr<InterfaceEntry> holder;
    const InterfaceEntry& entry = documentEntry(interface, holder);
    const MethodInfo method = entry.methods.value(operation);
    // Without a registered name, operation GetItem is expected to answer with GetItemResult inside
    // GetItemResponse.
    const QString returnName = method.returnName.isEmpty() ? operation + QStringLiteral("Result") : method.returnName;

    // The raw bytes are checked against the options before a reader is set up on them.
    MessageReader::checkInput(envelope, options_);
    XmlInput reader(envelope, options_.maxDeclarationsInForce);
    MessageReader::enterDocument(reader);
    auto expect = [&](const QString& ns, const QString& name) {
        if (reader.name() != name || reader.namespaceUri() != ns)
            MessageReader::fail(reader, "expected " + name.toStdString() + ", found " + reader.name().toString().toStdString());
    };
    enterSoapBody(reader, options_.maxDepth);
    // Has to come before the name check: a fault stands where the response element would, and
    // would otherwise be reported as an unexpected element.
    raiseIfFault(reader, options_.maxDepth);
    expect(entry.namespaceUri, operation + QStringLiteral("Response"));
    if (MessageReader::nextChild(reader, "the response")) {
        // The response element is always expected in the interface's namespace; only the result
        // inside it can be registered as unqualified.
        expect((method.returnFlags & flag::Unqualified) ? QString() : entry.namespaceUri, returnName);
        readValue(reader);
        // At most one result is accepted; a second child is an error, not ignored.
        if (MessageReader::nextChild(reader, "the response"))
            MessageReader::fail(reader, "unexpected element after the result");
    }
    leaveSoapBody(reader);
}

// Returns null when the response holds no result element. The kind is checked first because
// messageType() is asked for below.
std::unique_ptr<Remotable> SoapClient::readResponse(const InterfaceDescriptor& interface, const QString& operation,
                                                    const QByteArray& envelope) const
{
    const OperationDescriptor& op = operationOf(interface, operation);
    if (op.result.kind != ElementKind::Message)
        throw SoapError("operation " + operation.toStdString() + " has no message result");
    std::unique_ptr<Remotable> result;
    readResult(interface, operation, envelope, [&](XmlInput& reader) {
        // Declared before the MessageReader, which is given its address, so that it outlives that
        // reader.
        const TypeNames types(reader);
        result = MessageReader(registry_, options_, &types).readElement(reader, op.result.messageType(), 0);
    });
    return result;
}

// A nil result and a missing one both come back as nullopt, so the caller cannot tell them apart.
std::optional<QString> SoapClient::readTextResponse(const InterfaceDescriptor& interface, const QString& operation,
                                                    const QByteArray& envelope) const
{
    const OperationDescriptor& op = operationOf(interface, operation);
    if (op.result.kind != ElementKind::String)
        throw SoapError("operation " + operation.toStdString() + " has no text result");
    std::optional<QString> result;
    readResult(interface, operation, envelope, [&](XmlInput& reader) {
        if (MessageReader::isNil(reader)) {
            // nextChild() also moves the reader to the end of the nil element, which readResult
            // relies on afterwards.
            if (MessageReader::nextChild(reader, "a nil element"))
                MessageReader::fail(reader, "a nil element has content");
        } else {
            // xsi:type is optional on the element, but if it is given it must name the string
            // type.
            if (const auto named = TypeNames(reader).typeOf(reader))
                requireSimpleType(reader, *named, u"string");
            result = MessageReader::readText(reader);
        }
    });
    return result;
}

// Handles arrays of messages only; other item kinds are refused before the envelope is looked at.
// A nil result, a missing one and one without items all give an empty array.
MessageArrayBase SoapClient::readArrayResponse(const InterfaceDescriptor& interface, const QString& operation,
                                               const QByteArray& envelope) const
{
    const OperationDescriptor& op = operationOf(interface, operation);
    if (op.result.kind != ElementKind::Array || op.result.arrayType().itemKind != ItemKind::Message)
        throw SoapError("operation " + operation.toStdString() + " has no array result");
    const ArrayDescriptor& array = op.result.arrayType();
    const SimpleTypeEntry* arrayEntry = registry_.types().arrayOf(array);
    if (!arrayEntry)
        throw RegistryError("array type " + array.internalName.toStdString() + " is not registered");
    std::unique_ptr<InterfaceEntry> holder;
    // The method details are copied out, so holder is not needed after this statement.
    const MethodInfo method = documentEntry(interface, holder).methods.value(operation);
    // The details of the result's items are kept among the parameters, under the registered return
    // name or, failing that, the name of the result in the descriptor.
    const ParamInfo info = method.params.value(method.returnName.isEmpty() ? op.result.name : method.returnName);
    const QString itemName = info.arrayItemName.isEmpty() ? array.itemXmlName : info.arrayItemName;
    // This flag governs the namespace of the items. The element around them follows returnFlags in
    // readResult, so the two can differ.
    const QString itemNs = (info.flags & flag::Unqualified) ? QString() : arrayEntry->namespaceUri;
    MessageArrayBase items;
    readResult(interface, operation, envelope, [&](XmlInput& reader) {
        const TypeNames types(reader);
        const MessageReader content(registry_, options_, &types);
        if (MessageReader::isNil(reader)) {
            if (MessageReader::nextChild(reader, "a nil element"))
                MessageReader::fail(reader, "a nil element has content");
            return;
        }
        while (MessageReader::nextChild(reader, "the result")) {
            // Both name and namespace must match, so an item of the right name in the wrong
            // namespace is refused too.
            if (reader.name() != itemName || reader.namespaceUri() != itemNs)
                MessageReader::fail(reader, "unexpected item " + reader.name().toString().toStdString() + " in the result, expected "
                                                + itemName.toStdString());
            items.appendItem(content.readElement(reader, array.itemType(), 1));
        }
    });
    return items;
}

// The entry is fetched here for the SOAP action and the encoding that the transport needs;
// writeRequest and readArrayResponse look it up for themselves. An unregistered interface or a bad
// argument raises before anything is sent.
MessageArrayBase SoapClient::callArray(const InterfaceDescriptor& interface, const QString& operation,
                                       const std::vector<Argument>& arguments) const
{
    std::unique_ptr<InterfaceEntry> holder;
    const InterfaceEntry& entry = documentEntry(interface, holder);
    const QByteArray request = writeRequest(interface, operation, arguments);
    const QByteArray response = transport_.send(request, entry.soapAction(operation), entry.encoding);
    return readArrayResponse(interface, operation, response);
}

// An operation that has a result is refused before the request goes out, so the caller cannot lose
// a result unnoticed.
void SoapClient::callProcedure(const InterfaceDescriptor& interface, const QString& operation,
                               const std::vector<Argument>& arguments) const
{
    if (operationOf(interface, operation).hasResult)
        throw SoapError("operation " + operation.toStdString() + " has a result");
    std::unique_ptr<InterfaceEntry> holder;
    const InterfaceEntry& entry = documentEntry(interface, holder);
    const QByteArray request = writeRequest(interface, operation, arguments);
    const QByteArray response = transport_.send(request, entry.soapAction(operation), entry.encoding);
    // The response is still read, so that a fault raises. The callback runs only if the response
    // element has a child, which makes an empty one the only answer accepted.
    readResult(interface, operation, response,
               [](XmlInput& reader) { MessageReader::fail(reader, "unexpected element in the response of a procedure"); });
}

// A nullopt here means that the operation answered without a text; failures raise instead.
std::optional<QString> SoapClient::callText(const InterfaceDescriptor& interface, const QString& operation,
                                            const std::vector<Argument>& arguments) const
{
    std::unique_ptr<InterfaceEntry> holder;
    const InterfaceEntry& entry = documentEntry(interface, holder);
    const QByteArray request = writeRequest(interface, operation, arguments);
    const QByteArray response = transport_.send(request, entry.soapAction(operation), entry.encoding);
    return readTextResponse(interface, operation, response);
}

// The caller owns the message returned, and must allow for null when the response carries no
// result.
std::unique_ptr<Remotable> SoapClient::call(const InterfaceDescriptor& interface, const QString& operation,
                                            const std::vector<Argument>& arguments) const
{
    std::unique_ptr<InterfaceEntry> holder;
    const InterfaceEntry& entry = documentEntry(interface, holder);
    const QByteArray request = writeRequest(interface, operation, arguments);
    const QByteArray response = transport_.send(request, entry.soapAction(operation), entry.encoding);
    return readResponse(interface, operation, response);
}

} // namespace platform::soap
