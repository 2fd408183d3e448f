// The operation model: what an interface declared in a binding file registers, the typed proxy's
// requests through a recording transport, the reading of its answers, and a sweep that calls every
// operation of every declared interface.
#include "amostras_modules.h"
#include "amostras_types.h"
#include "generic_filler.h"
#include "operation_sweep.h"

#include "platform/soap/envelope.h"
#include "platform/soap/errors.h"
#include "platform/soap/registry.h"
#include "platform/soap/xml_reader.h"
#include "platform/soap/xml_writer.h"


#include <gtest/gtest.h>

namespace {

using namespace platform::soap;
using services::testing::RecordingTransport;
namespace Am = amostras::urn_amostras_servico;

const QString kService = QStringLiteral("http://tempuri.org/");
const QString kAmostras = QStringLiteral("urn:amostras:servico");
const QString kArrays = QStringLiteral("http://schemas.microsoft.com/2003/10/Serialization/Arrays");

// Builds a canned answer. The result goes in unescaped, so callers pass ready XML, and an
// unprefixed result element inherits the default namespace declared on the response element. An
// empty result leaves that element without children. The two-argument arg() substitutes both
// markers in one pass, so a percent sequence inside the result would not be replaced again.
QByteArray response(const QString& operation, const QString& result)
{
    return QStringLiteral("<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
                          "<%1Response xmlns=\"http://tempuri.org/\">%2</%1Response></s:Body></s:Envelope>")
        .arg(operation, result)
        .toUtf8();
}

// The body of a request envelope: between <soap:Body> and </soap:Body>.
std::string bodyOf(const QByteArray& envelope)
{
    const QString xml = QString::fromUtf8(envelope);
    // The 11 is the length of the opening tag, so start lands on the first character after it. The
    // next line subtracts start from the closing tag's position to get a length, because mid()
    // takes a count and not an end index.
    const qsizetype start = xml.indexOf(QStringLiteral("<soap:Body>")) + 11;
    return xml.mid(start, xml.indexOf(QStringLiteral("</soap:Body>")) - start).toStdString();
}

// GoogleTest builds a new fixture for each test, so the registry, the recorded requests and the
// canned answer never carry over from one test to another. Within a test, requests pile up in
// transport.sent and the answer stays in place until it is reassigned.
class Operations : public ::testing::Test {
protected:
    // The module has to be registered before a test body runs, since the tests look up the
    // interface in this registry or hand it to the proxy, the reader and the writer.
    void SetUp() override { services::registerWSAmostras(registry); }
    Registry registry;
    RecordingTransport transport;
};

TEST_F(Operations, TheInterfaceRegistersItsNamespaceActionOptionsAndParametersByKind)
{
    auto entry = registry.interfaces().find(amostras::IAmostras::interfaceDescriptor());
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->namespaceUri, kService);
    EXPECT_EQ(entry->encoding, u"utf-8");
    EXPECT_EQ(entry->options, invoke::Document);
    EXPECT_EQ(entry->soapAction(QStringLiteral("Enviar")), u"http://tempuri.org/IAmostras/Enviar");
    // One expected registration. An empty ns means that no namespace is recorded for the
    // parameter, an empty item means that no array item name is, and flags of 0 mean that it is
    // not nillable.
    struct Expected {
        const char* operation;
        const char* param;
        QString ns;
        const char* item;
        unsigned flags;
    };
    // Results are checked in the same table as parameters, because a method keeps its result in
    // params under the operation name plus "Result". The namespace of an array row is that of its
    // items: codigos holds int items in the Arrays namespace, while situacoes holds Situacao items
    // in the service's own URN.
    const std::vector<Expected> registered = {
        {"Enviar", "remessa", kAmostras, "", flag::Nillable},
        {"Enviar", "situacoes", kAmostras, "Situacao", flag::Nillable},
        {"Enviar", "codigos", kArrays, "int", flag::Nillable},
        {"Enviar", "itens", kAmostras, "Item", flag::Nillable},
        {"Enviar", "EnviarResult", kAmostras, "", flag::Nillable},
        {"EnviarArquivo", "arquivo", QStringLiteral("http://schemas.microsoft.com/Message"), "", 0},
        {"Consultar", "chave", QString(), "", flag::Nillable},
        {"Consultar", "desde", QString(), "", flag::Nillable},
        {"Consultar", "situacao", kAmostras, "", 0},
        {"Consultar", "varios", kArrays, "anyType", flag::Nillable},
        {"Confirmar", "ConfirmarResult", kAmostras, "", flag::Nillable},
    };
    for (const Expected& e : registered) {
        // Names the row in a failure message, for example "Enviar/codigos", as all rows share the
        // same assertions.
        SCOPED_TRACE(std::string(e.operation) + "/" + e.param);
        const MethodInfo method = entry->methods.value(QString::fromUtf8(e.operation));
        EXPECT_EQ(method.returnName, QString::fromUtf8(e.operation) + QStringLiteral("Result"));
        EXPECT_EQ(method.returnFlags, flag::Optional | flag::Nillable);
        // Checked before the lookup because value() on a missing key returns a default-constructed
        // ParamInfo, which would give misleading mismatches instead of a plain "not registered".
        ASSERT_TRUE(method.params.contains(QString::fromUtf8(e.param)));
        const ParamInfo info = method.params.value(QString::fromUtf8(e.param));
        EXPECT_EQ(info.namespaceUri, e.ns);
        EXPECT_EQ(info.arrayItemName, QString::fromUtf8(e.item));
        EXPECT_EQ(info.flags, e.flags);
    }
    // Int, decimal, long, boolean and anyType parameters register nothing.
    const MethodInfo consultar = entry->methods.value(QStringLiteral("Consultar"));
    // Consultar takes nine parameters. Five of them (protocolo, valor, qualquer, grande and ativo)
    // register nothing, which leaves four plus the result.
    EXPECT_EQ(consultar.params.size(), 5); // chave, desde, situacao, varios and the result
    // A second run of the module routine registers nothing more.
    const std::size_t classes = registry.types().classes().size();
    services::registerWSAmostras(registry);
    EXPECT_EQ(registry.types().classes().size(), classes);
}

TEST_F(Operations, TheProxyWritesEveryParameterKindInOrder)
{
    amostras::IAmostras proxy(registry, transport);
    // The proxy reads an answer as part of the call, so one must be in place beforehand. This one
    // carries no result element, as only the request matters here.
    transport.answer = response(QStringLiteral("Consultar"), {});
    const XSDecimal valor(u"10.50");
    const AnyArray varios = {AnyValue::fromInt(7), AnyValue()};
    // The values are picked for their edge cases: a negative number, text that needs escaping, a
    // null pointer that must become xsi:nil, and 5000000000, which is beyond the 32-bit maximum of
    // 2147483647 and would be damaged by a narrower type.
    proxy.Consultar(-5, QStringLiteral("a<b"), nullptr, &valor, Am::Situacao::Fechada, AnyValue::fromString(QStringLiteral("x")),
                    5'000'000'000LL, true, &varios);
    ASSERT_EQ(transport.sent.size(), 1u);
    EXPECT_EQ(transport.sent[0].action, u"http://tempuri.org/IAmostras/Consultar");
    EXPECT_EQ(transport.sent[0].encoding, u"utf-8");
    // Parameter elements stay in the service namespace (n1), while array items take the Arrays
    // namespace, declared on the array element itself. An anyType value carries its own xsi:type;
    // the empty AnyValue becomes a nil item and keeps its place in the array.
    EXPECT_EQ(bodyOf(transport.sent[0].envelope),
              "<n1:Consultar xmlns:n1=\"http://tempuri.org/\"><n1:protocolo>-5</n1:protocolo><n1:chave>a&lt;b</n1:chave>"
              "<n1:desde xsi:nil=\"true\"/><n1:valor>10.50</n1:valor><n1:situacao>Fechada</n1:situacao>"
              "<n1:qualquer xsi:type=\"xs:string\">x</n1:qualquer><n1:grande>5000000000</n1:grande><n1:ativo>true</n1:ativo>"
              "<n1:varios xmlns:n2=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\"><n2:anyType xsi:type=\"xs:int\">7</n2:anyType>"
              "<n2:anyType xsi:nil=\"true\"/></n1:varios></n1:Consultar>");

    transport.answer = response(QStringLiteral("Enviar"), {});
    Am::Remessa remessa;
    remessa.setCodigo(3);
    const Am::ArrayOfSituacao situacoes{Am::Situacao::Aberta, Am::Situacao::Cancelada};
    const IntArray codigos = {1, 2};
    Am::ArrayOfItem itens;
    // append() takes ownership of the new item and returns access to it, so it can be filled in
    // place. Only Situacao is set, and the expected item holds nothing else.
    itens.append(std::make_unique<Am::Item>())->setSituacao(Am::Situacao::Aberta);
    proxy.Enviar(&remessa, &situacoes, &codigos, &itens);
    // Index 1, because the Consultar request is still recorded at 0. A prefix declared on one
    // parameter goes out of scope when that element closes, so the same URN is declared again
    // under a new number: n2 for remessa, n3 for situacoes and n5 for itens.
    EXPECT_EQ(bodyOf(transport.sent[1].envelope),
              "<n1:Enviar xmlns:n1=\"http://tempuri.org/\"><n1:remessa xmlns:n2=\"urn:amostras:servico\"><n2:Codigo>3</n2:Codigo></n1:remessa>"
              "<n1:situacoes xmlns:n3=\"urn:amostras:servico\"><n3:Situacao>Aberta</n3:Situacao><n3:Situacao>Cancelada</n3:Situacao></n1:situacoes>"
              "<n1:codigos xmlns:n4=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\"><n4:int>1</n4:int><n4:int>2</n4:int></n1:codigos>"
              "<n1:itens xmlns:n5=\"urn:amostras:servico\"><n5:Item><n5:Situacao>Aberta</n5:Situacao></n5:Item></n1:itens></n1:Enviar>");

    // No objects and no arrays: nil for every nillable parameter.
    proxy.Enviar(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(bodyOf(transport.sent[2].envelope),
              "<n1:Enviar xmlns:n1=\"http://tempuri.org/\"><n1:remessa xsi:nil=\"true\"/><n1:situacoes xsi:nil=\"true\"/>"
              "<n1:codigos xsi:nil=\"true\"/><n1:itens xsi:nil=\"true\"/></n1:Enviar>");
}

TEST_F(Operations, AByteStreamTravelsAsBase64)
{
    amostras::IAmostras proxy(registry, transport);
    transport.answer = response(QStringLiteral("EnviarArquivo"), QStringLiteral("<EnviarArquivoResult xmlns:a=\"urn:amostras:servico\"><a:Objeto>true</a:Objeto></EnviarArquivoResult>"));
    // The explicit length of 7 (five characters, a NUL and 0xFF) keeps the bytes from the NUL
    // onwards, which a C string would drop. In base64 they form groups of 3, 3 and 1 bytes: PHht,
    // bD4A and /w==, the last one padded.
    auto result = proxy.EnviarArquivo(QByteArray("<xml>\0\xff", 7));
    EXPECT_EQ(bodyOf(transport.sent[0].envelope),
              "<n1:EnviarArquivo xmlns:n1=\"http://tempuri.org/\"><n1:arquivo>PHhtbD4A/w==</n1:arquivo></n1:EnviarArquivo>");
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->Objeto_Specified());
    EXPECT_TRUE(result->Objeto());
}

TEST_F(Operations, AnswersReadBackIntoTheResultType)
{
    amostras::IAmostras proxy(registry, transport);
    transport.answer = response(
        QStringLiteral("Consultar"),
        QStringLiteral("<ConsultarResult xmlns:a=\"urn:amostras:servico\"><a:CodigoMensagem>200</a:CodigoMensagem><a:Objeto>"
                       "<a:Itens><a:Item><a:Peso>1.5</a:Peso></a:Item><a:Item/></a:Itens><a:Nome>R</a:Nome>"
                       "<a:Situacoes><a:Situacao>Fechada</a:Situacao></a:Situacoes></a:Objeto><a:Status>true</a:Status></ConsultarResult>"));
    auto result = proxy.Consultar(1, {}, nullptr, nullptr, Am::Situacao::Aberta, {}, 0, false, nullptr);
    // Both pointers are checked with ASSERT because the following lines dereference them.
    ASSERT_TRUE(result && result->Objeto());
    EXPECT_EQ(result->CodigoMensagem(), 200);
    EXPECT_TRUE(result->Status());
    // The second item is an empty element and still counts, so an item without content is not
    // skipped.
    ASSERT_EQ(result->Objeto()->Itens().size(), 2u);
    EXPECT_EQ(result->Objeto()->Itens().at(0)->Peso()->text(), u"1.5");
    EXPECT_EQ(result->Objeto()->Situacoes().at(0), Am::Situacao::Fechada);

    // A boolean payload that is absent reads differently from false; a nil result is no object.
    transport.answer = response(QStringLiteral("Confirmar"), QStringLiteral("<ConfirmarResult xmlns:a=\"urn:amostras:servico\"><a:Status>false</a:Status></ConfirmarResult>"));
    auto absent = proxy.Confirmar();
    ASSERT_TRUE(absent);
    EXPECT_FALSE(absent->Objeto_Specified());
    transport.answer = response(QStringLiteral("Confirmar"), QStringLiteral("<ConfirmarResult xmlns:a=\"urn:amostras:servico\"><a:Objeto>false</a:Objeto></ConfirmarResult>"));
    auto isFalse = proxy.Confirmar();
    EXPECT_TRUE(isFalse->Objeto_Specified());
    EXPECT_FALSE(isFalse->Objeto());
    // The nil attribute uses the prefix i instead of the writer's xsi, so the reader has to
    // recognise it by namespace and not by prefix.
    transport.answer = response(QStringLiteral("Confirmar"), QStringLiteral("<ConfirmarResult xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" i:nil=\"true\"/>"));
    EXPECT_EQ(proxy.Confirmar(), nullptr);

    // Written out in full because response() would wrap the fault in an operation element, whereas
    // a fault stands directly in the body. It must surface as an exception and not as a null
    // result.
    transport.answer = "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><s:Fault><faultcode>s:Client</faultcode>"
                       "<faultstring>recusada</faultstring></s:Fault></s:Body></s:Envelope>";
    EXPECT_THROW(proxy.Confirmar(), SoapFault);
}

TEST_F(Operations, RequiredAndNillableOnlyElementsAreAlwaysWritten)
{
    // Left untouched so that the document shows the defaults: zero, false and empty text are
    // written as values, while the unset Quando and Valor are written as nil.
    Am::Reserva reserva;
    const QByteArray xml = MessageWriter(registry).writeDocument(reserva);
    EXPECT_EQ(xml.toStdString(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><n1:Reserva xmlns:n1=\"urn:amostras:servico\""
              " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">"
              "<n1:Codigo>0</n1:Codigo><n1:Confirmada>false</n1:Confirmada><n1:Nome></n1:Nome><n1:Quando xsi:nil=\"true\"/>"
              "<n1:Valor xsi:nil=\"true\"/></n1:Reserva>\n");
    const auto& type = Am::Reserva::staticDescriptor();
    for (const ElementDescriptor& e : type.elements)
        EXPECT_FALSE(e.access.isSpecified) << e.name.toStdString(); // no Specified flag: nothing to ask
    // Nillable without Optional means that the element may be nil but not left out. Codigo, with
    // no flags at all, may be neither.
    EXPECT_EQ(type.element(u"Confirmada")->flags, flag::Nillable);
    EXPECT_EQ(type.element(u"Codigo")->flags, 0u);
    // A required element missing from what is read is an error.
    EXPECT_THROW(MessageReader(registry).read<Am::Reserva>("<Reserva xmlns=\"urn:amostras:servico\"><Codigo>1</Codigo></Reserva>"),
                 XmlReadError);
    reserva.setQuando(std::make_unique<XSDateTime>(u"2024-05-01T08:00:00"));
    reserva.setValor(std::make_unique<XSDecimal>(u"9.90"));
    const QByteArray filled = MessageWriter(registry).writeDocument(reserva);
    // Reads the document back and writes it again. Comparing the bytes covers each element at
    // once, including the order and the decimal text 9.90 with its trailing zero.
    EXPECT_EQ(MessageWriter(registry).writeDocument(*MessageReader(registry).read<Am::Reserva>(filled)), filled);
}

// Every operation of every declared interface: the request names the operation in the interface's
// namespace with the parameters in order, the action follows the template, and a canned answer
// holding a filled result reads back into the result type.
TEST_F(Operations, SweepOverEveryDeclaredOperation)
{
    int operations = 0;
    for (const auto& entry : services::amostrasCatalog().interfaces) {
        const InterfaceDescriptor& iface = *entry.descriptor;
        // Looks up each catalog interface in the registry filled by SetUp, so an interface that is
        // declared but was not registered stops the test here.
        const auto registered = registry.interfaces().find(iface);
        ASSERT_TRUE(registered);
        for (const OperationDescriptor& op : iface.operations) {
            ++operations;
            services::testing::sweepOperation(registry, iface, op, transport);
        }
    }
    // The loops would pass without checking anything if the catalog were empty, so the total is
    // pinned. The four are Enviar, EnviarArquivo, Consultar and Confirmar; adding an operation
    // means changing this number.
    EXPECT_EQ(operations, 4);
}

} // namespace
