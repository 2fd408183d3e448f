// The RPC/encoded bindings on the wire: requests with typed accessors in declaration order, the
// interface's encoding, actions, in-out and out parameters, encoded struct arrays and faults.
#include "platform/soap/errors.h"
#include "platform/soap/rpc_envelope.h"
#include "platform/soap/transport_policy.h"
#include "platform/soap/xml_writer.h"
#include "services/InvoiceCareServices1/invoice_care_services.h"
#include "services/U_AverbacaoSeguroATM/atm_web_svr.h"
#include "services/U_RoterizacaoVisilogWS/visilog_rotas.h"
#include "services/WSIntegracaoSafeTrace/leitor_carnes.h"
#include "services/WS_CEP/isdm_cep.h"
#include "services/WS_MDE/isdm.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QXmlStreamReader>

using namespace platform::soap;

namespace {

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
    QString action, encoding;
};

struct Accessor {
    QString name, type, text;
    bool nil = false;
};

// The accessors of the operation element of a request, in order.
std::vector<Accessor> accessorsOf(const QByteArray& request, const QString& operation)
{
    std::vector<Accessor> out;
    QXmlStreamReader reader(request);
    while (reader.readNextStartElement()) {
        if (reader.name() == operation) {
            while (reader.readNextStartElement()) {
                Accessor a;
                a.name = reader.name().toString();
                EXPECT_TRUE(reader.namespaceUri().isEmpty()) << a.name.toStdString();
                a.type = reader.attributes().value(xmlSchemaInstanceNamespace(), QStringLiteral("type")).toString();
                a.nil = reader.attributes().value(xmlSchemaInstanceNamespace(), QStringLiteral("nil")) == u"true";
                a.text = reader.readElementText(QXmlStreamReader::IncludeChildElements);
                out.push_back(a);
            }
            break;
        }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return out;
}

QByteArray envelope(const QByteArray& body)
{
    return "<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
           "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\"><SOAP-ENV:Body>"
        + body + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

class RpcBindings : public ::testing::Test {
protected:
    void SetUp() override
    {
        services::cep::registerWS_CEP(registry);
        services::atm::registerU_AverbacaoSeguroATM(registry);
        services::mde::registerWS_MDE(registry);
    }
    // "read", or the reader's message for the answer without the place it names.
    std::string outcomeOf(const InterfaceDescriptor& interface, const char* operation, const QByteArray& body) const
    {
        try {
            client.readResponse(interface, QString::fromLatin1(operation), envelope(body));
        } catch (const XmlReadError& e) {
            const std::string what = e.what();
            return what.substr(0, what.rfind(" (line"));
        }
        return "read";
    }
    Registry registry;
    RecordingTransport transport;
    RpcClient client{registry, transport};
};

TEST_F(RpcBindings, AverbaAtmWritesAll49AccessorsInOrderInIso88591)
{
    const OperationDescriptor& op = *services::atm::atmWebSvrPortType().operation(u"averbaATM");
    ASSERT_EQ(op.params.size(), 49u);
    std::vector<Argument> args(49, Argument(QString()));
    args[0] = QStringLiteral("usuário");       // a Latin-1 letter travels as one byte
    args[1] = QStringLiteral("senha");
    args[33] = QStringLiteral("Valor €");      // outside Latin-1: a character reference
    transport.response = envelope("<NS1:averbaATMResponse xmlns:NS1=\"urn:ATMWebSvr\"><return xsi:type=\"xsd:string\">ok</return></NS1:averbaATMResponse>");
    RpcResponse response = client.call(services::atm::atmWebSvrPortType(), QStringLiteral("averbaATM"), args);

    EXPECT_EQ(transport.action, QStringLiteral("urn:ATMWebSvr#averbaATM"));
    EXPECT_EQ(transport.encoding, QStringLiteral("ISO-8859-1"));
    EXPECT_TRUE(transport.request.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    EXPECT_TRUE(transport.request.contains("usu\xE1rio"));
    EXPECT_TRUE(transport.request.contains("Valor &#8364;"));
    const auto accessors = accessorsOf(transport.request, QStringLiteral("averbaATM"));
    ASSERT_EQ(accessors.size(), 49u);
    for (std::size_t i = 0; i < 49; ++i) {
        EXPECT_EQ(accessors[i].name, op.params[i].name) << i;
        EXPECT_EQ(accessors[i].type, QStringLiteral("xs:string")) << i;
    }
    EXPECT_EQ(accessors[0].text, QStringLiteral("usuário"));
    EXPECT_EQ(accessors[33].text, QStringLiteral("Valor €"));
    EXPECT_EQ(accessors[3].name, QStringLiteral("Serie"));
    EXPECT_EQ(accessors[33].name, QStringLiteral("ValorContainner"));
    EXPECT_TRUE(accessors[48].text.isEmpty());
    EXPECT_EQ(std::get<QString>(response.result), QStringLiteral("ok"));
}

TEST_F(RpcBindings, ResponseInIso88591IsReadByItsDeclaration)
{
    QByteArray latin1 = envelope("<NS1:listaErrosResponse xmlns:NS1=\"urn:ATMWebSvr\"><return xsi:type=\"xsd:string\">n\xE3o</return>"
                                 "</NS1:listaErrosResponse>");
    latin1.replace("<?xml version=\"1.0\"?>", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");
    const RpcResponse response = client.readResponse(services::atm::atmWebSvrPortType(), QStringLiteral("listaErros"), latin1);
    EXPECT_EQ(std::get<QString>(response.result), QStringLiteral("não"));
}

TEST_F(RpcBindings, ActionsDifferOnlyByTheInterfacePrefix)
{
    const auto cep = registry.interfaces().find(services::cep::isdmCep());
    const auto mde = registry.interfaces().find(services::mde::isdm());
    ASSERT_TRUE(cep && mde);
    EXPECT_EQ(cep->soapAction(QStringLiteral("AS_GetParams")), QStringLiteral("urn:U_SDM-ISDMCep#AS_GetParams"));
    EXPECT_EQ(mde->soapAction(QStringLiteral("AS_GetParams")), QStringLiteral("urn:U_SDM-ISDM#AS_GetParams"));
    EXPECT_EQ(cep->options, 0u);
    EXPECT_EQ(mde->encoding, QStringLiteral("utf-8"));
    // The two structs lie in namespaces of their own.
    EXPECT_TRUE(registry.types().findClass(u"urn:U_SDM", u"NFeStruct"));
    EXPECT_TRUE(registry.types().findClass(u"urn:ActionWebService", u"CepStruct"));
    EXPECT_FALSE(registry.types().findClass(u"urn:U_SDM", u"CepStruct"));
}

TEST_F(RpcBindings, SecondRegistrationWithinOneLoadRegistersNothing)
{
    const auto classes = registry.types().classes().size();
    services::cep::registerWS_CEP(registry);
    services::mde::registerWS_MDE(registry);
    EXPECT_EQ(registry.types().classes().size(), classes);
    services::mde::finalizeWS_MDE(registry);
    services::mde::registerWS_MDE(registry); // after an unload the counter is back at zero
    EXPECT_EQ(registry.types().classes().size(), classes);
}

TEST_F(RpcBindings, ExecuteHasNoResultAndReadsItsInOutParametersBack)
{
    std::vector<Argument> args{QStringLiteral("dspNotas"), QStringLiteral("fixed text"), AnyValue::fromInt(7), AnyValue()};
    transport.response = envelope(
        "<NS1:AS_ExecuteResponse xmlns:NS1=\"urn:U_SDM-ISDM\"><Params xsi:type=\"xsd:string\">p2</Params>"
        "<OwnerData xsi:type=\"xsd:int\">9</OwnerData></NS1:AS_ExecuteResponse>");
    RpcResponse response = client.call(services::mde::isdm(), QStringLiteral("AS_Execute"), args);
    const auto sent = accessorsOf(transport.request, QStringLiteral("AS_Execute"));
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[2].type, QStringLiteral("xs:int"));
    EXPECT_TRUE(sent[3].nil);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(response.result));
    ASSERT_EQ(response.outputs.size(), 2u);
    EXPECT_EQ(std::get<AnyValue>(*response.output(u"Params")), AnyValue(QStringLiteral("string"), QStringLiteral("p2")));
    EXPECT_EQ(std::get<AnyValue>(*response.output(u"OwnerData")), AnyValue::fromInt(9));
}

TEST_F(RpcBindings, OutParametersAreNotSentButRead)
{
    std::vector<Argument> args{QStringLiteral("p"), 10, 0, QStringLiteral("c"), AnyValue(), AnyValue()};
    transport.response = envelope(
        "<NS1:AS_GetRecordsResponse xmlns:NS1=\"urn:U_SDM-ISDMCep\"><return xsi:type=\"xsd:string\">packet</return>"
        "<RecsOut xsi:type=\"xsd:int\">3</RecsOut><OwnerData xsi:nil=\"true\"/></NS1:AS_GetRecordsResponse>");
    RpcResponse response = client.call(services::cep::isdmCep(), QStringLiteral("AS_GetRecords"), args);
    const auto sent = accessorsOf(transport.request, QStringLiteral("AS_GetRecords"));
    ASSERT_EQ(sent.size(), 6u);
    EXPECT_EQ(sent.back().name, QStringLiteral("OwnerData"));
    EXPECT_EQ(std::get<AnyValue>(response.result).text(), QStringLiteral("packet"));
    EXPECT_EQ(std::get<qint64>(*response.output(u"RecsOut")), 3);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(*response.output(u"OwnerData")));
    EXPECT_EQ(response.output(u"Params"), nullptr);
    // The wrong number of arguments is refused before anything is sent.
    EXPECT_THROW(client.writeRequest(services::cep::isdmCep(), QStringLiteral("AS_GetRecords"), {QStringLiteral("p")}), SoapError);
}

TEST_F(RpcBindings, EncodedStructArraysAreReadCompleteOrRefused)
{
    const QByteArray full = envelope(
        "<NS1:ConsultaCepResponse xmlns:NS1=\"urn:U_SDM-ISDMCep\"><return SOAP-ENC:arrayType=\"NS2:CepStruct[2]\" "
        "xmlns:NS2=\"urn:ActionWebService\" xsi:type=\"SOAP-ENC:Array\">"
        "<item xsi:type=\"NS2:CepStruct\"><cod_munic>4205407</cod_munic><cep>88000-000</cep><endereco>Rua A</endereco>"
        "<uf>SC</uf><nome_munic>Florianópolis</nome_munic><bairro>Centro</bairro></item>"
        "<item><cod_munic/><cep/><endereco/><uf/><nome_munic/><bairro/></item></return></NS1:ConsultaCepResponse>");
    RpcResponse response = client.readResponse(services::cep::isdmCep(), QStringLiteral("ConsultaCep"), full);
    const auto& items = std::get<RpcStructs>(response.result);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(static_cast<const services::cep::CepStruct&>(*items[0]).nome_munic, QStringLiteral("Florianópolis"));

    QByteArray missing = full;
    missing.replace("<bairro>Centro</bairro>", "");
    EXPECT_THROW(client.readResponse(services::cep::isdmCep(), QStringLiteral("ConsultaCep"), missing), XmlReadError);
    QByteArray reference = full;
    reference.replace("<item><cod_munic/>", "<item href=\"#id1\"/><item><cod_munic/>");
    EXPECT_THROW(client.readResponse(services::cep::isdmCep(), QStringLiteral("ConsultaCep"), reference), XmlReadError);
}

TEST_F(RpcBindings, NamedTypesMustAgreeWithTheDeclaration)
{
    const struct {
        const char* operation;
        QByteArray body;
    } refused[] = {
        // An anyType result whose text is no value of the type it names.
        {"AS_GetProviderNames", "<return xsi:type=\"xsd:int\">abc</return>"},
        // A prefix that is not declared.
        {"AS_GetProviderNames", "<return xsi:type=\"nada:string\">x</return>"},
        // A text where the declaration gives an unsignedByte.
        {"XmlArmazenado", "<return xsi:type=\"xsd:string\">5</return>"},
        // An invoice struct inside an array of addresses.
        {"ConsultaCep", "<return xmlns:NS2=\"urn:ActionWebService\" xmlns:NS3=\"urn:U_SDM\" xsi:type=\"SOAP-ENC:Array\">"
                        "<item xsi:type=\"NS3:NFeStruct\"><cod_munic/><cep/><endereco/><uf/><nome_munic/><bairro/></item></return>"},
        // An array named by another array type.
        {"ConsultaCep", "<return xmlns:NS3=\"urn:U_SDM\" xsi:type=\"NS3:NFeStructArray\"></return>"},
    };
    for (const auto& c : refused) {
        const QString operation = QString::fromLatin1(c.operation);
        const bool cep = operation == u"ConsultaCep";
        const QByteArray ns = cep ? "urn:U_SDM-ISDMCep" : "urn:U_SDM-ISDM";
        const QByteArray reply = envelope("<NS1:" + operation.toLatin1() + "Response xmlns:NS1=\"" + ns + "\">" + c.body + "</NS1:"
                                          + operation.toLatin1() + "Response>");
        EXPECT_THROW(client.readResponse(cep ? services::cep::isdmCep() : services::mde::isdm(), operation, reply), XmlReadError)
            << c.body.toStdString();
    }
    // The array's own registered name, and the SOAP encoding's simple types, are the declared types.
    const QByteArray named = envelope("<NS1:ConsultaCepResponse xmlns:NS1=\"urn:U_SDM-ISDMCep\"><return xmlns:NS2=\"urn:ActionWebService\" "
                                      "xsi:type=\"NS2:CepStructArray\"><item xsi:type=\"NS2:CepStruct\"><cod_munic/><cep xsi:type=\"SOAP-ENC:string\">1</cep>"
                                      "<endereco/><uf/><nome_munic/><bairro/></item></return></NS1:ConsultaCepResponse>");
    const RpcResponse response = client.readResponse(services::cep::isdmCep(), QStringLiteral("ConsultaCep"), named);
    EXPECT_EQ(static_cast<const services::cep::CepStruct&>(*std::get<RpcStructs>(response.result).at(0)).cep, u"1");
}

TEST_F(RpcBindings, MultiReferenceValuesAreReadWithinBounds)
{
    const QByteArray address = "<cod_munic>4205407</cod_munic><cep>88000-000</cep><endereco>Rua A</endereco><uf>SC</uf>"
                               "<nome_munic>Florian\xc3\xb3polis</nome_munic><bairro>Centro</bairro>";
    auto reply = [&](const QByteArray& items, const QByteArray& after = {}) {
        return envelope("<NS1:ConsultaCepResponse xmlns:NS1=\"urn:U_SDM-ISDMCep\" xmlns:NS2=\"urn:ActionWebService\">"
                        "<return xsi:type=\"SOAP-ENC:Array\">" + items + "</return></NS1:ConsultaCepResponse>" + after);
    };
    auto cepsOf = [&](const QByteArray& envelope) {
        std::vector<QString> out;
        const RpcResponse response = client.readResponse(services::cep::isdmCep(), QStringLiteral("ConsultaCep"), envelope);
        for (const auto& item : std::get<RpcStructs>(response.result))
            out.push_back(static_cast<const services::cep::CepStruct&>(*item).nome_munic);
        return out;
    };
    const std::vector<QString> twice = {QStringLiteral("Florianópolis"), QStringLiteral("Florianópolis")};
    // The repeated struct carries its id where it first stands, and is referred to after.
    EXPECT_EQ(cepsOf(reply("<item id=\"ref1\" xsi:type=\"NS2:CepStruct\">" + address + "</item><item href=\"#ref1\"/>")), twice);
    // Or it stands apart after the response, and every use refers to it.
    EXPECT_EQ(cepsOf(reply("<item href=\"#m0\"/><item href=\"#m0\"/>",
                           "<multiRef id=\"m0\" xmlns:NS2=\"urn:ActionWebService\" xsi:type=\"NS2:CepStruct\">" + address + "</multiRef>")),
              twice);
    // A whole result accessor may refer too.
    const QByteArray whole = envelope("<NS1:ConsultaCepResponse xmlns:NS1=\"urn:U_SDM-ISDMCep\" xmlns:NS2=\"urn:ActionWebService\">"
                                      "<return href=\"#a\"/></NS1:ConsultaCepResponse>"
                                      "<list id=\"a\" xsi:type=\"SOAP-ENC:Array\"><item href=\"#m0\"/></list>"
                                      "<multiRef id=\"m0\">" + address + "</multiRef>");
    EXPECT_EQ(cepsOf(whole), std::vector<QString>{QStringLiteral("Florianópolis")});

    const struct {
        QByteArray envelope;
        std::string message;
    } refused[] = {
        {reply("<item href=\"#nada\"/>"), "reference #nada has no target"},
        {reply("<item href=\"http://elsewhere/x\"/>"), "reference \"http://elsewhere/x\" points outside the message"},
        {reply("<item href=\"#c\"/>", "<multiRef id=\"c\" href=\"#c\"/>"), "the reference to #c leads back to itself"},
        {reply("<item href=\"#c\"/>", "<multiRef id=\"c\" href=\"#d\"/><multiRef id=\"d\" href=\"#c\"/>"),
         "the reference to #c leads back to itself"},
        {reply("<item href=\"#m0\"/>", "<multiRef id=\"m0\">" + address + "</multiRef><multiRef id=\"m0\"/>"),
         "id m0 is carried by more than one element"},
        {reply("<item href=\"#m0\">x</item>", "<multiRef id=\"m0\">" + address + "</multiRef>"), "unexpected text in a reference accessor"},
        {reply("<item>" + address + "</item>", "<stray/>"), "unexpected element after the response"},
    };
    for (const auto& c : refused) {
        try {
            client.readResponse(services::cep::isdmCep(), QStringLiteral("ConsultaCep"), c.envelope);
            ADD_FAILURE() << c.message;
        } catch (const XmlReadError& e) {
            const std::string what = e.what();
            EXPECT_EQ(what.substr(0, what.rfind(" (line")), c.message);
        }
    }
    // The references followed in one response are bounded.
    QByteArray many;
    for (int i = 0; i < 5; ++i)
        many += "<item href=\"#m0\"/>";
    ReadOptions options;
    options.maxReferences = 4;
    RpcClient bounded(registry, transport, options);
    try {
        bounded.readResponse(services::cep::isdmCep(), QStringLiteral("ConsultaCep"),
                             reply(many, "<multiRef id=\"m0\">" + address + "</multiRef>"));
        ADD_FAILURE();
    } catch (const XmlReadError& e) {
        EXPECT_EQ(std::string(e.what()).substr(0, 44), "more than 4 references in the response (line");
    }
}

TEST_F(RpcBindings, MultiReferenceValuesCostTheirOwnSize)
{
    auto address = [](const QByteArray& street) {
        return "<cod_munic>4205407</cod_munic><cep>88000-000</cep><endereco>" + street
            + "</endereco><uf>SC</uf><nome_munic>Joinville</nome_munic><bairro>Centro</bairro>";
    };
    auto reply = [&](const QByteArray& items, const QByteArray& after) {
        return "<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
               "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\">"
               "<SOAP-ENV:Body xmlns:NS2=\"urn:ActionWebService\" xmlns:NS3=\"urn:U_SDM\">"
               "<NS1:ConsultaCepResponse xmlns:NS1=\"urn:U_SDM-ISDMCep\"><return xsi:type=\"SOAP-ENC:Array\">"
            + items + "</return></NS1:ConsultaCepResponse>" + after + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
    };
    auto streetsOf = [&](const RpcClient& reader, const QByteArray& envelope) {
        std::vector<QString> out;
        const RpcResponse response = reader.readResponse(services::cep::isdmCep(), QStringLiteral("ConsultaCep"), envelope);
        for (const auto& item : std::get<RpcStructs>(response.result))
            out.push_back(static_cast<const services::cep::CepStruct&>(*item).endereco);
        return out;
    };

    // 300 structs after the response, one reference each, in an answer at the very byte limit:
    // each target is read once, wherever it stands.
    QByteArray items, after;
    for (int i = 0; i < 300; ++i) {
        items += "<item href=\"#m" + QByteArray::number(i) + "\"/>";
        after += "<multiRef id=\"m" + QByteArray::number(i) + "\" xsi:type=\"NS2:CepStruct\">"
            + address("Rua " + QByteArray::number(i)) + "</multiRef>";
    }
    const QByteArray apart = reply(items, after);
    ReadOptions tight;
    tight.maxBytes = apart.size();
    const RpcClient bounded(registry, transport, tight);
    const std::vector<QString> streets = streetsOf(bounded, apart);
    ASSERT_EQ(streets.size(), 300u);
    EXPECT_EQ(streets[0], u"Rua 0");
    EXPECT_EQ(streets[137], u"Rua 137");
    EXPECT_EQ(streets[299], u"Rua 299");

    // Three items share one struct, reached through a chain of two references: each item is an
    // object of its own with the struct's values.
    const QByteArray shared = reply("<item href=\"#a\"/><item href=\"#b\"/><item href=\"#b\"/>",
                                    "<multiRef id=\"a\" href=\"#b\"/><multiRef id=\"b\" href=\"#s\"/>"
                                    "<multiRef id=\"s\" xsi:type=\"NS2:CepStruct\">" + address("Rua Comum") + "</multiRef>");
    const RpcResponse response = client.readResponse(services::cep::isdmCep(), QStringLiteral("ConsultaCep"), shared);
    const auto& three = std::get<RpcStructs>(response.result);
    ASSERT_EQ(three.size(), 3u);
    for (const auto& item : three) {
        const auto& cep = static_cast<const services::cep::CepStruct&>(*item);
        EXPECT_EQ(cep.endereco, u"Rua Comum");
        EXPECT_EQ(cep.cod_munic, u"4205407");
        EXPECT_EQ(cep.bairro, u"Centro");
    }
    EXPECT_NE(three[0].get(), three[1].get());
    EXPECT_NE(three[1].get(), three[2].get());

    // A target is read under the namespaces declared around it: here the type it names, declared
    // on the body, is an invoice struct where an address is due.
    const QByteArray misnamed = reply("<item href=\"#n\"/>", "<multiRef id=\"n\" xsi:type=\"NS3:NFeStruct\">"
                                      + address("Rua B") + "</multiRef>");
    EXPECT_THROW(client.readResponse(services::cep::isdmCep(), QStringLiteral("ConsultaCep"), misnamed), XmlReadError);
    const QByteArray declared = reply("<item href=\"#n\"/>", "<multiRef id=\"n\" xsi:type=\"NS2:CepStruct\">"
                                      + address("Rua B") + "</multiRef>");
    EXPECT_EQ(streetsOf(client, declared), std::vector<QString>{QStringLiteral("Rua B")});
    // Targets are found by where they stand in the decoded text, whatever the answer's encoding and
    // the width of the characters before them.
    QByteArray latin1 = reply("<item href=\"#n\"/>", "<!-- Florian\xf3polis --><multiRef id=\"n\">" + address("Pra\xe7" "a") + "</multiRef>");
    latin1.replace("<?xml version=\"1.0\"?>", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");
    EXPECT_EQ(streetsOf(client, latin1), std::vector<QString>{QStringLiteral("Praça")});
    const QByteArray wide = reply("<item href=\"#n\"/>", "<!-- \xf0\x9f\x98\x80 \xc3\xa9 --><multiRef id=\"n\">"
                                  + address("Pra\xc3\xa7" "a \xf0\x9f\x98\x80") + "</multiRef>");
    EXPECT_EQ(streetsOf(client, wide), std::vector<QString>{QStringLiteral("Praça ") + QString::fromUcs4(U"\U0001F600")});
}

TEST_F(RpcBindings, AFaultInsideAReferencedElementIsPlacedInTheAnswer)
{
    // The struct stands on the third line; its first field holds an element where a text is due.
    const QByteArray answer =
        "<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
        "<NS1:ConsultaCepResponse xmlns:NS1=\"urn:U_SDM-ISDMCep\"><return><item href=\"#m0\"/></return></NS1:ConsultaCepResponse>\n"
        "\n"
        "<multiRef id=\"m0\"><cod_munic><x/></cod_munic><cep/><endereco/><uf/><nome_munic/><bairro/></multiRef>\n"
        "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
    try {
        client.readResponse(services::cep::isdmCep(), QStringLiteral("ConsultaCep"), answer);
        ADD_FAILURE();
    } catch (const XmlReadError& e) {
        EXPECT_EQ(std::string(e.what()), "element cod_munic holds child elements where a value is expected (line 3, column 33)");
        EXPECT_EQ(e.line(), 3);
        EXPECT_EQ(e.column(), 33);
    }
}

TEST_F(RpcBindings, AnswersAreReadByTheirDeclaration)
{
    // The accessors are unqualified, or in the interface's namespace.
    EXPECT_EQ(outcomeOf(services::mde::isdm(), "AS_DataRequest",
                          "<NS1:AS_DataRequestResponse xmlns:NS1=\"urn:U_SDM-ISDM\"><x:return xmlns:x=\"urn:outro\" "
                          "xsi:type=\"xsd:string\">a</x:return></NS1:AS_DataRequestResponse>"),
              "accessor return in a foreign namespace");
    // An input parameter does not come back.
    EXPECT_EQ(outcomeOf(services::mde::isdm(), "AS_DataRequest",
                          "<NS1:AS_DataRequestResponse xmlns:NS1=\"urn:U_SDM-ISDM\"><return xsi:type=\"xsd:string\">a</return>"
                          "<ProviderName xsi:type=\"xsd:string\">p</ProviderName></NS1:AS_DataRequestResponse>"),
              "unexpected accessor ProviderName in the response");
    // The item type an encoded array declares must be the array's.
    const QByteArray cep = "<cod_munic/><cep/><endereco/><uf/><nome_munic/><bairro/>";
    auto array = [&](const QByteArray& arrayType) {
        return "<NS1:ConsultaCepResponse xmlns:NS1=\"urn:U_SDM-ISDMCep\" xmlns:NS2=\"urn:ActionWebService\"><return "
               "xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"" + arrayType + "\"><item>" + cep + "</item></return>"
               "</NS1:ConsultaCepResponse>";
    };
    EXPECT_EQ(outcomeOf(services::cep::isdmCep(), "ConsultaCep", array("xsd:string[1]")),
              "array return declares items of type {http://www.w3.org/2001/XMLSchema}string, which is not "
              "{urn:ActionWebService}CepStruct nor a type derived from it");
    EXPECT_EQ(outcomeOf(services::cep::isdmCep(), "ConsultaCep", array("nada:CepStruct[1]")),
              "SOAP-ENC:arrayType \"nada:CepStruct\" names a prefix that is not declared");
    EXPECT_EQ(outcomeOf(services::cep::isdmCep(), "ConsultaCep", array("NS2:CepStruct[1]")), "read");
    EXPECT_EQ(outcomeOf(services::cep::isdmCep(), "ConsultaCep", array("xsd:anyType[1]")), "read");
}

// SOAP-ENC:arrayType is a qualified name and the array's size in brackets: ranks of nested arrays
// may stand before the size, and the size is a list of lengths or none. The attribute is a string,
// whose white space is kept: blanks around the item type make it no such value.
TEST_F(RpcBindings, AnArrayTypeIsAQualifiedNameAndASize)
{
    const QByteArray cep = "<item><cod_munic/><cep/><endereco/><uf/><nome_munic/><bairro/></item>";
    const auto read = [&](const QByteArray& arrayType) -> std::string {
        return outcomeOf(services::cep::isdmCep(), "ConsultaCep",
                         "<NS1:ConsultaCepResponse xmlns:NS1=\"urn:U_SDM-ISDMCep\" xmlns:NS2=\"urn:ActionWebService\">"
                         "<return xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"" + arrayType + "\">" + cep
                             + "</return></NS1:ConsultaCepResponse>");
    };
    const auto refusal = [](const char* arrayType) {
        return "SOAP-ENC:arrayType \"" + std::string(arrayType)
            + "\" of element return is no qualified name followed by the array's size, as in \"ns:Item[2]\"";
    };
    for (const char* accepted : {"NS2:CepStruct[1]", "NS2:CepStruct[]", "NS2:CepStruct[007]", "NS2:CepStruct[1,1]",
                                 "NS2:CepStruct[][1]", "NS2:CepStruct[,][1]", "NS2:CepStruct[][,][]"})
        EXPECT_EQ(read(accepted), "read") << accepted;
    for (const char* refused : {"NS2:CepStruct[x]", "NS2:CepStruct[1]junk", "[1]", "NS2:CepStruct", "NS2:CepStruct[-1]",
                                "NS2:CepStruct[1][x]", "NS2:CepStruct[1][2]", "NS2:CepStruct[,]", "NS2:CepStruct[1,]",
                                "NS2:CepStruct[1", "NS2:CepStruct]1[", "NS2:Cep:Struct[1]", "NS2:1CepStruct[1]", ":CepStruct[1]",
                                " NS2:CepStruct[1]", "NS2:CepStruct [1]", "NS2:CepStruct[1] ", "NS2:CepStruct[ 1]", " ", ""})
        EXPECT_EQ(read(refused), refusal(refused)) << refused;
    // The item type is named as xsi:type names a type: a prefix that is not declared is refused.
    EXPECT_EQ(read("nada:CepStruct[]"), "SOAP-ENC:arrayType \"nada:CepStruct\" names a prefix that is not declared");
}

// xsi:nil is an xs:boolean, whose white space collapses: " true " and "\t1\n" say nil.
TEST_F(RpcBindings, ANilWithBlanksAroundItIsNil)
{
    for (const char* nil : {" true ", "\t1\n", "true"}) {
        const QByteArray body = "<NS1:ConsultaCepResponse xmlns:NS1=\"urn:U_SDM-ISDMCep\"><return SOAP-ENC:arrayType=\"NS2:CepStruct[2]\" "
                                "xmlns:NS2=\"urn:ActionWebService\"><item xsi:nil=\"" + QByteArray(nil) + "\"/>"
                                "<item><cod_munic>1</cod_munic><cep/><endereco/><uf/><nome_munic/><bairro/></item></return>"
                                "</NS1:ConsultaCepResponse>";
        const RpcResponse response = client.readResponse(services::cep::isdmCep(), QStringLiteral("ConsultaCep"), envelope(body));
        const auto& items = std::get<RpcStructs>(response.result);
        ASSERT_EQ(items.size(), 2u) << nil;
        EXPECT_EQ(items[0], nullptr) << nil;
        ASSERT_NE(items[1], nullptr) << nil;
        EXPECT_EQ(static_cast<const services::cep::CepStruct&>(*items[1]).cod_munic, QStringLiteral("1")) << nil;
        const RpcResponse nilResult = client.readResponse(
            services::mde::isdm(), QStringLiteral("AS_DataRequest"),
            envelope("<NS1:AS_DataRequestResponse xmlns:NS1=\"urn:U_SDM-ISDM\"><return xsi:nil=\"" + QByteArray(nil)
                     + "\"/></NS1:AS_DataRequestResponse>"));
        EXPECT_TRUE(std::holds_alternative<std::monostate>(nilResult.result)) << nil;
    }
    // Any other text is no xs:boolean, and is refused naming the element.
    for (const char* nil : {"TRUE", "", "t rue", "true\xC2\xA0"})
        EXPECT_EQ(outcomeOf(services::mde::isdm(), "AS_DataRequest",
                            "<NS1:AS_DataRequestResponse xmlns:NS1=\"urn:U_SDM-ISDM\"><return xsi:nil=\"" + QByteArray(nil)
                                + "\"/></NS1:AS_DataRequestResponse>"),
                  "xsi:nil \"" + std::string(nil) + "\" of element return is not an xs:boolean value");
}

TEST_F(RpcBindings, AnAnyTypeArgumentIsCheckedAsItsReaderWould)
{
    const struct {
        AnyValue value;
        std::string message;
    } refused[] = {
        {AnyValue(QStringLiteral("int"), QStringLiteral("abc")), "element Data: \"abc\" is not an xs:int value"},
        {AnyValue(QStringLiteral("evil"), QStringLiteral("1")), "element Data: anyType value of unsupported type \"evil\""},
        {AnyValue(QStringLiteral("date"), QStringLiteral("2024-02-30")), "element Data: \"2024-02-30\" is not an xs:date value"},
        {AnyValue(QStringLiteral("QName"), QStringLiteral("nope:x")), "element Data: xs:QName \"nope:x\" names a prefix that is not declared"},
        {AnyValue(QStringLiteral("guid"), QStringLiteral("1234")), "element Data: \"1234\" is not a guid value"},
    };
    for (const auto& c : refused) {
        try {
            client.writeRequest(services::mde::isdm(), QStringLiteral("AS_DataRequest"), {QStringLiteral("p"), c.value});
            ADD_FAILURE() << c.message;
        } catch (const ValueError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    const auto accessors = accessorsOf(client.writeRequest(services::mde::isdm(), QStringLiteral("AS_DataRequest"),
                                                           {QStringLiteral("p"), AnyValue(QStringLiteral("int"), QStringLiteral("-7"))}),
                                       QStringLiteral("AS_DataRequest"));
    ASSERT_EQ(accessors.size(), 2u);
    EXPECT_EQ(accessors[1].name, u"Data");
    EXPECT_EQ(accessors[1].type, u"xs:int");
    EXPECT_EQ(accessors[1].text, u"-7");
    // A QName travels as the same namespace and local name, its prefix declared where it stands.
    const QByteArray qualified = client.writeRequest(services::mde::isdm(), QStringLiteral("AS_DataRequest"),
                                                     {QStringLiteral("p"), AnyValue::qualifiedName(QStringLiteral("urn:outro"), QStringLiteral("xs:x"))});
    EXPECT_TRUE(qualified.contains("<Data xsi:type=\"xs:QName\" xmlns:qn=\"urn:outro\">qn:x</Data>")) << qualified.toStdString();
    // A guid, which XML Schema has no type for, travels as the string that holds it.
    const auto guid = accessorsOf(client.writeRequest(services::mde::isdm(), QStringLiteral("AS_DataRequest"),
                                                      {QStringLiteral("p"), AnyValue(QStringLiteral("guid"), QStringLiteral("{0F8FAD5B-D9CB-469F-A165-70867728950E}"))}),
                                  QStringLiteral("AS_DataRequest"));
    ASSERT_EQ(guid.size(), 2u);
    EXPECT_EQ(guid[1].type, u"xs:string");
    EXPECT_EQ(guid[1].text, u"{0F8FAD5B-D9CB-469F-A165-70867728950E}");
}

TEST_F(RpcBindings, StructsAreWrittenComplete)
{
    services::mde::NFeStruct nota;
    QByteArray out;
    XmlOutput writer(&out);
    writer.writeStartElement(QStringLiteral("item"));
    // Encoded as the RPC calls write it: the accessors are unqualified.
    MessageWriter(registry, WriteOptions{.encoded = true}).writeContent(writer, nota);
    writer.writeEndElement();
    const QString xml = QString::fromUtf8(out);
    EXPECT_EQ(xml.count(QRegularExpression(QStringLiteral("<[a-z]+(/>|>)"))) - 1, 14) << xml.toStdString();
    EXPECT_TRUE(xml.contains(u"<nnf>0</nnf>"));
}

TEST_F(RpcBindings, UnsignedByteResultIsRangeChecked)
{
    auto reply = [](const char* value) {
        return envelope(QByteArray("<NS1:XmlArmazenadoResponse xmlns:NS1=\"urn:U_SDM-ISDM\"><return xsi:type=\"xsd:unsignedByte\">")
                        + value + "</return></NS1:XmlArmazenadoResponse>");
    };
    EXPECT_EQ(std::get<qint64>(client.readResponse(services::mde::isdm(), QStringLiteral("XmlArmazenado"), reply("255")).result), 255);
    EXPECT_THROW(client.readResponse(services::mde::isdm(), QStringLiteral("XmlArmazenado"), reply("256")), XmlReadError);
    EXPECT_THROW(client.readResponse(services::mde::isdm(), QStringLiteral("XmlArmazenado"), reply("-1")), XmlReadError);
}

TEST_F(RpcBindings, FaultsKeepTheirDetail)
{
    const QByteArray fault = envelope(
        "<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode><faultstring>Usuario invalido</faultstring>"
        "<detail><erro codigo=\"12\">senha expirada</erro></detail></SOAP-ENV:Fault>");
    try {
        client.readResponse(services::atm::atmWebSvrPortType(), QStringLiteral("listaErros"), fault);
        FAIL() << "no fault raised";
    } catch (const SoapFault& f) {
        EXPECT_EQ(f.code(), "SOAP-ENV:Server");
        EXPECT_EQ(f.text(), "Usuario invalido");
        EXPECT_NE(f.detail().find("<erro codigo=\"12\">senha expirada</erro>"), std::string::npos) << f.detail();
    }
}

TEST_F(RpcBindings, MalformedResponsesAreRefused)
{
    const std::vector<QByteArray> cases = {
        envelope("<NS1:listaErrosResponse xmlns:NS1=\"urn:wrong\"><return>x</return></NS1:listaErrosResponse>"),
        envelope("<NS1:listaErrosResponse xmlns:NS1=\"urn:ATMWebSvr\"><return>x</return><extra/></NS1:listaErrosResponse>"),
        envelope("<NS1:listaErrosResponse xmlns:NS1=\"urn:ATMWebSvr\"><return><b/></return></NS1:listaErrosResponse>"),
        "<!DOCTYPE x [<!ENTITY a \"b\">]>" + envelope(""),
        envelope("<NS1:listaErrosResponse xmlns:NS1=\"urn:ATMWebSvr\">"),
    };
    for (const QByteArray& c : cases)
        EXPECT_THROW(client.readResponse(services::atm::atmWebSvrPortType(), QStringLiteral("listaErros"), c), XmlReadError)
            << c.toStdString();
    // A document-style call on an RPC interface is refused.
    SoapClient document(registry, transport);
    EXPECT_THROW(document.writeRequest(services::atm::atmWebSvrPortType(), QStringLiteral("listaErros"), {}), RegistryError);
}

TEST(VisilogRouting, TextOperationsInDocumentStyleWithTheOperationAfterTheNamespace)
{
    Registry registry;
    services::visilog::registerU_RoterizacaoVisilogWS(registry);
    RecordingTransport transport;
    transport.response = "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
                         "<getRotasResponse xmlns=\"http://tempuri.org/\"><getRotasResult>&lt;rotas/&gt;</getRotasResult>"
                         "</getRotasResponse></s:Body></s:Envelope>";
    SoapClient client(registry, transport);
    const auto& rotas = services::visilog::visiLogRotasProWsSoap();
    const auto result = client.callText(rotas, QStringLiteral("getRotas"),
                                        {QStringLiteral("chave"), QStringLiteral("L1"), QStringLiteral("A"), QString(), QStringLiteral("2026-12-17")});
    EXPECT_EQ(transport.action, QStringLiteral("http://tempuri.org/getRotas"));
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, QStringLiteral("<rotas/>"));
    QXmlStreamReader reader(transport.request);
    QStringList names;
    while (reader.readNextStartElement()) {
        if (reader.name() == u"getRotas") {
            EXPECT_EQ(reader.namespaceUri(), QStringLiteral("http://tempuri.org/"));
            while (reader.readNextStartElement()) {
                names << reader.name().toString();
                reader.skipCurrentElement();
            }
            break;
        }
    }
    EXPECT_EQ(names, (QStringList{"SeacAut", "Lote", "status", "codRota", "date"}));
    // A message reading of a text operation is refused; a nil result reads as nothing.
    EXPECT_THROW(client.readResponse(rotas, QStringLiteral("getRotas"), transport.response), SoapError);
    QByteArray nil = transport.response;
    nil.replace("<getRotasResult>&lt;rotas/&gt;</getRotasResult>",
                "<getRotasResult xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" i:nil=\"true\"/>");
    EXPECT_FALSE(client.readTextResponse(rotas, QStringLiteral("getRotas"), nil));
    // "1" says nil as "true" does.
    QByteArray one = nil;
    one.replace("i:nil=\"true\"", "i:nil=\"1\"");
    EXPECT_FALSE(client.readTextResponse(rotas, QStringLiteral("getRotas"), one));
    // As an xs:boolean, with any white space around it.
    QByteArray blanks = nil;
    blanks.replace("i:nil=\"true\"", "i:nil=\" true\t\"");
    EXPECT_FALSE(client.readTextResponse(rotas, QStringLiteral("getRotas"), blanks));
    // The text result is a string: a type it names must be xs:string.
    QByteArray typed = transport.response;
    typed.replace("<getRotasResult>", "<getRotasResult xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                      "xmlns:x=\"http://www.w3.org/2001/XMLSchema\" i:type=\"x:int\">");
    EXPECT_THROW(client.readTextResponse(rotas, QStringLiteral("getRotas"), typed), XmlReadError);
    typed.replace("x:int", "x:string");
    EXPECT_EQ(client.readTextResponse(rotas, QStringLiteral("getRotas"), typed), QStringLiteral("<rotas/>"));
}

// The operation element of a document request: its namespace and its children's names and texts.
struct DocumentCall {
    QString ns;
    QStringList names, texts;
};

DocumentCall documentCallOf(const QByteArray& request, const QString& operation)
{
    DocumentCall call;
    QXmlStreamReader reader(request);
    while (reader.readNextStartElement()) {
        if (reader.name() == operation) {
            call.ns = reader.namespaceUri().toString();
            while (reader.readNextStartElement()) {
                call.names << reader.name().toString();
                call.texts << reader.readElementText();
            }
            break;
        }
    }
    return call;
}

TEST(SafeTraceMeatReader, ProviderNamespaceFromTheSettingsWithAnEmptyAction)
{
    Registry registry;
    services::safetrace::registerWSIntegracaoSafeTrace(registry);
    const auto& leitor = services::safetrace::leitorCarnesWS();
    const auto entry = registry.interfaces().find(leitor);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->namespaceUri, registry.settings().safeTraceService);
    EXPECT_TRUE(entry->namespaceUri.endsWith(u'/'));
    EXPECT_EQ(entry->encoding, QStringLiteral("UTF-8"));

    RecordingTransport transport;
    transport.response = "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
                         "<xmlResponse xmlns=\"" + entry->namespaceUri.toUtf8() + "\"><xmlResult>ok</xmlResult>"
                         "</xmlResponse></s:Body></s:Envelope>";
    SoapClient client(registry, transport);
    const auto result = client.callText(leitor, QStringLiteral("xml"),
                                        {QStringLiteral("<carne/>"), QStringLiteral("12"), QStringLiteral("segredo")});
    EXPECT_EQ(transport.action, QString());
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, QStringLiteral("ok"));
    const DocumentCall call = documentCallOf(transport.request, QStringLiteral("xml"));
    EXPECT_EQ(call.ns, entry->namespaceUri);
    EXPECT_EQ(call.names, (QStringList{"xml", "codigoEmpresa", "senha"}));
    EXPECT_EQ(call.texts, (QStringList{"<carne/>", "12", "segredo"}));

    // Another provider host is a setting, not a change of code.
    NamespaceSettings settings;
    settings.safeTraceService = QStringLiteral("https://leitor.example.com/");
    Registry other(settings);
    services::safetrace::registerWSIntegracaoSafeTrace(other);
    EXPECT_EQ(other.interfaces().find(leitor)->namespaceUri, QStringLiteral("https://leitor.example.com/"));
}

TEST(InvoiceCareNFe, IntAndTextParametersAndTextResultTypesUnderTheirOwnNames)
{
    Registry registry;
    services::invoicecare::registerInvoiceCareServices1(registry);
    for (const auto* type : {&services::invoicecare::obterDadosNFeResult(), &services::invoicecare::obterListagemNFeResult()}) {
        const SimpleTypeEntry* entry = registry.types().findSimpleType(registry.settings().defaultService, type->xmlName);
        ASSERT_TRUE(entry) << type->xmlName.toStdString();
        EXPECT_EQ(entry->text, type);
        EXPECT_EQ(registry.types().textTypeOf(*type), entry);
    }
    const auto& nfe = services::invoicecare::invoiceCareServicesSoap();
    EXPECT_EQ(nfe.operation(u"ObterDadosNFe")->result.textType, &services::invoicecare::obterDadosNFeResult);

    RecordingTransport transport;
    transport.response = "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
                         "<ObterListagemNFeResponse xmlns=\"http://tempuri.org/\"><ObterListagemNFeResult>lista</ObterListagemNFeResult>"
                         "</ObterListagemNFeResponse></s:Body></s:Envelope>";
    SoapClient client(registry, transport);
    const auto result = client.callText(nfe, QStringLiteral("ObterListagemNFe"),
                                        {QStringLiteral("usuario"), QStringLiteral("senha"), qint32(55), QStringLiteral("12/2026")});
    EXPECT_EQ(transport.action, QStringLiteral("http://tempuri.org/ObterListagemNFe"));
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, QStringLiteral("lista"));
    const DocumentCall call = documentCallOf(transport.request, QStringLiteral("ObterListagemNFe"));
    EXPECT_EQ(call.ns, QStringLiteral("http://tempuri.org/"));
    EXPECT_EQ(call.names, (QStringList{"userName", "Password", "tipoNfe", "PeriodoMesAno"}));
    EXPECT_EQ(call.texts, (QStringList{"usuario", "senha", "55", "12/2026"}));
    // tipoNfe is an int: a text argument for it is refused.
    EXPECT_THROW(client.writeRequest(nfe, QStringLiteral("ObterListagemNFe"),
                                     {QStringLiteral("u"), QStringLiteral("p"), QStringLiteral("55"), QStringLiteral("12/2026")}),
                 SoapError);
}

TEST(TransportPolicy, RefusesPlainHttpUncheckedCertificatesAndCredentialsInTheAddress)
{
    struct Case {
        const char* url;
        bool verifies;
        TransportPolicy policy;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"https://ws.example.com/service", true, {}, true},
        {"http://ws.example.com/service", true, {}, false},
        {"http://ws.example.com/service", true, {true, false}, true},
        {"https://ws.example.com/service", false, {}, false},
        {"https://ws.example.com/service", false, {false, true}, true},
        {"https://user:secret@ws.example.com/service", true, {}, false},
        {"https://ws.example.com/service?Login=a&Senha=b", true, {}, false},
        {"ftp://ws.example.com/", true, {true, true}, false},
        {"not a url", true, {}, false},
    };
    for (const Case& c : cases) {
        bool accepted = true;
        try {
            checkTransportEndpoint(QUrl(QString::fromLatin1(c.url)), c.verifies, c.policy);
        } catch (const SoapError&) {
            accepted = false;
        }
        EXPECT_EQ(accepted, c.accepted) << c.url;
    }
}

} // namespace
