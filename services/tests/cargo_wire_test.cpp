// Wire form of the cargo platform's types: golden XML, round trips of every type, and the reader's
// answers to bad input.
#include "generic_filler.h"

#include "cargo_types.h"
#include "services/cargo_registration.h"

#include "platform/soap/errors.h"
#include "platform/soap/registry.h"
#include "platform/soap/xml_reader.h"
#include "platform/soap/xml_writer.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace platform::soap;
namespace Carga = cargo::Dominio_ObjetosDeValor_Embarcador_Carga;
namespace Pessoas = cargo::Dominio_ObjetosDeValor_Embarcador_Pessoas;
namespace Localidade = cargo::Dominio_ObjetosDeValor_Embarcador_Localidade;
namespace Enums = cargo::Dominio_ObjetosDeValor_Embarcador_Enumeradores;
namespace DOV = cargo::Dominio_ObjetosDeValor;

// Stem of the data-contract namespaces: the dotted CLR namespace appended to it gives the complete
// URI. doc(), the nested declarations in the golden texts and the hand-written bad input all build
// on it.
const QString kDc = QStringLiteral("http://schemas.datacontract.org/2004/07/");
// Starts with a space because doc() puts it straight after the closing quote of xmlns:n1. Golden
// texts are compared as plain strings, so the writer must declare both prefixes on the root, in
// this order, even where the content uses neither.
const QString kSchemaPrefixes = QStringLiteral(
    " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"");

// One document to write: the object to build, and the root name, namespace and inner XML expected
// for it. Empty content stands for a self-closed root.
struct GoldenCase {
    const char* what;
    // A function, not a finished object, because a vector filled from a braced list copies its
    // elements and a unique_ptr cannot be copied. Each lambda returns its own type, which converts
    // to the base pointer.
    std::function<std::unique_ptr<Remotable>()> build;
    QString root;
    QString clrNamespace;
    QString content;
};

// GoogleTest constructs a new fixture for each test, so no test sees a registry that another one
// has used.
class CargoWire : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The four services share one registry, so a test can write and read types without saying
        // which service they come from.
        services::registerWSCargas(registry);
        services::registerWSNFe(registry);
        services::registerWSCTe(registry);
        services::registerWSMDFe(registry);
    }
    QString write(const Remotable& object) const { return QString::fromUtf8(MessageWriter(registry).writeDocument(object)); }
    // The document of a root element n1:<name> in the data-contract namespace of clrNamespace.
    static QString doc(const QString& name, const QString& clrNamespace, const QString& content)
    {
        // The four-argument arg() replaces all the places in one pass, so a percent sign inside an
        // argument is not taken for another place. The content is joined on afterwards and never
        // passes through arg().
        const QString open = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><n1:%1 xmlns:n1=\"%2%3\"%4")
                                 .arg(name, kDc, clrNamespace, kSchemaPrefixes);
        // The line feed after the root is part of the expected text. For Pessoa without content
        // the root ends as "/>"; with content it ends as "</n1:Pessoa>".
        return (content.isEmpty() ? open + QStringLiteral("/>") : open + u'>' + content + QStringLiteral("</n1:") + name + u'>')
            + u'\n';
    }

    // Each case writes its document, and what was written reads back into the same document.
    void checkGolden(const std::vector<GoldenCase>& cases) const
    {
        for (const GoldenCase& c : cases) {
            // The cases fail on the same source lines, so the trace is what tells which one it
            // was. The EXPECT checks let the remaining cases run.
            SCOPED_TRACE(c.what);
            std::unique_ptr<Remotable> object = c.build();
            const QString xml = write(*object);
            EXPECT_EQ(xml.toStdString(), doc(c.root, c.clrNamespace, c.content).toStdString());
            // The reader is given the descriptor of the object just written as the type to expect
            // at the root. Writing the result again checks the reader without comparing objects
            // field by field: a value it lost or changed would show in the second text.
            std::unique_ptr<Remotable> back = MessageReader(registry).readDocument(xml.toUtf8(), object->descriptor());
            EXPECT_EQ(write(*back).toStdString(), xml.toStdString());
        }
    }

    Registry registry;
};


// The whole document is compared, so a case also fixes the numbering of the prefixes, the element
// on which each is declared and the absence of elements that were not set.
TEST_F(CargoWire, GoldenXml)
{
    const QString pessoas = QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Pessoas");
    const QString carga = QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Carga");
    const std::vector<GoldenCase> cases = {
        {"a new object writes nothing", [] { return std::make_unique<Pessoas::Pessoa>(); },
         QStringLiteral("Pessoa"), pessoas, {}},
        {"the setter specifies zero, false and empty values; table order, not call order",
         [] {
             // The calls run CodigoAtividade, Cliente, CNAE, and the expected text runs CNAE,
             // Cliente, CodigoAtividade. A null QString that was set comes out as an open and
             // close pair, neither self-closed nor nil.
             auto p = std::make_unique<Pessoas::Pessoa>();
             p->setCodigoAtividade(0);
             p->setCliente(false);
             p->setCNAE(QString());
             return p;
         },
         QStringLiteral("Pessoa"), pessoas,
         QStringLiteral("<n1:CNAE></n1:CNAE><n1:Cliente>false</n1:Cliente><n1:CodigoAtividade>0</n1:CodigoAtividade>")},
        {"nillable elements without an object are nil",
         [] {
             // Passing nullptr still counts as setting the element. That is the difference from
             // the new object in the first case, which leaves both elements out.
             auto p = std::make_unique<Pessoas::Pessoa>();
             p->setEndereco(nullptr);
             p->setGrupoPessoa(nullptr);
             return p;
         },
         QStringLiteral("Pessoa"), pessoas,
         QStringLiteral("<n1:Endereco xsi:nil=\"true\"/><n1:GrupoPessoa xsi:nil=\"true\"/>")},
        {"nested objects are qualified with their own type's namespace",
         [] {
             // Built from the inside out, because each pointer is empty once it has been moved
             // into its parent. Endereco itself stays in n1, the namespace of the type that
             // declares it, while its children take n2; in the same way Cidade is in n2 and its
             // IBGE in n3.
             auto p = std::make_unique<Pessoas::Pessoa>();
             auto endereco = std::make_unique<Localidade::Endereco>();
             auto cidade = std::make_unique<DOV::Localidade>();
             cidade->setIBGE(4314902);
             endereco->setCidade(std::move(cidade));
             endereco->setBairro(QStringLiteral("Centro"));
             p->setEndereco(std::move(endereco));
             return p;
         },
         QStringLiteral("Pessoa"), pessoas,
         QStringLiteral("<n1:Endereco xmlns:n2=\"%1Dominio.ObjetosDeValor.Embarcador.Localidade\"><n2:Bairro>Centro</n2:Bairro>"
                        "<n2:Cidade xmlns:n3=\"%1Dominio.ObjetosDeValor\"><n3:IBGE>4314902</n3:IBGE></n2:Cidade></n1:Endereco>")
             .arg(kDc)},
        {"UTF-8 enumeration names",
         [] {
             // The literal in the expected text is split after \xa7 because the following "a" is a
             // hexadecimal digit and would otherwise be read as part of the escape.
             auto d = std::make_unique<Pessoas::DadosBancarios>();
             d->setTipoContaBanco(Enums::TipoContaBanco::Poupança);
             return d;
         },
         QStringLiteral("DadosBancarios"), pessoas, QString::fromUtf8("<n1:TipoContaBanco>Poupan\xc3\xa7" "a</n1:TipoContaBanco>")},
        {"an enumeration set to its first value is written",
         [] {
             // Whether the element is written depends on its having been set, not on the value
             // differing from the default.
             auto p = std::make_unique<Pessoas::Pessoa>();
             p->setTipoPessoa(cargo::Dominio_Enumeradores::TipoPessoa::Fisica);
             return p;
         },
         QStringLiteral("Pessoa"), pessoas, QStringLiteral("<n1:TipoPessoa>Fisica</n1:TipoPessoa>")},
        {"item names: ArrayOfstring items are \"string\" in the serialization arrays namespace",
         [] {
             auto t = std::make_unique<Carga::TipoOperacao>();
             t->setCNPJsDaOperacao({QStringLiteral("111"), QStringLiteral("222")});
             return t;
         },
         QStringLiteral("TipoOperacao"), carga,
         QStringLiteral("<n1:CNPJsDaOperacao xmlns:n2=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\">"
                        "<n2:string>111</n2:string><n2:string>222</n2:string></n1:CNPJsDaOperacao>")},
        {"item names of message arrays; the enclosing element keeps its own name",
         [] {
             auto g = std::make_unique<Pessoas::GrupoPessoa>();
             Carga::ArrayOfModeloVeicular modelos;
             // append() takes ownership and hands back access to the stored item, so the code can
             // be set in place. The second item has nothing set and is still written, as an empty
             // element and not as nil, so the array keeps its length.
             modelos.append(std::make_unique<Carga::ModeloVeicular>())->setCodigoInterno(7);
             modelos.append(std::make_unique<Carga::ModeloVeicular>());
             g->setModelosVeiculares(std::move(modelos));
             return g;
         },
         QStringLiteral("GrupoPessoa"), pessoas,
         QStringLiteral("<n1:ModelosVeiculares xmlns:n2=\"%1Dominio.ObjetosDeValor.Embarcador.Carga\">"
                        "<n2:ModeloVeicular><n2:CodigoInterno>7</n2:CodigoInterno></n2:ModeloVeicular><n2:ModeloVeicular/>"
                        "</n1:ModelosVeiculares>")
             .arg(kDc)},
        {"an empty array that was set is nil",
         [] {
             auto t = std::make_unique<Carga::TipoOperacao>();
             // On the wire an empty array and a missing one look the same. The read-back must
             // still mark the element as set, or the second writing would leave it out.
             t->setCNPJsDestinatariosNaoAutorizados({});
             return t;
         },
         QStringLiteral("TipoOperacao"), carga, QStringLiteral("<n1:CNPJsDestinatariosNaoAutorizados xsi:nil=\"true\"/>")},
        {"a set Piso of 0 is written; Coluna never set is not",
         [] {
             auto d = std::make_unique<Carga::DivisaoCapacidadeModeloVeicular>();
             d->setPiso(0);
             // The decimal is built from text and keeps its trailing zeros. Passing through a
             // number would give 1200.5 and break the comparison.
             d->setCapacidade(std::make_unique<XSDecimal>(u"1200.500"));
             return d;
         },
         QStringLiteral("DivisaoCapacidadeModeloVeicular"), carga,
         QStringLiteral("<n1:Capacidade>1200.500</n1:Capacidade><n1:Piso>0</n1:Piso>")},
        {"dateTime keeps its lexical text",
         [] {
             auto c = std::make_unique<Pessoas::Certificado>();
             // Seven fraction digits and the offset must survive unchanged. A conversion through
             // QDateTime, which holds milliseconds, would cut the fraction to .123.
             c->setDataInicio(std::make_unique<XSDateTime>(u"2023-12-31T23:59:59.1234567-03:00"));
             return c;
         },
         QStringLiteral("Certificado"), pessoas,
         QStringLiteral("<n1:DataInicio>2023-12-31T23:59:59.1234567-03:00</n1:DataInicio>")},
        {"text is escaped",
         [] {
             auto b = std::make_unique<Pessoas::Banco>();
             // XML does not require quotes to be escaped in element text, but the writer does it,
             // and the golden text holds it to that.
             b->setNomeBanco(QStringLiteral("A&B <C> \"D\""));
             return b;
         },
         QStringLiteral("Banco"), pessoas, QStringLiteral("<n1:NomeBanco>A&amp;B &lt;C&gt; &quot;D&quot;</n1:NomeBanco>")},
    };
    checkGolden(cases);
}

TEST_F(CargoWire, WrappersAndSharedRecordsOnTheWire)
{
    namespace Dud = cargo::DUD_WebService;
    namespace CargaWs = cargo::Dominio_ObjetosDeValor_WebService_Carga;
    const QString dud = QStringLiteral("DUD.WebService");
    const std::vector<GoldenCase> cases = {
        {"an int page writes its items as int of the serialization arrays namespace",
         [] {
             auto p = std::make_unique<Dud::PaginacaoOfint>();
             // Items keep the order in which they were given, and their element name comes from
             // the item type: "int" here, as "string" for string arrays.
             p->setItens({7, 8});
             p->setNumeroTotalDeRegistro(2);
             return p;
         },
         QStringLiteral("PaginacaoOfint"), dud,
         QStringLiteral("<n1:Itens xmlns:n2=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\"><n2:int>7</n2:int><n2:int>8</n2:int>"
                        "</n1:Itens><n1:NumeroTotalDeRegistro>2</n1:NumeroTotalDeRegistro>")},
        {"a boolean payload set to false is written; never set, it is absent",
         [] {
             auto r = std::make_unique<Dud::RetornoOfboolean>();
             r->setObjeto(false);
             r->setStatus(true);
             return r;
         },
         QStringLiteral("RetornoOfboolean"), dud, QStringLiteral("<n1:Objeto>false</n1:Objeto><n1:Status>true</n1:Status>")},
        {"a result without its object writes it as nil",
         [] {
             auto r = std::make_unique<Dud::RetornoOfProtocolosVQbIXuKl>();
             r->setObjeto(nullptr);
             return r;
         },
         QStringLiteral("RetornoOfProtocolosVQbIXuKl"), dud, QStringLiteral("<n1:Objeto xsi:nil=\"true\"/>")},
        {"the protocol numbers begin with a small letter and come last",
         [] {
             auto p = std::make_unique<CargaWs::Protocolos>();
             // Called in the reverse of the expected order, so the text shows that the type's
             // element table decides.
             p->setprotocoloIntegracaoPedido(2);
             p->setprotocoloIntegracaoCarga(1);
             return p;
         },
         QStringLiteral("Protocolos"), QStringLiteral("Dominio.ObjetosDeValor.WebService.Carga"),
         QStringLiteral("<n1:protocoloIntegracaoCarga>1</n1:protocoloIntegracaoCarga><n1:protocoloIntegracaoPedido>2</n1:protocoloIntegracaoPedido>")},
        {"a driver's tipoMotorista is written last, with its small initial",
         [] {
             auto m = std::make_unique<Carga::Motorista>();
             // The braces give the enumerator whose value is zero. The expected text takes the
             // first name in the descriptor's table, so the case relies on that entry belonging to
             // zero.
             m->settipoMotorista(Enums::TipoMotorista{});
             m->setAtivo(false);
             return m;
         },
         QStringLiteral("Motorista"), QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Carga"),
         QStringLiteral("<n1:Ativo>false</n1:Ativo><n1:tipoMotorista>%1</n1:tipoMotorista>")
             .arg(descriptorOf(Enums::TipoMotorista{}).values.front())},
    };
    checkGolden(cases);
    // A wrapper name is matched whole: the two CTe results hold the two CTe types.
    const auto& ws = Dud::RetornoOfCTepIzbOyUQ::staticDescriptor().element(u"Objeto")->messageType();
    const auto& emb = Dud::RetornoOfCTe_S2VakUsz::staticDescriptor().element(u"Objeto")->messageType();
    EXPECT_EQ(ws.ns.path, u"Dominio.ObjetosDeValor.WebService.CTe");
    EXPECT_EQ(emb.ns.path, u"Dominio.ObjetosDeValor.Embarcador.CTe");
}

TEST_F(CargoWire, EveryTypeRoundTripsToIdenticalBytes)
{
    // Driven by the catalog, so a type added there is covered without a change here.
    for (const auto& entry : services::cargoCatalog().types) {
        const TypeDescriptor& type = *entry.descriptor;
        SCOPED_TRACE(type.internalName.toStdString());
        std::unique_ptr<Remotable> object = type.create();
        // Has to give every element a value, because the loop at the end expects each flag to be
        // set after reading.
        services::testing::fillAll(*object);
        const QByteArray first = MessageWriter(registry).writeDocument(*object);
        std::unique_ptr<Remotable> back = MessageReader(registry).readDocument(first, type);
        // Descriptors are compared by address, one object standing for each type. The check is an
        // ASSERT because the accessors used below belong to this type and must not be applied to
        // an object of another.
        ASSERT_EQ(&back->descriptor(), &type);
        const QByteArray second = MessageWriter(registry).writeDocument(*back);
        // Equal bytes alone would not reveal an element that the first writing left out, since the
        // second would lack it too. The flags below close that gap: on the object read back they
        // come from what the document contained.
        EXPECT_EQ(first, second);
        for (const ElementDescriptor& e : type.elements) { // every element was written, so every flag is set
            if (e.access.isSpecified) { // elements without a Specified flag are always written
                EXPECT_TRUE(e.access.isSpecified(*back)) << e.name.toStdString();
            }
        }
    }
}

// A value that equals the default must remain distinguishable from one that was not sent: Cliente
// reads as false with its flag set, while the elements not in the document have theirs clear.
TEST_F(CargoWire, ReadingSetsTheFlagsOfPresentElementsOnly)
{
    const QByteArray xml = doc(QStringLiteral("Pessoa"), QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Pessoas"),
                               QStringLiteral("<n1:Cliente>false</n1:Cliente>"))
                               .toUtf8();
    auto p = MessageReader(registry).read<Pessoas::Pessoa>(xml);
    EXPECT_TRUE(p->Cliente_Specified());
    EXPECT_FALSE(p->Cliente());
    EXPECT_FALSE(p->ClienteExterior_Specified());
    EXPECT_FALSE(p->Endereco_Specified());
}

TEST_F(CargoWire, TheItemsOfAStringArrayAreStrings)
{
    // The item uses a default namespace declaration instead of a prefix, which the reader must
    // treat alike. The prefix in xsi:type resolves through the xs declaration that doc() puts on
    // the root. The text 7 is valid both as int and as string, so only the named type can decide
    // the outcome.
    const auto xml = [](const char* itemType) {
        return doc(QStringLiteral("CargaIntegracao"), QStringLiteral("Dominio.ObjetosDeValor.WebService.Carga"),
                   QStringLiteral("<n1:Lacres><string xmlns=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\" "
                                  "xsi:type=\"xs:%1\">7</string></n1:Lacres>").arg(QLatin1String(itemType)))
            .toUtf8();
    };
    using cargo::Dominio_ObjetosDeValor_WebService_Carga::CargaIntegracao;
    try {
        MessageReader(registry).read<CargaIntegracao>(xml("int"));
        ADD_FAILURE();
    } catch (const XmlReadError& e) {
        const std::string what = e.what();
        // The message ends with a position that starts at " (line"; it is cut off so that the rest
        // can be compared in full. If that part were absent, rfind() would return npos and
        // substr() would keep the whole text.
        EXPECT_EQ(what.substr(0, what.rfind(" (line")),
                  "element string names type {http://www.w3.org/2001/XMLSchema}int where its declaration gives xs:string");
    }
    EXPECT_EQ(MessageReader(registry).read<CargaIntegracao>(xml("string"))->Lacres(), platform::soap::StringArray{QStringLiteral("7")});
}

TEST_F(CargoWire, TypesOfTheSameNameAreToldApartByNamespaceOnRead)
{
    namespace Fin = cargo::Dominio_ObjetosDeValor_Embarcador_Financeiro;
    namespace Cont = cargo::Dominio_ObjetosDeValor_Embarcador_ConfiguracaoContabil;
    Cont::CentroResultado contabil;
    contabil.setCodigoIntegracao(QStringLiteral("X"));
    const QByteArray xml = MessageWriter(registry).writeDocument(contabil);
    // The root has the expected local name but the other type's namespace. Reading the same bytes
    // as their own type on the next line shows that the document itself is sound.
    EXPECT_THROW(MessageReader(registry).read<Fin::CentroResultado>(xml), XmlReadError);
    EXPECT_EQ(MessageReader(registry).read<Cont::CentroResultado>(xml)->CodigoIntegracao(), u"X");
}

// A complete document that must be refused, with a fragment that the error message has to contain.
// A fragment is enough because wording around it may vary.
struct BadInput {
    const char* what;
    QByteArray xml;
    const char* messagePart;
};

TEST_F(CargoWire, BadInputGivesAClearErrorAndNoObject)
{
    // Uses the prefix p where the writer would use n1, since names are matched by namespace. xsi
    // is declared for the nil case; there is no default namespace, so an unprefixed Cliente
    // belongs to none and is unknown.
    const QByteArray open = ("<p:Pessoa xmlns:p=\"" + kDc + "Dominio.ObjetosDeValor.Embarcador.Pessoas\" "
                             "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">").toUtf8();
    const QByteArray close = "</p:Pessoa>";
    // DadosBancarios and PortadorConta can contain each other, so the types themselves set no
    // limit to the depth. 200 rounds put 400 elements inside one another below the root.
    QByteArray deep = open;
    for (int i = 0; i < 200; ++i)
        deep += "<p:DadosBancarios><p:PortadorConta>";
    // Closes each pair in reverse, which keeps the document well formed so that depth is the only
    // reason to refuse it.
    for (int i = 0; i < 200; ++i)
        deep += "</p:PortadorConta></p:DadosBancarios>";
    deep += close;
    // Apart from the deliberately malformed ones, a case should break one rule only, so that its
    // message is unambiguous. For example, 2147483648 is one above the largest xs:int, "fisica"
    // differs from a valid name only in case, and 30 February has the shape of a dateTime but is
    // no date.
    const std::vector<BadInput> cases = {
        {"malformed", open + "<p:Cliente>true</p:Client>" + close, "malformed"},
        {"not closed", open + "<p:Cliente>true</p:Cliente>", "malformed"},
        {"unknown element", open + "<p:Apelido>x</p:Apelido>" + close, "unknown element"},
        {"element in a foreign namespace", open + "<Cliente>true</Cliente>" + close, "unknown element"},
        {"out of order", open + "<p:Cliente>true</p:Cliente><p:CNAE>1</p:CNAE>" + close, "out of order"},
        {"repeated", open + "<p:Cliente>true</p:Cliente><p:Cliente>true</p:Cliente>" + close, "out of order or repeated"},
        {"wrong boolean", open + "<p:Cliente>sim</p:Cliente>" + close, "xs:boolean"},
        {"wrong int", open + "<p:CodigoAtividade>12a</p:CodigoAtividade>" + close, "xs:int"},
        {"int out of range", open + "<p:CodigoAtividade>2147483648</p:CodigoAtividade>" + close, "xs:int"},
        {"enumeration text that is no value", open + "<p:TipoPessoa>fisica</p:TipoPessoa>" + close, "no value of enumeration TipoPessoa"},
        {"Poupanca without its cedilla",
         open + "<p:DadosBancarios><p:TipoContaBanco>Poupanca</p:TipoContaBanco></p:DadosBancarios>" + close,
         "no value of enumeration TipoContaBanco"},
        {"nil where no nil is allowed", open + "<p:Cliente xsi:nil=\"true\"/>" + close, "not nillable"},
        {"child elements in a value", open + "<p:CNAE><p:x/></p:CNAE>" + close, "child elements"},
        {"text in a message", open + "<p:Endereco>rua</p:Endereco>" + close, "unexpected text"},
        {"wrong document element", "<Pessoa/>", "document element"},
        {"nesting too deep", deep, "nesting deeper"},
        {"DTD", "<?xml version=\"1.0\"?><!DOCTYPE p [<!ENTITY e \"x\">]>" + open + close, "document type declaration"},
        {"content after the document", open + close + "<x/>", "Extra content"},
        {"empty input", "", "malformed"},
        {"bad decimal", "<p:Certificado xmlns:p=\"" + (kDc + "Dominio.ObjetosDeValor.Embarcador.Pessoas").toUtf8()
                            + "\"><p:DataFim>2024-02-30T00:00:00</p:DataFim></p:Certificado>", "xs:dateTime"},
    };
    for (const BadInput& c : cases) {
        SCOPED_TRACE(c.what);
        // The case with this label holds a Certificado, the others are read as Pessoa. The label
        // therefore has to match the one in the table, or the document would fail on its root
        // element instead. string_view compares the characters; == on two char pointers would
        // compare addresses.
        const TypeDescriptor& type = std::string_view(c.what) == "bad decimal"
            ? Pessoas::Certificado::staticDescriptor() : Pessoas::Pessoa::staticDescriptor();
        try {
            // The result is dropped because the call must throw. Only XmlReadError is caught, so
            // an exception of another type leaves the loop and fails the test.
            MessageReader(registry).readDocument(c.xml, type);
            ADD_FAILURE() << "no error";
        } catch (const XmlReadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.messagePart), std::string::npos) << e.what();
        }
    }
}

} // namespace
