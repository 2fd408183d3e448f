// PamCard's transaction service on the wire: the unqualified arg0 with its fields as bare repeated
// elements, and the answer's fields read from the unqualified "return" element.
#include "platform/soap/errors.h"
#include "platform/soap/xml_reader.h"
#include "services/WSIntegracaoSafeTrace/leitor_carnes.h"
#include "services/WS_PamCard/wstransacional.h"

#include <gtest/gtest.h>

#include <QXmlStreamReader>

using namespace platform::soap;
namespace types = services::pamcard::types;

namespace {

// The expected namespace is spelled out instead of being read from the registry, so a changed
// default or an added trailing slash makes these tests fail.
const QString pamcardNs = QStringLiteral("http://webservice.pamcard.jee.pamcard.roadcard.com.br");

// Takes the place of the network. A test stores response before a call, and send() hands it back
// and keeps what it was given, so request, action and encoding can be checked after the call.
class RecordingTransport : public Transport {
public:
    QByteArray send(const QByteArray& envelope, const QString& soapAction, const QString& encoding) override
    {
        request = envelope;
        action = soapAction;
        this->encoding = encoding;
        return response;
    }
    QByteArray request, response;
    // The start value "unset" tells a call that passed an empty encoding from a send() that did
    // not run. The action starts empty, so it cannot show that difference.
    QString action, encoding = QStringLiteral("unset");
};

// The result goes in verbatim. The wrapper declares the prefix ns2 and no default namespace, so a
// bare <return> is unqualified while <ns2:return> belongs to the service's namespace.
QByteArray executeResponse(const QByteArray& result)
{
    return "<S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Body>"
           "<ns2:executeResponse xmlns:ns2=\"" + pamcardNs.toUtf8() + "\">" + result + "</ns2:executeResponse></S:Body></S:Envelope>";
}

// The content of arg0 as "name[ns]" paths, and the texts of its leaves, in document order.
struct Arg0 {
    QString operationNs;
    bool found = false;
    QStringList paths, texts;
};

// Walks the request with a stack of open element names that starts filling at arg0 and is empty
// again once arg0 closes, so the envelope around it leaves no paths or texts. If arg0 is missing,
// found stays false and both lists stay empty.
Arg0 arg0Of(const QByteArray& request)
{
    Arg0 out;
    QXmlStreamReader reader(request);
    QStringList stack;
    // atEnd() also turns true on malformed XML, so a broken request ends the loop with whatever
    // was gathered up to that point.
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            const QString name = reader.name().toString();
            if (name == u"execute")
                out.operationNs = reader.namespaceUri().toString();
            if (name == u"arg0") {
                out.found = true;
                EXPECT_TRUE(reader.namespaceUri().isEmpty());
            }
            if (!stack.isEmpty() || name == u"arg0") {
                // With arg0 and fields on the stack, a key element is noted as "arg0/fields/key",
                // or "arg0/fields/key[ns]" if it is qualified. Arg0 itself gets no path because
                // the stack is still empty when it opens.
                if (!stack.isEmpty())
                    out.paths << stack.join(u'/') + u'/' + name + (reader.namespaceUri().isEmpty() ? QString() : QStringLiteral("[ns]"));
                stack << name;
            }
        } else if (reader.isEndElement() && !stack.isEmpty()) {
            stack.removeLast();
        } else if (reader.isCharacters() && !reader.isWhitespace() && !stack.isEmpty()) {
            out.texts << reader.text().toString();
        }
    }
    return out;
}

// A null key or value leaves its setter uncalled, which is different from setting an empty string:
// the writer then leaves the element out.
std::unique_ptr<types::fieldTO> field(const char* key, const char* value)
{
    auto f = std::make_unique<types::fieldTO>();
    if (key)
        f->setkey(QString::fromUtf8(key));
    if (value)
        f->setvalue(QString::fromUtf8(value));
    return f;
}

class PamCard : public ::testing::Test {
protected:
    void SetUp() override { services::pamcard::registerWS_PamCard(registry); }
    // The framework builds a new fixture for each test, so registrations and recorded requests do
    // not carry over from one test to the next.
    Registry registry;
    RecordingTransport transport;
};

TEST_F(PamCard, RequestWritesOnlyWhatIsSetWithFieldsAsBareRepeatedElements)
{
    SoapClient client(registry, transport);
    transport.response = executeResponse("<return/>");

    types::requestTO empty;
    services::pamcard::execute(client, empty);
    EXPECT_EQ(transport.action, QString());
    EXPECT_EQ(transport.encoding, QString());
    Arg0 wire = arg0Of(transport.request);
    EXPECT_EQ(wire.operationNs, pamcardNs);
    EXPECT_TRUE(wire.found);
    // The request had nothing set, so arg0 is present but has no children.
    EXPECT_TRUE(wire.paths.isEmpty()) << wire.paths.join(u',').toStdString();

    types::requestTO request;
    request.setcontext(QStringLiteral("FindCard"));
    MessageArray<types::fieldTO> fields;
    fields.append(field("viagem.id", "10"));
    fields.append(field("viagem.cartao", nullptr));
    fields.append(field("viagem.favorecido", "Ana"));
    request.setfields(std::move(fields));
    services::pamcard::execute(client, request);
    wire = arg0Of(transport.request);
    // Three fields give three "arg0/fields" entries directly under arg0, with no wrapping list
    // element. The second is followed by its key alone because its value was null, and no path
    // ends in "[ns]", so the children are unqualified.
    EXPECT_EQ(wire.paths, (QStringList{"arg0/context", "arg0/fields", "arg0/fields/key", "arg0/fields/value", "arg0/fields",
                                       "arg0/fields/key", "arg0/fields", "arg0/fields/key", "arg0/fields/value"}));
    EXPECT_EQ(wire.texts, (QStringList{"FindCard", "viagem.id", "10", "viagem.cartao", "viagem.favorecido", "Ana"}));
}

TEST_F(PamCard, AnswerFieldsAreReadFromTheReturnElement)
{
    SoapClient client(registry, transport);
    const auto& iface = services::pamcard::wsTransacional();
    // The canned answer is handed straight to the reader, so this test exercises the parsing
    // without sending a request.
    const MessageArrayBase read = client.readArrayResponse(
        iface, QStringLiteral("execute"),
        executeResponse("<return><fields><key>mensagem.codigo</key><value>0</value></fields>"
                        "<fields><key>mensagem.descricao</key></fields></return>"));
    // The assertion stops the test here on a wrong count, because the lines below index items 0
    // and 1. The items come back through a base type and are cast to the field type.
    ASSERT_EQ(read.size(), 2u);
    const auto* first = static_cast<const types::fieldTO*>(read.itemAt(0));
    const auto* second = static_cast<const types::fieldTO*>(read.itemAt(1));
    EXPECT_EQ(first->key(), QStringLiteral("mensagem.codigo"));
    EXPECT_EQ(first->value(), QStringLiteral("0"));
    EXPECT_EQ(second->key(), QStringLiteral("mensagem.descricao"));
    // The second field has no value element, and the specified flag is what tells that from a
    // value that is present but empty.
    EXPECT_FALSE(second->value_Specified());

    // An empty result list, and no result at all, yield no fields.
    EXPECT_EQ(client.readArrayResponse(iface, QStringLiteral("execute"), executeResponse("<return/>")).size(), 0u);
    EXPECT_EQ(client.readArrayResponse(iface, QStringLiteral("execute"), executeResponse("")).size(), 0u);

    // A qualified return element or foreign items are refused.
    const std::vector<QByteArray> refused = {
        "<ns2:return><fields/></ns2:return>",
        "<return><item><key>a</key></item></return>",
        "<return><fields><key>a</key><key>b</key></fields></return>",
    };
    // The third body has the right element names but repeats key within one fields element, so a
    // duplicate of a single-valued element is refused instead of the last one winning.
    for (const QByteArray& body : refused)
        EXPECT_THROW(client.readArrayResponse(iface, QStringLiteral("execute"), executeResponse(body)), SoapError) << body.constData();
}

TEST_F(PamCard, RequestDocumentReadsItsRepeatedFieldsBack)
{
    const MessageReader reader(registry);
    // The document element is qualified with the service's namespace while its children are bare,
    // the same mix the request has on the wire.
    const auto request = reader.read<types::requestTO>(
        "<ns:requestTO xmlns:ns=\"" + pamcardNs.toUtf8() + "\"><context>c</context>"
        "<fields><key>a</key></fields><fields><key>b</key><value>2</value></fields></ns:requestTO>");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->context(), QStringLiteral("c"));
    ASSERT_EQ(request->fields().size(), 2u);
    EXPECT_EQ(request->fields().at(1)->value(), QStringLiteral("2"));
    // Fields after a later element are out of order.
    EXPECT_THROW(reader.read<types::requestTO>("<ns:requestTO xmlns:ns=\"" + pamcardNs.toUtf8()
                                               + "\"><fields/><context>c</context><fields/></ns:requestTO>"),
                 SoapError);
}

TEST(ProviderNamespaces, PamCardHasNoTrailingSlashSafeTraceHasOne)
{
    Registry registry;
    services::pamcard::registerWS_PamCard(registry);
    services::safetrace::registerWSIntegracaoSafeTrace(registry);
    // The namespaces are read back from the registry after both modules have loaded, so the test
    // covers what was registered. Namespace names are compared character by character, so a
    // trailing slash makes a different namespace.
    const QString pamcard = registry.interfaces().find(services::pamcard::wsTransacional())->namespaceUri;
    const QString safetrace = registry.interfaces().find(services::safetrace::leitorCarnesWS())->namespaceUri;
    EXPECT_EQ(pamcard, pamcardNs);
    EXPECT_FALSE(pamcard.endsWith(u'/'));
    EXPECT_TRUE(safetrace.endsWith(u'/'));
    EXPECT_NE(pamcard, safetrace);
}

} // namespace
