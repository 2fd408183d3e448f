// Ravex's route-delivery service: required and nillable plain fields always written, the names
// registered twice, arrays without item names, the schema document of a dataset and the three ports.
#include "platform/soap/errors.h"
#include "platform/soap/rpc_envelope.h"
#include "platform/soap/transport_policy.h"
#include "platform/soap/xml_reader.h"
#include "platform/soap/xml_writer.h"
#include "services/WSIntegracaoRavex/sivirafull.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QXmlStreamReader>

using namespace platform::soap;
namespace types = services::ravex::types;

namespace {

// Each test gets its own registry with the module already loaded, because the writer and reader
// take namespaces and type declarations from it.
class Ravex : public ::testing::Test {
protected:
    void SetUp() override { services::ravex::registerWSIntegracaoRavex(registry); }
    Registry registry;
};

// The names of the children of the document element, in order.
QStringList childNames(const QByteArray& xml)
{
    // Collects local names without prefixes. For <a><b><c/></b><d/></a> the result is b, d.
    QStringList names;
    QXmlStreamReader reader(xml);
    // This first step enters the document element. After it, each call in the loop finds the next
    // child and returns false when the document element closes.
    reader.readNextStartElement();
    while (reader.readNextStartElement()) {
        names << reader.name().toString();
        // Skipping to the end of the child keeps its own children out of the list and leaves the
        // reader ready for the next sibling.
        reader.skipCurrentElement();
    }
    return names;
}

TEST_F(Ravex, ViagemWithOnlyItsIdentifierCarriesEveryRequiredAndNillableElement)
{
    types::Viagem viagem;
    viagem.setIdentificador(QStringLiteral("V1"));
    const MessageWriter writer(registry);
    const QByteArray xml = writer.writeDocument(viagem);
    // One field was set and 19 elements are expected, in this order. Optional elements such as
    // Entregas are missing because they were not set.
    EXPECT_EQ(childNames(xml),
              (QStringList{"Identificador", "EstimativaInicio", "EstimativaFim", "IdCliente", "IdEmbarcador", "IdUnidade",
                           "IdCooperativa", "IdTransportadora", "TemperaturaMinima", "TemperaturaMaxima", "Peso", "Valor",
                           "Cubagem", "ViagemPrioritaria", "QtdCaixas", "PossuiOrdemEspecial", "InicioCarregamento",
                           "FimCarregamento", "InicioPreFrio"}));

    // A schedule without recipients has no destinatarios element.
    types::programacao programacao;
    // Nothing was set, so the optional list is left out. The next test sets an empty list and gets
    // an element.
    EXPECT_FALSE(childNames(writer.writeDocument(programacao)).contains(QStringLiteral("destinatarios")));
}

TEST_F(Ravex, AnEmptyArraySetOnAnOptionalElementIsNoNil)
{
    // destinatarios is optional and not nillable: an empty list set on it travels as an element
    // without items, and reads back as a list set and empty.
    types::programacao programacao;
    // Calling the setter marks the element as specified even though the list has no items. That
    // mark is what must survive the round trip.
    programacao.setdestinatarios({});
    const QByteArray xml = MessageWriter(registry).writeDocument(programacao);
    EXPECT_FALSE(xml.contains("<n1:destinatarios xsi:nil")) << xml.toStdString();
    // Both checks rely on the writer's prefix n1. With another prefix the check for nil would find
    // nothing and pass, and this one would fail.
    EXPECT_TRUE(xml.contains("<n1:destinatarios/>")) << xml.toStdString();
    const auto back = MessageReader(registry).read<types::programacao>(xml);
    EXPECT_TRUE(back->destinatarios_Specified());
}

TEST_F(Ravex, SequenceWidthsFollowTheirTypes)
{
    const MessageReader reader(registry);
    // The descriptor's namespace is resolved through the registry's settings, so the document
    // matches what this registry expects even if the service's address is changed.
    const QByteArray ns = registry.settings().resolve(types::Item::staticDescriptor().ns).toUtf8();
    // Builds a complete item in which just the sequence number varies, so a refusal comes from
    // that number and not from a missing element.
    const auto item = [&](const char* sequencia) {
        return "<Item xmlns=\"" + ns + "\"><Sequencia>" + sequencia + "</Sequencia><Quantidade>1</Quantidade>"
               "<ValorUnitario>1</ValorUnitario><PesoUnitario>1</PesoUnitario><PesoTotalBruto>1</PesoTotalBruto>"
               "<PesoTotalLiquido>1</PesoTotalLiquido><PesoLiquidoUnitario>1</PesoLiquidoUnitario>"
               "<CubagemUnitaria>1</CubagemUnitaria><ValidoAte xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" i:nil=\"true\"/>"
               "<FabricadoEm xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" i:nil=\"true\"/><DiasValidade>0</DiasValidade></Item>";
    };
    // 255 is the largest value of an unsigned byte. 256 and -1 must be refused and not wrapped,
    // which would turn them into 0 and 255.
    EXPECT_EQ(reader.read<types::Item>(item("255"))->Sequencia(), 255);
    EXPECT_THROW(reader.read<types::Item>(item("256")), SoapError);
    EXPECT_THROW(reader.read<types::Item>(item("-1")), SoapError);
    // The same element name has a wider type in two other messages, so the width belongs to each
    // declaration and cannot be derived from the name.
    EXPECT_EQ(types::Entrega::staticDescriptor().element(u"Sequencia")->kind, ElementKind::Short);
    EXPECT_EQ(types::NotaFiscal::staticDescriptor().element(u"Sequencia")->kind, ElementKind::Short);
    EXPECT_EQ(types::Item::staticDescriptor().element(u"Sequencia")->kind, ElementKind::UnsignedByte);
}

TEST_F(Ravex, NamesRegisteredTwiceAreFoundAsTheFirstDeclaration)
{
    const auto& types_ = registry.types();
    const QString ns = types_.classOf(types::Retorno::staticDescriptor())->namespaceUri;
    // Looking up by name and looking up by descriptor must give the very same entry. The second
    // declaration is still reachable through its own descriptor, though a search by name does not
    // return it.
    EXPECT_EQ(types_.findClass(ns, u"ReturnDataset"), types_.classOf(types::ReturnDataset::staticDescriptor()));
    ASSERT_TRUE(types_.classOf(types::ReturnDataset2::staticDescriptor()));
    EXPECT_EQ(types_.classOf(types::ReturnDataset2::staticDescriptor())->xmlName, QStringLiteral("ReturnDataset"));
    EXPECT_EQ(types_.findSimpleType(ns, u"ArrayOfAnomalia"), types_.arrayOf(types::ArrayOfAnomalia_descriptor()));
    ASSERT_TRUE(types_.arrayOf(types::ArrayOfAnomalia2_descriptor()));
    EXPECT_EQ(types_.arrayOf(types::ArrayOfAnomalia2_descriptor())->xmlName, QStringLiteral("ArrayOfAnomalia"));
    // Only four types have an element class.
    int elementClasses = 0;
    // The flag is a bool, so adding it counts the entries that have it set.
    for (const ClassEntry* c : types_.classes())
        elementClasses += c->elementClass;
    EXPECT_EQ(elementClasses, 4);
}

TEST_F(Ravex, ArraysWithoutItemNamesUseTheItemTypeName)
{
    types::Viagem viagem;
    MessageArray<types::Entrega> entregas;
    entregas.append(std::make_unique<types::Entrega>());
    viagem.setEntregas(std::move(entregas));
    const QByteArray xml = MessageWriter(registry).writeDocument(viagem);
    // The pattern allows a prefix on either tag but nothing between them, so the item must follow
    // directly and carry the name of its type, as in <n1:Entregas><n1:Entrega>.
    EXPECT_TRUE(QString::fromUtf8(xml).contains(QRegularExpression(QStringLiteral("<(\\w+:)?Entregas><(\\w+:)?Entrega>"))))
        << xml.constData();
    const auto back = MessageReader(registry).read<types::Viagem>(xml);
    EXPECT_EQ(back->Entregas().size(), 1u);
}

TEST_F(Ravex, DatasetSchemaIsSharedAndTravelsAsTheSchemaElement)
{
    auto document = std::make_shared<const XmlDocument>(
        QByteArray("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" id=\"NewDataSet\"><xs:element name=\"Table\"/></xs:schema>"));
    // A weak pointer sees the document without keeping it alive, so it can tell when the last
    // owner has let go.
    std::weak_ptr<const XmlDocument> watch = document;
    {
        types::sgrEditarProgramacaoResult result;
        auto dataset = std::make_unique<types::ReturnDataset2>();
        // The dataset takes a shared reference to the document, so there are now two owners until
        // the inner block ends and destroys the result with its dataset.
        dataset->setschema(document);
        result.setReturnDataset(std::move(dataset));
        const QByteArray xml = MessageWriter(registry).writeDocument(result);
        const auto back = MessageReader(registry).read<types::sgrEditarProgramacaoResult>(xml);
        ASSERT_TRUE(back->ReturnDataset());
        ASSERT_TRUE(back->ReturnDataset()->schema());
        EXPECT_TRUE(back->ReturnDataset()->schema()->xml().contains("name=\"Table\"")) << xml.constData();
    }
    // The result released its reference; this holder keeps the document alive.
    EXPECT_FALSE(watch.expired());
    document.reset();
    // Once this holder lets go nothing else owns the document, which shows that neither the
    // message nor the writer or reader kept a reference.
    EXPECT_TRUE(watch.expired());
    // The text is checked when the document is constructed, so mismatched tags are refused before
    // the document can be placed in a message.
    EXPECT_THROW(XmlDocument(QByteArray("<a><b></a>")), ValueError);

    // A dataset without a document writes its schema element as nil and reads back without one.
    types::ReturnDataset empty;
    const QByteArray xml = MessageWriter(registry).writeDocument(empty);
    EXPECT_TRUE(xml.contains("nil=\"true\"")) << xml.constData();
    EXPECT_FALSE(MessageReader(registry).read<types::ReturnDataset>(xml)->schema());
}

// A document read in the place of an element nests no deeper than the message may: the levels
// below its document element count on from the element's own.
TEST_F(Ravex, ADatasetSchemaNestsWithinTheMessagesDepth)
{
    types::sgrEditarProgramacaoResult result;
    auto dataset = std::make_unique<types::ReturnDataset2>();
    dataset->setschema(std::make_shared<const XmlDocument>(QByteArray("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element><xs:a/></xs:element></xs:schema>")));
    result.setReturnDataset(std::move(dataset));
    // The message is written once, and the same bytes are then read with each limit, so the limit
    // is the one thing that varies between the cases.
    const QByteArray xml = MessageWriter(registry).writeDocument(result);
    // The schema element stands one level below the document element, its xs:element two, xs:a three.
    const struct {
        int maxDepth;
        const char* outcome;
    } cases[] = {
        {1, "message nesting deeper than 1 levels"},
        {2, "message nesting deeper than 2 levels"},
        {3, "message nesting deeper than 3 levels"},
        {4, "read"},
    };
    for (const auto& c : cases) {
        // Success and failure are compared as text. The value stays "read" unless an exception
        // replaces it, and an exception of another type is not caught here and fails the test.
        std::string outcome = "read";
        try {
            MessageReader(registry, ReadOptions{.maxDepth = c.maxDepth}).read<types::sgrEditarProgramacaoResult>(xml);
        } catch (const XmlReadError& e) {
            outcome = e.what();
            // The position at the end of the message is cut off so that the comparison does not
            // depend on where the elements stand in the text. If there is no such suffix, the
            // whole message is kept.
            outcome = outcome.substr(0, outcome.rfind(" (line"));
        }
        EXPECT_EQ(outcome, c.outcome) << c.maxDepth;
    }
}

TEST_F(Ravex, ThreePortsWithTextParametersOnHttpAndNoResultForGravarLog)
{
    const auto& soap = services::ravex::siviraFullWebServiceSoap();
    const auto& get = services::ravex::siviraFullWebServiceHttpGet();
    const auto& post = services::ravex::siviraFullWebServiceHttpPost();
    EXPECT_EQ(soap.operations.size(), 27u);
    // These sizes are asserted because the loop below uses one index for both ports and needs them
    // to be equally long.
    ASSERT_EQ(get.operations.size(), 11u);
    ASSERT_EQ(post.operations.size(), 11u);
    for (const auto* port : {&soap, &get, &post})
        EXPECT_FALSE(port->operation(u"GravarLog")->hasResult);
    for (std::size_t i = 0; i < get.operations.size(); ++i) {
        EXPECT_EQ(get.operations[i].name, post.operations[i].name);
        for (const auto& p : get.operations[i].params)
            EXPECT_EQ(p.kind, ElementKind::String) << p.name.toStdString();
    }
    // On the SOAP port the third parameter is an integer, while the loop above found text for each
    // parameter of the GET port. That is why "12a" can be sent as the third value further down.
    EXPECT_EQ(soap.operation(u"CancelarViagem")->params[2].kind, ElementKind::Int);
    // The two kinds of port use different declarations of an array with the same XML name, so the
    // descriptors are compared by identity and not by name.
    EXPECT_EQ(soap.operation(u"RetornarAnomalias")->result.arrayType, &types::ArrayOfAnomalia_descriptor);
    EXPECT_EQ(get.operation(u"RetornarAnomalias")->result.arrayType, &types::ArrayOfAnomalia2_descriptor);

    const auto soapEntry = registry.interfaces().find(soap);
    const auto getEntry = registry.interfaces().find(get);
    ASSERT_TRUE(soapEntry && getEntry);
    EXPECT_EQ(soapEntry->soapAction(QStringLiteral("Autenticar")), soapEntry->namespaceUri + QStringLiteral("/Autenticar"));
    EXPECT_TRUE(soapEntry->namespaceUri.endsWith(QStringLiteral("/sivirafull/Service.asmx")));
    // The GET port is registered without invoke options and has an empty action, unlike the SOAP
    // port, whose action is its namespace, "/" and the operation name.
    EXPECT_EQ(getEntry->options, 0u);
    EXPECT_EQ(getEntry->soapAction(QStringLiteral("Autenticar")), QString());

    // The HTTP ports send the caller's text unchecked, as message content.
    struct NoTransport : Transport {
        // The client needs a transport to be constructed. The check looks at the bytes that
        // writeRequest returns, so an empty answer is enough.
        QByteArray send(const QByteArray&, const QString&, const QString&) override { return {}; }
    } transport;
    const RpcClient client(registry, transport);
    const QByteArray request = client.writeRequest(get, QStringLiteral("CancelarViagem"),
                                                   {QStringLiteral("login"), QStringLiteral("senha"), QStringLiteral("12a"),
                                                    QStringLiteral("V1"), QStringLiteral("00"), QStringLiteral("x")});
    EXPECT_TRUE(request.contains(">12a<")) << request.constData();

    // Credentials never go in an address: a GET-style address carrying them is refused.
    EXPECT_THROW(checkTransportEndpoint(QUrl(QStringLiteral("https://ravex.example.com/sivirafull/Service.asmx/Autenticar?Login=a&Senha=b")),
                                        true, {}),
                 SoapError);
}

TEST_F(Ravex, SchemaDocumentIsCopiedAsItStandsAndStandsOnItsOwn)
{
    // The schema's prefix is declared outside it, on the result element.
    const QByteArray in = "<sgrEditarProgramacaoResult xmlns=\"http://www.ravex.com.br/sivirafull/Service.asmx\" "
                          "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><ReturnID>0</ReturnID><ReturnDataset>"
                          "<xs:schema id=\"NewDataSet\"><xs:element name=\"Table\" type=\"xs:string\"/></xs:schema>"
                          "</ReturnDataset></sgrEditarProgramacaoResult>";
    const MessageReader reader(registry);
    const MessageWriter writer(registry);
    const auto read = reader.read<types::sgrEditarProgramacaoResult>(in);
    const QByteArray document = read->ReturnDataset()->schema()->xml();
    // The declaration of xs has moved onto the schema element because the copy has lost the parent
    // that held it. The type value "xs:string" depends on that prefix too. The parent's default
    // namespace is not carried along.
    EXPECT_EQ(document, QByteArray("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" id=\"NewDataSet\">"
                                   "<xs:element name=\"Table\" type=\"xs:string\"/></xs:schema>"));
    // Written and read again, the message and its document stay the same.
    const QByteArray first = writer.writeDocument(*read);
    const auto again = reader.read<types::sgrEditarProgramacaoResult>(first);
    EXPECT_EQ(again->ReturnDataset()->schema()->xml(), document);
    // Comparing the second output with the first shows that a round trip is stable: namespace
    // declarations do not pile up and nothing is reordered.
    EXPECT_EQ(writer.writeDocument(*again), first);
}

} // namespace
