// The trip-monitoring binding on the wire: derived types write their base's elements first, each
// qualified by the namespace of the type that declares it, and free their own elements before the
// base's; 64-bit identifiers travel whole; the second module's registration changes nothing.
#include "apisul_modules.h"
#include "apisul_types.h"

#include "platform/soap/envelope.h"
#include "platform/soap/errors.h"
#include "platform/soap/registry.h"
#include "platform/soap/xml_reader.h"
#include "platform/soap/xml_writer.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

using namespace platform::soap;
namespace Ret = apisul::ApisulLog_Integracao_Modelo_Retorno;
namespace Base = apisul::ApisulLog_Modelo_Retorno;
namespace Mod = apisul::ApisulLog_Integracao_Modelo;

// Ends in a slash, so a test gets a full namespace by appending the dotted name directly.
const QString kContract = QStringLiteral("http://schemas.datacontract.org/2004/07/");

// Stands in for the network. A test sets the answer before it calls the service and reads the
// request afterwards; each send overwrites the request, so only the latest call can be inspected.
struct RecordingTransport : Transport {
    QByteArray request, answer;
    QByteArray send(const QByteArray& envelope, const QString&, const QString&) override
    {
        request = envelope;
        return answer;
    }
};

// The child elements of the document element, as namespace and name.
std::vector<std::pair<QString, QString>> childrenOf(const QByteArray& xml, const QString& parent)
{
    std::vector<std::pair<QString, QString>> out;
    QXmlStreamReader reader(xml);
    while (reader.readNextStartElement()) {
        // Going on without skipping descends into the element just read, so the search follows
        // first children: for a SOAP request it passes Envelope, then Body, and stops at the
        // operation. If an element on that path closes before the parent is met, the result is
        // empty.
        if (reader.name() != parent)
            continue;
        while (reader.readNextStartElement()) {
            // Stores the resolved namespace URI, so expectations do not depend on the prefixes the
            // writer picks.
            out.emplace_back(reader.namespaceUri().toString(), reader.name().toString());
            // Moves past the child's whole subtree; without it the next read would enter the child
            // and list grandchildren as well.
            reader.skipCurrentElement();
        }
        break;
    }
    return out;
}

// Every test gets its own registry with one module registered, so what a test adds cannot reach
// another.
class Apisul : public ::testing::Test {
protected:
    void SetUp() override { services::registerApisulLogProd(registry); }
    Registry registry;
};

TEST_F(Apisul, DerivedResultWritesItsSevenElementsBaseFirst)
{
    Ret::RetornoInsereSMP r;
    // Setting an empty array still marks the element as present, which is why the three message
    // lists count among the seven expected children.
    r.setMensagensErro(Base::ArrayOfRetornoMensagem());
    r.setTransacaoOk(true);
    r.setMensagensAviso(Base::ArrayOfRetornoMensagem());
    r.setMensagensSucesso(Base::ArrayOfRetornoMensagem());
    r.setAnoSMP(2026);
    r.setIdSMP(1);
    r.setNumeroSMP(7);
    const QByteArray xml = MessageWriter(registry).writeDocument(r);
    const QString retorno = kContract + QStringLiteral("ApisulLog.Modelo.Retorno");
    const QString own = kContract + QStringLiteral("ApisulLog.Integracao.Modelo.Retorno");
    const std::vector<std::pair<QString, QString>> expected = {
        {retorno, "MensagensErro"}, {retorno, "TransacaoOk"}, {retorno, "MensagensAviso"}, {retorno, "MensagensSucesso"},
        {own, "AnoSMP"},           {own, "IdSMP"},           {own, "NumeroSMP"}};
    // Vector equality checks namespace, name, order and count together: four elements from the
    // base's namespace, then three from the derived type's own.
    EXPECT_EQ(childrenOf(xml, QStringLiteral("RetornoInsereSMP")), expected) << xml.toStdString();

    auto back = MessageReader(registry).read<Ret::RetornoInsereSMP>(xml);
    EXPECT_EQ(back->AnoSMP(), 2026);
    EXPECT_TRUE(back->TransacaoOk());
    // Writing the object again and comparing bytes also covers the fields that are not checked one
    // by one above.
    EXPECT_EQ(MessageWriter(registry).writeDocument(*back), xml);
}

TEST_F(Apisul, ResultWithoutOwnElementsReadsTheFourInheritedOnes)
{
    const QString retorno = kContract + QStringLiteral("ApisulLog.Modelo.Retorno");
    // The default namespace is the derived type's and prefix b is the base's, so every child needs
    // the prefix to be recognised as inherited.
    const QByteArray xml = QStringLiteral(
        "<RetornoInserePontoSMP xmlns=\"%1ApisulLog.Integracao.Modelo.Retorno\" xmlns:b=\"%2\">"
        "<b:MensagensErro/><b:TransacaoOk>true</b:TransacaoOk><b:MensagensAviso/>"
        "<b:MensagensSucesso><b:RetornoMensagem><b:Codigo>3</b:Codigo></b:RetornoMensagem></b:MensagensSucesso>"
        "</RetornoInserePontoSMP>").arg(kContract, retorno).toUtf8();
    auto r = MessageReader(registry).read<Ret::RetornoInserePontoSMP>(xml);
    // The descriptor's element list includes inherited elements; the four here all come from the
    // base.
    EXPECT_EQ(r->descriptor().elements.size(), 4u);
    EXPECT_TRUE(r->TransacaoOk_Specified() && r->MensagensSucesso_Specified());
    ASSERT_EQ(r->MensagensSucesso().size(), 1u);
    EXPECT_EQ(r->MensagensSucesso().at(0)->Codigo(), 3);
    // An inherited element in the derived type's own namespace is not the inherited one.
    QByteArray wrong = xml;
    // Dropping the prefix moves the element into the default namespace. The search text must match
    // the document exactly, or the replacement does nothing and the read below would not throw.
    wrong.replace("<b:TransacaoOk>true</b:TransacaoOk>", "<TransacaoOk>true</TransacaoOk>");
    EXPECT_THROW(MessageReader(registry).read<Ret::RetornoInserePontoSMP>(wrong), XmlReadError);
}

// The document element carries the base type's name while i:type names the derived one, and the
// caller asks for the base. The reader must pick the class from the attribute, then accept
// children from both namespaces. Elements left out, such as IdSMP, are no error.
TEST_F(Apisul, AnElementNamingADerivedTypeIsReadAsThatType)
{
    const QString retorno = kContract + QStringLiteral("ApisulLog.Modelo.Retorno");
    const QString own = kContract + QStringLiteral("ApisulLog.Integracao.Modelo.Retorno");
    const QByteArray xml = QStringLiteral(
        "<b:RetornoModelo xmlns:b=\"%1\" xmlns:d=\"%2\" xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" i:type=\"d:RetornoInsereSMP\">"
        "<b:TransacaoOk>true</b:TransacaoOk><d:AnoSMP>2026</d:AnoSMP><d:NumeroSMP>7</d:NumeroSMP></b:RetornoModelo>")
                               .arg(retorno, own)
                               .toUtf8();
    const auto read = MessageReader(registry).read<Base::RetornoModelo>(xml);
    // Descriptors are compared by address. This has to be an ASSERT: the static_cast below is
    // valid only if the object really is of the derived type.
    ASSERT_EQ(&read->descriptor(), &Ret::RetornoInsereSMP::staticDescriptor());
    const auto& derived = static_cast<const Ret::RetornoInsereSMP&>(*read);
    EXPECT_EQ(derived.AnoSMP(), 2026);
    EXPECT_EQ(derived.NumeroSMP(), 7);
    EXPECT_TRUE(derived.TransacaoOk());

    // A type that does not derive from the declared one, and a prefix that is not declared, are errors.
    for (const char* named : {"b:RetornoMensagem", "x:RetornoInsereSMP"}) {
        QByteArray wrong = xml;
        wrong.replace("i:type=\"d:RetornoInsereSMP\"", QByteArray("i:type=\"") + named + "\"");
        EXPECT_THROW(MessageReader(registry).read<Base::RetornoModelo>(wrong), XmlReadError) << named;
    }
}

TEST_F(Apisul, RescheduledStopWritesOnlyWhatIsSet)
{
    Mod::SMPPontoReprogramacaoModeloIntegracao ponto;
    EXPECT_EQ(ponto.descriptor().elements.size(), 24u);
    // A new object writes an empty document element, although its type declares 24 elements; it is
    // the setter call below that makes one appear.
    EXPECT_TRUE(childrenOf(MessageWriter(registry).writeDocument(ponto), QStringLiteral("SMPPontoReprogramacaoModeloIntegracao")).empty());
    ponto.setStatusPonto(2);
    const auto children = childrenOf(MessageWriter(registry).writeDocument(ponto), QStringLiteral("SMPPontoReprogramacaoModeloIntegracao"));
    // Stops the test before the index below could run past an empty vector.
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children[0].second, QStringLiteral("StatusPonto"));
}

// Records the type names of freed messages in order of release. Other kinds of release event are
// ignored, so the expected lists name objects only.
struct Released : ReleaseListener {
    std::vector<QString> names;
    void released(const ReleaseEvent& e) override
    {
        if (e.what == ReleaseEvent::What::Message)
            names.push_back(e.name);
    }
};

// The type holds a list of its own kind, so the tree is built from the leaf upwards: each node is
// filled in, then moved into a list, and that list is moved into the node above. A moved pointer
// is empty afterwards, so its setters must come first.
TEST_F(Apisul, ThreeLevelDocumentTreeIsWrittenAndFreed)
{
    using Doc = Mod::SMPPontoDocumentoSMPModeloIntegracao;
    auto top = std::make_unique<Doc>();
    top->setDocumento(QStringLiteral("nivel 1"));
    auto middle = std::make_unique<Doc>();
    middle->setDocumento(QStringLiteral("nivel 2"));
    auto leaf = std::make_unique<Doc>();
    leaf->setDocumento(QStringLiteral("nivel 3"));
    Mod::ArrayOfSMPPontoDocumentoSMPModeloIntegracao lower;
    lower.append(std::move(leaf));
    middle->setListDocumentoSMP(std::move(lower));
    Mod::ArrayOfSMPPontoDocumentoSMPModeloIntegracao upper;
    upper.append(std::move(middle));
    top->setListDocumentoSMP(std::move(upper));

    const QString xml = QString::fromUtf8(MessageWriter(registry).writeDocument(*top));
    // Two opening tags for three levels: the top and middle nodes have a list, while the leaf's
    // was never set and is not written. The pattern allows for an optional prefix and does not
    // match closing tags.
    EXPECT_EQ(xml.count(QRegularExpression(QStringLiteral("<(\\w+:)?ListDocumentoSMP>"))), 2) << xml.toStdString();
    EXPECT_LT(xml.indexOf(QStringLiteral("nivel 2")), xml.indexOf(QStringLiteral("nivel 3")));
    auto back = MessageReader(registry).read<Doc>(xml.toUtf8());
    EXPECT_EQ(back->ListDocumentoSMP().at(0)->ListDocumentoSMP().at(0)->Documento(), QStringLiteral("nivel 3"));

    Released released;
    // Frees what the top node owns but not the node itself, which the unique_ptr still holds.
    // Hence two names for three nodes, and the list can still be read afterwards, now empty.
    releaseOwned(*top, &released);
    EXPECT_EQ(released.names, (std::vector<QString>{QStringLiteral("SMPPontoDocumentoSMPModeloIntegracao"),
                                                     QStringLiteral("SMPPontoDocumentoSMPModeloIntegracao")}));
    EXPECT_EQ(top->ListDocumentoSMP().size(), 0u);
}

TEST_F(Apisul, DerivedTypeFreesItsOwnElementsBeforeTheBases)
{
    Ret::RetornoBuscaSMP r;
    Base::ArrayOfRetornoMensagem erros;
    erros.append(std::make_unique<Base::RetornoMensagem>());
    // The base's element is set first and the derived type's second, yet the expected release
    // order is the reverse, so the order follows the type hierarchy and not the order of the
    // setter calls.
    r.setMensagensErro(std::move(erros));
    r.setSMP(std::make_unique<Mod::SMPModeloIntegracao>());
    Released released;
    releaseOwned(r, &released);
    EXPECT_EQ(released.names, (std::vector<QString>{QStringLiteral("SMPModeloIntegracao"), QStringLiteral("RetornoMensagem")}));
}

TEST_F(Apisul, LongIdentifierTravelsWholeAndTokenGoesAlone)
{
    RecordingTransport transport;
    transport.answer = "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
                       "<InserePontoSMPResponse xmlns=\"http://tempuri.org/\"/></s:Body></s:Envelope>";
    apisul::ISMP service(registry, transport);
    // An empty array passed by address still travels as an element, so three parameters are
    // expected in the request.
    Mod::ArrayOfSMPPontoModeloIntegracao none;
    // 2147483648 + 5 = 2147483653, just above the signed 32-bit maximum of 2147483647. Cut to 32
    // bits it would become -2147483643, and the text check below would fail.
    const qint64 id = (qint64(1) << 31) + 5;
    service.InserePontoSMP(42, &none, id);
    const auto sent = childrenOf(transport.request, QStringLiteral("InserePontoSMP"));
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].second, QStringLiteral("token"));
    EXPECT_EQ(sent[1].second, QStringLiteral("listPontoSMP"));
    EXPECT_EQ(sent[2].second, QStringLiteral("idSMP"));
    EXPECT_TRUE(transport.request.contains(":idSMP>2147483653</")) << transport.request.toStdString();

    // The canned answer names the operation in its response element, so it is renamed to suit the
    // next call.
    transport.answer.replace("InserePontoSMP", "BuscaListaSMP");
    service.BuscaListaSMP(42);
    const auto alone = childrenOf(transport.request, QStringLiteral("BuscaListaSMP"));
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_EQ(alone[0].second, QStringLiteral("token"));
}

TEST_F(Apisul, SecondModuleRegistrationChangesNothing)
{
    const auto entry = registry.interfaces().find(apisul::ISMP::interfaceDescriptor());
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->soapAction(QStringLiteral("InsereSMP")), QStringLiteral("http://tempuri.org/ISMP/InsereSMP"));
    EXPECT_EQ(entry->options, invoke::Document);
    // Both lists are captured before the second module registers, so the later comparisons detect
    // an added, removed or reordered entry even where the counts agree.
    const auto classes = registry.types().classes();
    const auto simple = registry.types().simpleTypes();
    EXPECT_EQ(classes.size(), 88u); // 44 types and their 44 element classes
    EXPECT_EQ(simple.size(), 19u);
    services::registerApisulLog(registry);
    EXPECT_EQ(registry.types().classes(), classes);
    EXPECT_EQ(registry.types().simpleTypes(), simple);
    const auto again = registry.interfaces().find(apisul::ISMP::interfaceDescriptor());
    EXPECT_EQ(again->methods.size(), entry->methods.size());
    // The flags of one array parameter are compared as a sample, next to the number of methods;
    // the other methods' parameters are not looked at here.
    EXPECT_EQ(again->methods.value(QStringLiteral("InserePontoSMP")).params.value(QStringLiteral("listPontoSMP")).flags,
              entry->methods.value(QStringLiteral("InserePontoSMP")).params.value(QStringLiteral("listPontoSMP")).flags);
}

} // namespace
