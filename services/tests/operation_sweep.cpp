#include "operation_sweep.h"

#include "generic_filler.h"

#include "platform/soap/xml_writer.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

namespace services::testing {

using namespace platform::soap;

QByteArray RecordingTransport::send(const QByteArray& envelope, const QString& soapAction, const QString& encoding)
{
    sent.push_back({envelope, soapAction, encoding});
    return answer;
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

void sweepOperation(const Registry& registry, const InterfaceDescriptor& iface, const OperationDescriptor& op,
                    RecordingTransport& transport)
{
    SCOPED_TRACE(op.name.toStdString());
    const auto registered = registry.interfaces().find(iface);
    ASSERT_TRUE(registered);
    std::vector<Argument> arguments;
    for (const ParamDescriptor& p : op.params)
        arguments.push_back(defaultArgument(p));
    std::unique_ptr<Remotable> canned = op.result.messageType().create();
    fillAll(*canned, {1, 1});
    QByteArray result;
    QXmlStreamWriter writer(&result);
    MessageWriter::declareSchemaPrefixes(writer);
    MessageWriter(registry).writeElement(writer, canned.get(), registered->namespaceUri, op.name + QStringLiteral("Result"));
    transport.answer = "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
                       " xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><s:Body><o:" + op.name.toUtf8() + "Response xmlns:o=\""
                       + registered->namespaceUri.toUtf8() + "\">" + result + "</o:" + op.name.toUtf8() + "Response></s:Body></s:Envelope>";
    SoapClient client(registry, transport);
    std::unique_ptr<Remotable> back = client.call(iface, op.name, arguments);
    ASSERT_TRUE(back);
    EXPECT_EQ(&back->descriptor(), &op.result.messageType());
    EXPECT_EQ(MessageWriter(registry).writeDocument(*back), MessageWriter(registry).writeDocument(*canned));

    EXPECT_EQ(transport.sent.back().action, registered->soapAction(op.name));
    QXmlStreamReader reader(transport.sent.back().envelope);
    while (!reader.atEnd() && !(reader.isStartElement() && reader.name() == op.name))
        reader.readNext();
    ASSERT_EQ(reader.namespaceUri(), registered->namespaceUri);
    std::vector<QString> names;
    while (reader.readNextStartElement()) {
        names.push_back(reader.name().toString());
        EXPECT_EQ(reader.namespaceUri(), registered->namespaceUri);
        reader.skipCurrentElement();
    }
    ASSERT_EQ(names.size(), op.params.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(names[i], op.params[i].name);
}

} // namespace services::testing
