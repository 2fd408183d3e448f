#include "operation_sweep.h"

#include "generic_filler.h"

#include "platform/soap/xml_writer.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>

namespace services::testing {

using namespace platform::soap;

std::string bodyOf(const QByteArray& envelope)
{
    const QString xml = QString::fromUtf8(envelope);
    const qsizetype start = xml.indexOf(QStringLiteral("<soap:Body>")) + 11;
    return xml.mid(start, xml.indexOf(QStringLiteral("</soap:Body>")) - start).toStdString();
}

QByteArray response(const QString& operation, const QString& result)
{
    return QStringLiteral("<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
                          "<%1Response xmlns=\"http://tempuri.org/\">%2</%1Response></s:Body></s:Envelope>")
        .arg(operation, result)
        .toUtf8();
}

Argument defaultArgument(const ParamDescriptor& p)
{
    switch (p.kind) {
    case ElementKind::String: return QString();
    case ElementKind::Int: return qint32(0);
    case ElementKind::Long: return qint64(0);
    case ElementKind::Boolean: return false;
    case ElementKind::Double: return 0.0;
    case ElementKind::Decimal: return static_cast<const XSDecimal*>(nullptr);
    case ElementKind::DateTime: return static_cast<const XSDateTime*>(nullptr);
    case ElementKind::AnyType: return AnyValue();
    case ElementKind::Bytes: return QByteArray();
    case ElementKind::Message: return static_cast<const Remotable*>(nullptr);
    case ElementKind::Enumeration: return EnumArgument{&p.enumType(), 0};
    case ElementKind::Array:
        switch (p.arrayType().itemKind) {
        case ItemKind::Message: return static_cast<const MessageArrayBase*>(nullptr);
        case ItemKind::Enumeration: return static_cast<const EnumArrayBase*>(nullptr);
        case ItemKind::String: return static_cast<const StringArray*>(nullptr);
        case ItemKind::Int: return static_cast<const IntArray*>(nullptr);
        case ItemKind::AnyType: return static_cast<const AnyArray*>(nullptr);
        }
    }
    return QString();
}

namespace {

void sweepOperation(const Registry& registry, const InterfaceDescriptor& iface, const InterfaceEntry& registered,
                    const OperationDescriptor& op)
{
    RecordingTransport transport;
    SoapClient client(registry, transport);
    std::vector<Argument> arguments;
    for (const ParamDescriptor& p : op.params)
        arguments.push_back(defaultArgument(p));
    std::unique_ptr<Remotable> canned = op.result.messageType().create();
    fillAll(*canned, {1, 1});
    QByteArray result;
    QXmlStreamWriter writer(&result);
    MessageWriter::declareSchemaPrefixes(writer);
    MessageWriter(registry).writeElement(writer, canned.get(), registered.namespaceUri, op.name + QStringLiteral("Result"));
    transport.answer = "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
                       " xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><s:Body><o:" + op.name.toUtf8() + "Response xmlns:o=\""
                       + registered.namespaceUri.toUtf8() + "\">" + result + "</o:" + op.name.toUtf8() + "Response></s:Body></s:Envelope>";
    std::unique_ptr<Remotable> back = client.call(iface, op.name, arguments);
    ASSERT_TRUE(back);
    EXPECT_EQ(&back->descriptor(), &op.result.messageType());
    EXPECT_EQ(MessageWriter(registry).writeDocument(*back), MessageWriter(registry).writeDocument(*canned));

    ASSERT_EQ(transport.sent.size(), 1u);
    EXPECT_EQ(transport.sent.back().action, registered.soapAction(op.name));
    EXPECT_EQ(transport.sent.back().encoding, registered.encoding);
    QXmlStreamReader reader(transport.sent.back().envelope);
    while (!reader.atEnd() && !(reader.isStartElement() && reader.name() == op.name))
        reader.readNext();
    ASSERT_EQ(reader.namespaceUri(), registered.namespaceUri);
    std::vector<QString> names;
    while (reader.readNextStartElement()) {
        names.push_back(reader.name().toString());
        EXPECT_EQ(reader.namespaceUri(), registered.namespaceUri);
        reader.skipCurrentElement();
    }
    // Every parameter travels in order, except that a null object, decimal or dateTime is nil only
    // where the parameter is registered nillable and is left out elsewhere.
    const MethodInfo method = registered.methods.value(op.name);
    std::vector<QString> expected;
    for (const ParamDescriptor& p : op.params) {
        const bool heldByPointer = p.kind == ElementKind::Message || p.kind == ElementKind::Decimal || p.kind == ElementKind::DateTime;
        if (!heldByPointer || (method.params.value(p.name).flags & flag::Nillable))
            expected.push_back(p.name);
    }
    EXPECT_EQ(names, expected);
}

} // namespace

int sweepOperations(const Registry& registry, const BindingCatalog& catalog, const QString& module)
{
    int operations = 0;
    for (const auto& entry : catalog.interfaces) {
        if (!module.isEmpty() && std::find(entry.modules.begin(), entry.modules.end(), module) == entry.modules.end())
            continue;
        const InterfaceDescriptor& iface = *entry.descriptor;
        SCOPED_TRACE(iface.name.toStdString());
        const auto registered = registry.interfaces().find(iface);
        EXPECT_TRUE(registered);
        if (!registered)
            continue;
        for (const OperationDescriptor& op : iface.operations) {
            SCOPED_TRACE(op.name.toStdString());
            ++operations;
            sweepOperation(registry, iface, *registered, op);
        }
    }
    return operations;
}

} // namespace services::testing
