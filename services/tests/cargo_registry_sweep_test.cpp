// Rules that every declared type must follow, checked over the compiled descriptors and the
// registries that the four platform modules fill.
#include "cargo_types.h"
#include "services/cargo_registration.h"

#include "platform/soap/registry.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using namespace platform::soap;
using services::BindingCatalog;
using services::cargoCatalog;

// The order matters where all four load into one registry: a type shared by several modules is
// registered by the first of them, here WSCargas whenever it carries the type.
const QStringList kModules = {QStringLiteral("WSCargas"), QStringLiteral("WSNFe"), QStringLiteral("WSCTe"), QStringLiteral("WSMDFe")};

// Maps a module name to its registration function. The last branch takes any name that is not one
// of the first three, so a new module needs a branch of its own.
void registerModule(Registry& registry, const QString& module)
{
    if (module == u"WSCargas")
        services::registerWSCargas(registry);
    else if (module == u"WSNFe")
        services::registerWSNFe(registry);
    else if (module == u"WSCTe")
        services::registerWSCTe(registry);
    else
        services::registerWSMDFe(registry);
}

// Tells whether a catalog entry belongs to a module. One entry may list several modules, and the
// tests count such an entry as shared.
bool carries(const std::vector<QString>& modules, const QString& module)
{
    return std::find(modules.begin(), modules.end(), module) != modules.end();
}

// Value elements that the service declares nullable (optional and nillable), by namespace family.
const std::set<QString> kNullableValueElements = {
    // Parties, companies and places.
    QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Pessoas.Empresa/Ativo"),
    QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Pessoas.Pessoa/ExigeAgendamento"),
    QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Pessoas.Pessoa/GerarCIOT"),
    QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Pessoas.Pessoa/IndicadorIE"),
    QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Pessoas.Pessoa/NaoEObrigatorioInformarNfeNaColeta"),
    QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Pessoas.Pessoa/NaoExigePreenchimentoDeChecklistEntrega"),
    QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Pessoas.Pessoa/TipoFavorecidoCIOT"),
    QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Pessoas.Pessoa/TipoPagamentoCIOT"),
    QStringLiteral("Dominio.ObjetosDeValor.Empresa/OptanteSimplesNacional"),
    // Vehicle models.
    QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Carga.DivisaoCapacidadeModeloVeicular/Coluna"),
    QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Carga.DivisaoCapacidadeModeloVeicular/Piso"),
    // Fleet.
    QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Frota.Veiculo/PossuiTagValePedagio"),
    QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Frota.Veiculo/TipoTagValePedagio"),
    // Cargo, voyages and drivers.
    QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Carga.Motorista/Ativo"),
    QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Carga.Motorista/Escolaridade"),
    QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Carga.Motorista/EstadoCivil"),
    QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Carga.Motorista/OrgaoEmissorRG"),
    QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Carga.Porto/DiasAntesDoPodParaEnvioDaDocumentacao"),
    // Invoices, orders and products.
    QStringLiteral("Dominio.ObjetosDeValor.Embarcador.NFe.NotaFiscal/ClassificacaoNFe"),
    QStringLiteral("Dominio.ObjetosDeValor.WebService.Carga.Pedido/ExecaoCap"),
    QStringLiteral("Dominio.ObjetosDeValor.WebService.Carga.Pedido/TipoServicoCarga"),
    QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Pedido.Produto/Imuno"),
    QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Pedido.ProdutoDivisaoCapacidade/Coluna"),
    QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Pedido.ProdutoDivisaoCapacidade/Piso"),
    // Transport-document content: 18.
    QStringLiteral("Dominio.ObjetosDeValor.Embarcador.CTe.CTe/DataCancelamento"),
    QStringLiteral("Dominio.ObjetosDeValor.Embarcador.CTe.CTe/IndicadorIETomador"),
    QStringLiteral("Dominio.ObjetosDeValor.Embarcador.CTe.ApoliceSeguro/DataUltimoAlerta"),
    QStringLiteral("Dominio.ObjetosDeValor.Embarcador.CTe.DadosAverbacao/DataRetorno"),
    QStringLiteral("Dominio.ObjetosDeValor.Embarcador.CTe.DadosAverbacao/Percentual"),
    QStringLiteral("Dominio.ObjetosDeValor.Embarcador.CTe.ModalAereo/NumeroMinuta"),
    QStringLiteral("Dominio.ObjetosDeValor.Embarcador.CTe.ModalAereo/NumeroOperacionalConhecimentoAereo"),
    QStringLiteral("Dominio.ObjetosDeValor.Embarcador.CTe.ModalAereo/ValorTarifa"),
    QStringLiteral("Dominio.ObjetosDeValor.Embarcador.CTe.ModalAquaviario/ValorAdicionalAfrmm"),
    QStringLiteral("Dominio.ObjetosDeValor.Embarcador.CTe.ModalAquaviario/ValorPrestacaoAfrmm"),
    QStringLiteral("Dominio.ObjetosDeValor.Embarcador.CTe.ModalDutoviario/DataFimPrestacaoServico"),
    QStringLiteral("Dominio.ObjetosDeValor.Embarcador.CTe.ModalDutoviario/DataInicioPrestacaoServico"),
    QStringLiteral("Dominio.ObjetosDeValor.Embarcador.CTe.ModalDutoviario/ValorTarifa"),
    QStringLiteral("Dominio.ObjetosDeValor.Embarcador.CTe.ModalFerroviario/FerroviaEmitente"),
    QStringLiteral("Dominio.ObjetosDeValor.Embarcador.CTe.ModalFerroviario/ResponsavelFaturamento"),
    QStringLiteral("Dominio.ObjetosDeValor.Embarcador.CTe.ModalMultimodal/IndicadorNegociavel"),
    QStringLiteral("Dominio.ObjetosDeValor.Embarcador.CTe.ProdutoPerigoso/QuantidadeTotal"),
    QStringLiteral("Dominio.ObjetosDeValor.Embarcador.CTe.ProdutoPerigoso/UnidadeDeMedida"),
    // CTe service records: 6.
    QStringLiteral("Dominio.ObjetosDeValor.WebService.CTe.CCe/DataEmissao"),
    QStringLiteral("Dominio.ObjetosDeValor.WebService.CTe.CCe/DataRetornoSefaz"),
    QStringLiteral("Dominio.ObjetosDeValor.WebService.CTe.CTeFatura/DataEmissaoFatura"),
    QStringLiteral("Dominio.ObjetosDeValor.WebService.CTe.CTeFatura/SituacaoFatura"),
    QStringLiteral("Dominio.ObjetosDeValor.WebService.CTe.Faturas/DataEmissaoFatura"),
    QStringLiteral("Dominio.ObjetosDeValor.WebService.CTe.Faturas/SituacaoFatura"),
    // Manifest records.
    QStringLiteral("Dominio.ObjetosDeValor.MDFe.ValePedagio/TipoCompra"),
    // The shipment service's own types.
    QStringLiteral("Dominio.ObjetosDeValor.WebService.Carga.CargaIntegracaoCompleta/FecharCargaAutomaticamente"),
    QStringLiteral("Dominio.ObjetosDeValor.WebService.Carga.CargaRotaFrete/TipoUltimoPontoRoteirizacao"),
    QStringLiteral("Dominio.ObjetosDeValor.WebService.CargaCancelamento.EnvioCancelamentoCarga/DataCancelamento"),
    QStringLiteral("Dominio.ObjetosDeValor.WebService.CargaCancelamento.EnvioCancelamentoCTe/DataAnulacao"),
    QStringLiteral("Dominio.ObjetosDeValor.WebService.CargaCancelamento.EnvioCancelamentoCTe/DataCancelamento"),
    QStringLiteral("Dominio.ObjetosDeValor.WebService.CargaCancelamento.EnvioCancelamentoCTe/DataRetornoSefaz"),
    QStringLiteral("Dominio.ObjetosDeValor.WebService.CargaCancelamento.EnvioCancelamentoAverbacaoCTe/DataRetorno"),
    QStringLiteral("Dominio.ObjetosDeValor.WebService.CargaCancelamento.CargaCancelamento/DataCancelamento"),
    // The cargo integration request: one boolean and eleven enumerations.
    QStringLiteral("Dominio.ObjetosDeValor.WebService.Carga.CargaIntegracao/AcondicionamentoCarga"),
    QStringLiteral("Dominio.ObjetosDeValor.WebService.Carga.CargaIntegracao/ExecaoCab"),
    QStringLiteral("Dominio.ObjetosDeValor.WebService.Carga.CargaIntegracao/FormaAverbacaoCTE"),
    QStringLiteral("Dominio.ObjetosDeValor.WebService.Carga.CargaIntegracao/PagamentoMaritimo"),
    QStringLiteral("Dominio.ObjetosDeValor.WebService.Carga.CargaIntegracao/StatusEXP"),
    QStringLiteral("Dominio.ObjetosDeValor.WebService.Carga.CargaIntegracao/StatusPedidoEmbarcador"),
    QStringLiteral("Dominio.ObjetosDeValor.WebService.Carga.CargaIntegracao/TipoCalculoCargaFracionada"),
    QStringLiteral("Dominio.ObjetosDeValor.WebService.Carga.CargaIntegracao/TipoDocumentoAverbacao"),
    QStringLiteral("Dominio.ObjetosDeValor.WebService.Carga.CargaIntegracao/TipoPedido"),
    QStringLiteral("Dominio.ObjetosDeValor.WebService.Carga.CargaIntegracao/TipoProbe"),
    QStringLiteral("Dominio.ObjetosDeValor.WebService.Carga.CargaIntegracao/TipoPropostaFeeder"),
    QStringLiteral("Dominio.ObjetosDeValor.WebService.Carga.CargaIntegracao/TipoServicoCarga"),
};

// The booking family keeps the service's own element order and has no optional element.
const std::set<QString> kBookingFamily = {
    QStringLiteral("Booking"), QStringLiteral("BookingStatus"), QStringLiteral("BookingPortage"),
    QStringLiteral("BookingPortageFreight"), QStringLiteral("BookingPortageRoutingInformation"),
    QStringLiteral("BookingPortageCargoDetails"), QStringLiteral("BookingContainer"),
    QStringLiteral("BookingContainerDetails"), QStringLiteral("BookingStatusMaritme"), QStringLiteral("BookingStatusAir")};

bool inBookingFamily(const TypeDescriptor& type)
{
    // Both parts are compared because the XML name alone does not identify a type. Two types may
    // have the same name in different namespaces, as the CTe types do.
    return type.ns.path == u"Dominio.ObjetosDeValor.WebService.Carga" && kBookingFamily.count(type.xmlName) > 0;
}

// The one pair outside the booking family that the service declares out of ordinal order.
bool isOrderException(const TypeDescriptor& type, const ElementDescriptor& e)
{
    // Names the later element of the pair, so just its comparison with the element before it is
    // skipped. The comparison of the following element with this one is still made.
    return type.internalName == u"Dominio.ObjetosDeValor.WebService.Carga.CargaCancelamento" && e.name == u"UsuarioDozevivivodad";
}

// The payload of a result wrapper of boolean, int or an enumeration is optional only.
bool isValuePayload(const TypeDescriptor& type, const ElementDescriptor& e)
{
    // Strings and messages under the same element name do not qualify, since those kinds are
    // nillable like any other reference.
    return type.ns.path == u"DUD.WebService" && e.name == u"Objeto"
        && (e.kind == ElementKind::Boolean || e.kind == ElementKind::Int || e.kind == ElementKind::Enumeration);
}

// Checks the declared descriptors without a registry. Each type outside the booking family gets
// the order check first, then the flag check for each of its elements.
TEST(CargoCatalogSweep, ElementsStandInOrdinalOrderWithTheBindingFlags)
{
    for (const auto& entry : cargoCatalog().types) {
        const TypeDescriptor& type = *entry.descriptor;
        SCOPED_TRACE(type.internalName.toStdString());
        // Leaves the type out of both checks below, the order and the flags.
        if (inBookingFamily(type))
            continue;
        // Starts at 1 and compares with the element before, so a type with no element or one
        // element has nothing to compare.
        for (std::size_t i = 1; i < type.elements.size(); ++i) {
            if (!isOrderException(type, type.elements[i])) {
                // The order is by character code, in which capitals come before small letters:
                // "CTe" stands before "Carga" because T is lower than a. Less than zero is strict,
                // so a repeated name fails as well.
                EXPECT_LT(QString::compare(type.elements[i - 1].name, type.elements[i].name, Qt::CaseSensitive), 0)
                    << type.elements[i].name.toStdString();
            }
        }
        for (const ElementDescriptor& e : type.elements) {
            SCOPED_TRACE(e.name.toStdString());
            EXPECT_TRUE(e.isOptional());
            // Optional elements need both accessors, the one that reads whether the element is
            // specified and the one that changes it.
            EXPECT_TRUE(e.access.isSpecified && e.access.specified);
            // These four kinds can be null by nature and must be nillable without an entry in the
            // set above. Numbers, booleans, dates and enumerations need an entry.
            const bool referenceLike = e.kind == ElementKind::String || e.kind == ElementKind::Message
                || e.kind == ElementKind::Array || e.kind == ElementKind::AnyType;
            // The key is the internal type name, a slash and the element name, as in
            // "Dominio.ObjetosDeValor.Empresa/OptanteSimplesNacional".
            const bool nullable = kNullableValueElements.count(type.internalName + u'/' + e.name) > 0;
            // Works in both directions: a listed value must be nillable and an unlisted one must
            // not be. Making a value element nillable therefore means adding its key to the set.
            EXPECT_EQ(e.isNillable(), referenceLike || nullable);
            if (isValuePayload(type, e)) {
                // Holds apart from the set: even a listed key could not make such a payload
                // nillable.
                EXPECT_FALSE(e.isNillable());
            }
            // Masks out the two known flags, so any further flag bit on an element fails.
            EXPECT_EQ(e.flags & ~(flag::Optional | flag::Nillable), 0u);
        }
    }
}

TEST(CargoCatalogSweep, EveryArrayElementCarriesItsItemTypesXmlName)
{
    // All four modules fill one registry here, so that each type in the catalog has a class entry,
    // whichever modules carry it.
    Registry registry;
    for (const QString& module : kModules)
        registerModule(registry, module);
    int arrayElements = 0;
    for (const auto& entry : cargoCatalog().types) {
        const ClassEntry* cls = registry.types().classOf(*entry.descriptor);
        ASSERT_NE(cls, nullptr);
        for (const ElementDescriptor& e : entry.descriptor->elements) {
            if (e.kind != ElementKind::Array)
                continue;
            ++arrayElements;
            // Asked for after the kind check, since an element of another kind has no array type
            // to give.
            const ArrayDescriptor& array = e.arrayType();
            // The item name is held in three places that have to agree: the element, the array
            // descriptor and the class entry's table, which is keyed by element name.
            EXPECT_EQ(e.itemName, array.itemXmlName) << e.name.toStdString();
            EXPECT_EQ(cls->itemNames.value(e.name), array.itemXmlName) << e.name.toStdString();
            // An array's name is built from its item name, so an array of ModeloVeicular items is
            // ArrayOfModeloVeicular.
            EXPECT_EQ(array.xmlName, QStringLiteral("ArrayOf") + array.itemXmlName);
        }
    }
    // A lower bound that keeps the test from passing when the loop meets no arrays at all.
    EXPECT_GE(arrayElements, 5);
}

// Per module: every type the module carries is registered under its namespace and XML name, and
// every type its elements refer to is carried by the same module.
TEST(CargoCatalogSweep, EachModuleResolvesEveryReferenceOfItsOwnTypes)
{
    for (const QString& module : kModules) {
        SCOPED_TRACE(module.toStdString());
        // A new registry for each module, so a reference that resolves just because another module
        // was loaded first counts as missing.
        Registry registry;
        registerModule(registry, module);
        const RemotableTypeRegistry& types = registry.types();
        for (const auto& entry : cargoCatalog().types) {
            if (!carries(entry.modules, module)) {
                // The opposite case matters too: a module must not register a type that the
                // catalog does not assign to it.
                EXPECT_EQ(types.classOf(*entry.descriptor), nullptr);
                continue;
            }
            const TypeDescriptor& type = *entry.descriptor;
            const ClassEntry* cls = types.classOf(type);
            // Fatal, since cls is dereferenced from here on.
            ASSERT_NE(cls, nullptr) << type.internalName.toStdString();
            EXPECT_EQ(cls->xmlName, type.xmlName);
            // The descriptor holds a namespace reference and the registry holds the full
            // namespace. The registry's own settings translate the one into the other.
            EXPECT_EQ(cls->namespaceUri, registry.settings().resolve(type.ns));
            // A type is registered twice under one name, as a type class and as an element class.
            // classOf has to return the first of these.
            EXPECT_FALSE(cls->elementClass);
            // The lookup finds the type itself, registered before its element class.
            EXPECT_EQ(types.findClass(cls->namespaceUri, cls->xmlName), cls);
            const ClassEntry* element = types.findClass(cls->namespaceUri, cls->xmlName);
            EXPECT_EQ(element->type, &type);
            for (const ElementDescriptor& e : type.elements) {
                SCOPED_TRACE(type.internalName.toStdString() + "/" + e.name.toStdString());
                // Three kinds of element point to another declared type, and each is looked up by
                // its descriptor in the matching table. Elements of other kinds refer to nothing
                // and are passed over.
                if (e.kind == ElementKind::Message) {
                    EXPECT_NE(types.classOf(e.messageType()), nullptr);
                } else if (e.kind == ElementKind::Enumeration) {
                    EXPECT_NE(types.enumerationOf(e.enumType()), nullptr);
                } else if (e.kind == ElementKind::Array) {
                    EXPECT_NE(types.arrayOf(e.arrayType()), nullptr);
                    // An array of messages needs two registrations, the array and its item type.
                    // Arrays of simple items have no item type to look up.
                    if (e.arrayType().itemKind == ItemKind::Message) {
                        EXPECT_NE(types.classOf(e.arrayType().itemType()), nullptr);
                    }
                }
            }
        }
        // Arrays have their own list in the catalog, so one that no element refers to, such as an
        // array used just as an operation parameter, is checked as well.
        for (const auto& entry : cargoCatalog().arrays) {
            if (!carries(entry.modules, module))
                continue;
            const SimpleTypeEntry* array = types.arrayOf(*entry.descriptor);
            ASSERT_NE(array, nullptr);
            // Arrays of simple values are left out, since they have no item class whose namespace
            // could be compared.
            if (entry.descriptor->itemKind == ItemKind::Message) {
                const ClassEntry* item = types.classOf(entry.descriptor->itemType());
                ASSERT_NE(item, nullptr) << entry.descriptor->xmlName.toStdString();
                EXPECT_EQ(array->namespaceUri, item->namespaceUri); // an array lies in its item type's namespace
            }
        }
    }
}

TEST(CargoCatalogSweep, ThereAre105EnumerationsWithTheirValueCounts)
{
    // The keys are XML names without a namespace, so the included list works as long as no two
    // enumerations share a name.
    const std::map<QString, int> expected = {
#include "enum_counts.inc"
    };
    // A repeated key would be dropped by the map and leave fewer than 105 entries, so this also
    // guards the list against duplicates.
    ASSERT_EQ(expected.size(), 105u);
    const auto& enums = cargoCatalog().enumerations;
    ASSERT_EQ(enums.size(), 105u);
    std::map<QString, int> perNamespace;
    std::map<QString, int> perModule;
    int inAllFour = 0;
    for (const auto& entry : enums) {
        const EnumDescriptor& e = *entry.descriptor;
        // Fatal, because at() on the next line throws for a name that is not in the map.
        ASSERT_TRUE(expected.count(e.xmlName)) << e.xmlName.toStdString();
        EXPECT_EQ(int(e.values.size()), expected.at(e.xmlName)) << e.xmlName.toStdString();
        // A set drops repeats, so equal sizes mean that no value occurs twice in the enumeration.
        EXPECT_EQ(std::set<QString>(e.values.begin(), e.values.end()).size(), e.values.size());
        ++perNamespace[e.ns.path];
        for (const QString& m : entry.modules)
            ++perModule[m];
        // The comparison gives 0 or 1. No module name needs testing, since there are four modules
        // in all.
        inAllFour += entry.modules.size() == 4;
    }
    // The three namespaces add up to 24 + 80 + 1 = 105, which leaves no room for an enumeration in
    // a fourth one.
    EXPECT_EQ(perNamespace[QStringLiteral("Dominio.Enumeradores")], 24);
    EXPECT_EQ(perNamespace[QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Enumeradores")], 80);
    EXPECT_EQ(perNamespace[QStringLiteral("Dominio.ObjetosDeValor.Enumerador")], 1);
    // An enumeration counts once for each module that carries it, so these four figures sum to 235
    // and not to 105.
    EXPECT_EQ(perModule[QStringLiteral("WSCargas")], 91);
    EXPECT_EQ(perModule[QStringLiteral("WSNFe")], 50);
    EXPECT_EQ(perModule[QStringLiteral("WSCTe")], 62);
    EXPECT_EQ(perModule[QStringLiteral("WSMDFe")], 32);
    EXPECT_EQ(inAllFour, 27);
}

TEST(CargoCatalogSweep, EnumerationValuesKeepTheirExactSpelling)
{
    using namespace cargo::Dominio_ObjetosDeValor_Embarcador_Enumeradores;
    // descriptorOf is chosen by the type of its argument. The empty value serves to name the
    // enumeration and its content does not matter.
    const EnumDescriptor& integracao = descriptorOf(TipoIntegracao{});
    EXPECT_EQ(integracao.values.front(), u"NaoInformada");
    // Counting starts at 0, so this is the 117th value. A value inserted or removed before it
    // would shift the position and fail here.
    EXPECT_EQ(integracao.values.at(116), u"Deca");
    const EnumDescriptor& conta = descriptorOf(TipoContaBanco{});
    // The two escapes are the UTF-8 bytes of c with cedilla. The literal is split before the last
    // letter because a is also a hexadecimal digit and would otherwise be read as part of the
    // escape.
    EXPECT_EQ(conta.ordinalOf(QString::fromUtf8("Poupan\xc3\xa7" "a")), 2);
    // The spelling without the cedilla is a different value, and an unknown value gives -1.
    EXPECT_EQ(conta.ordinalOf(u"Poupanca"), -1);
    const EnumDescriptor& rateio = descriptorOf(ParametroRateioFormula{});
    EXPECT_EQ(rateio.ordinalOf(u"todos"), 0);
    EXPECT_EQ(rateio.ordinalOf(u"Todos"), -1);
    EXPECT_EQ(descriptorOf(TipoComponenteFrete{}).ordinalOf(u"TODOS"), 0);
    EXPECT_EQ(descriptorOf(cargo::Dominio_ObjetosDeValor_Enumerador::OrgaoEmissorRG{}).ns.path, u"Dominio.ObjetosDeValor.Enumerador");
}

// One row of expected totals. A type belongs to the family when its namespace is listed and, if
// onlyTypes is filled, its XML name is listed too.
struct FamilyCount {
    const char* what;
    std::set<QString> namespaces;
    std::set<QString> onlyTypes; // empty: every type of the namespaces
    // In elements, optionalOnly and nillable, -1 means that no figure is stated and the comparison
    // is skipped. types and arrays are compared in each row.
    int types, arrays, elements, optionalOnly, nillable;
};

// The counts the binding tables state for each namespace family.
TEST(CargoCatalogSweep, NamespaceFamiliesHoldTheStatedCounts)
{
    // Holds type names and array names together because the same filter runs over both catalog
    // lists: four types and three arrays, as the first row below expects. The set also serves
    // further down to leave these types out.
    const std::set<QString> vehicleModels = {QStringLiteral("ModeloVeicular"), QStringLiteral("DivisaoCapacidadeModeloVeicular"),
                                             QStringLiteral("UnidadeDeMedida"), QStringLiteral("TipoOperacao"),
                                             QStringLiteral("ArrayOfModeloVeicular"), QStringLiteral("ArrayOfDivisaoCapacidadeModeloVeicular"),
                                             QStringLiteral("ArrayOfTipoOperacao")};
    const QString carga = QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Carga");
    // Where element figures are given, the last two split the third: for the vehicle models 14
    // optional only and 13 nillable make 27.
    const std::vector<FamilyCount> families = {
        {"vehicle models and operation types", {carga}, vehicleModels, 4, 3, 27, 14, 13},
        {"fleet", {QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Frota")}, {}, 8, 2, -1, -1, -1},
        {"transport-document content",
         {QStringLiteral("Dominio.ObjetosDeValor.Embarcador.CTe"), QStringLiteral("Dominio.ObjetosDeValor.CTe")}, {}, 35, 20, -1, -1, -1},
        {"CTe service records",
         {QStringLiteral("Dominio.ObjetosDeValor.WebService.CTe"), QStringLiteral("Dominio.ObjetosDeValor.WebService.Ocorrencia"),
          QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Escrituracao")}, {}, 20, 12, -1, -1, -1},
        {"manifest records", {QStringLiteral("Dominio.ObjetosDeValor.WebService.MDFe"), QStringLiteral("Dominio.ObjetosDeValor.MDFe")}, {}, 6, 3, -1, -1, -1},
    };
    for (const FamilyCount& f : families) {
        SCOPED_TRACE(f.what);
        int types = 0, arrays = 0, elements = 0, optionalOnly = 0, nillable = 0;
        // An empty onlyTypes accepts each name of the listed namespaces. The lambda refers to the
        // row f of the current round.
        auto inFamily = [&](const QString& ns, const QString& name) {
            return f.namespaces.count(ns) && (f.onlyTypes.empty() || f.onlyTypes.count(name));
        };
        for (const auto& entry : cargoCatalog().types) {
            if (!inFamily(entry.descriptor->ns.path, entry.descriptor->xmlName))
                continue;
            ++types;
            for (const ElementDescriptor& e : entry.descriptor->elements) {
                ++elements;
                (e.isNillable() ? nillable : optionalOnly) += 1;
            }
        }
        for (const auto& entry : cargoCatalog().arrays)
            arrays += inFamily(entry.descriptor->ns.path, entry.descriptor->xmlName);
        EXPECT_EQ(types, f.types);
        EXPECT_EQ(arrays, f.arrays);
        // Testing elements alone is enough, since a row states all three element figures or none.
        if (f.elements >= 0) {
            EXPECT_EQ(elements, f.elements);
            EXPECT_EQ(optionalOnly, f.optionalOnly);
            EXPECT_EQ(nillable, f.nillable);
        }
    }
    // Cargo, voyages, drivers, freight components and taxes: 21 shared types of four namespaces beside
    // the vehicle models, 190 elements of which 83 optional only and 107 optional and nillable.
    int types = 0, elements = 0, optionalOnly = 0;
    // Includes the namespace of the vehicle models again, so their names have to be filtered out
    // below.
    const std::set<QString> freight = {carga, QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Frete"),
                                       QStringLiteral("Dominio.ObjetosDeValor.Embarcador.ICMS"),
                                       QStringLiteral("Dominio.ObjetosDeValor.Embarcador.ISS")};
    for (const auto& entry : cargoCatalog().types) {
        const TypeDescriptor& t = *entry.descriptor;
        // Three exclusions: another namespace, a name already counted with the vehicle models, and
        // a type carried by a single module. The last keeps the count to shared types.
        if (!freight.count(t.ns.path) || vehicleModels.count(t.xmlName) || entry.modules.size() == 1)
            continue;
        ++types;
        for (const ElementDescriptor& e : t.elements) {
            ++elements;
            optionalOnly += !e.isNillable();
        }
    }
    EXPECT_EQ(types, 21);
    EXPECT_EQ(elements, 190);
    // With 190 elements in all, 83 that are optional only leave the 107 nillable ones named above.
    EXPECT_EQ(optionalOnly, 83);
}

// Per module: message types, arrays (the byte stream counted with them) and enumerations, as the
// NFe, CTe and MDFe bindings state them; and what the four modules share.
TEST(CargoCatalogSweep, ModulesCarryTheirStatedTypes)
{
    // The members start at zero because perModule creates an entry the first time a module name is
    // met.
    struct Count {
        int types = 0, arrays = 0, enumerations = 0;
    };
    std::map<QString, Count> perModule;
    Count shared;
    const BindingCatalog& catalog = cargoCatalog();
    for (const auto& e : catalog.types) {
        for (const QString& m : e.modules)
            ++perModule[m].types;
        // Counted once per type, however many modules carry it, while the loop above counts it for
        // each module.
        shared.types += e.modules.size() > 1;
    }
    for (const auto& e : catalog.arrays) {
        for (const QString& m : e.modules)
            ++perModule[m].arrays;
        shared.arrays += e.modules.size() > 1;
    }
    // Streams add to the array figures of both the modules and the shared total, so the numbers
    // below are not the size of the catalog's array list alone.
    for (const auto& e : catalog.streams) {
        for (const QString& m : e.modules)
            ++perModule[m].arrays;
        shared.arrays += e.modules.size() > 1;
    }
    for (const auto& e : catalog.enumerations) {
        for (const QString& m : e.modules)
            ++perModule[m].enumerations;
        shared.enumerations += e.modules.size() > 1;
    }
    EXPECT_EQ(perModule[QStringLiteral("WSNFe")].types, 87);
    EXPECT_EQ(perModule[QStringLiteral("WSNFe")].arrays, 30);
    EXPECT_EQ(perModule[QStringLiteral("WSNFe")].enumerations, 50);
    EXPECT_EQ(perModule[QStringLiteral("WSCTe")].types, 119);
    EXPECT_EQ(perModule[QStringLiteral("WSCTe")].arrays, 49);
    EXPECT_EQ(perModule[QStringLiteral("WSCTe")].enumerations, 62);
    EXPECT_EQ(perModule[QStringLiteral("WSMDFe")].types, 47);
    EXPECT_EQ(perModule[QStringLiteral("WSMDFe")].arrays, 17);
    EXPECT_EQ(perModule[QStringLiteral("WSMDFe")].enumerations, 32);
    // The shared figures cover all four modules, WSCargas included, although its own totals are
    // not checked in this test.
    EXPECT_EQ(shared.types, 113);
    EXPECT_EQ(shared.arrays, 50);
    // Fits the enumeration test: 105 - 68 leaves 37 in a single module, and with 27 in all four
    // the rest must be 33 in two and 8 in three. 37 + 66 + 24 + 108 gives the 235 memberships
    // found there.
    EXPECT_EQ(shared.enumerations, 68);
}

// The type registrations of a module on its own: classes (type and element classes), arrays and
// enumerations with the byte stream, item names; as the NFe, CTe and MDFe bindings count them.
TEST(CargoModuleRegistration, EachModuleMakesItsStatedTypeRegistrations)
{
    struct Expected {
        const char* module;
        std::size_t classes, simpleTypes, itemNames;
    };
    // The first two figures follow from the module counts above. Classes are twice the types, as
    // each has a type class and an element class: 2 * 87 = 174 for WSNFe. Simple types are arrays
    // plus enumerations: 30 + 50 = 80. Adding a type to a module changes both tests.
    for (const Expected& e : {Expected{"WSNFe", 174, 80, 32}, Expected{"WSCTe", 238, 111, 53}, Expected{"WSMDFe", 94, 49, 21}}) {
        SCOPED_TRACE(e.module);
        // Each module gets an empty registry, since a type already registered by another module
        // would not be added again and the growth would be too small.
        Registry registry;
        registerModule(registry, QString::fromUtf8(e.module));
        // Item names are stored per class entry, so the total is the sum over the type classes and
        // element classes together.
        std::size_t itemNames = 0;
        for (const ClassEntry* c : registry.types().classes())
            itemNames += c->itemNames.size();
        EXPECT_EQ(registry.types().classes().size(), e.classes);
        EXPECT_EQ(registry.types().simpleTypes().size(), e.simpleTypes);
        EXPECT_EQ(itemNames, e.itemNames);
    }
}

// After all four modules load, each namespace and XML name finds one type, whichever module
// registered it first.
TEST(CargoModuleRegistration, EachNamespaceAndNameGivesOneAnswer)
{
    Registry registry;
    for (const QString& module : kModules)
        registerModule(registry, module);
    std::map<std::pair<QString, QString>, const TypeDescriptor*> classes;
    for (const ClassEntry* c : registry.types().classes()) {
        // emplace keeps the first entry and returns it when the key exists. The type class and the
        // element class share a key, so a repeat is expected here, but it must lead to the same
        // type.
        auto [it, inserted] = classes.emplace(std::pair(c->namespaceUri, c->xmlName), c->type);
        EXPECT_EQ(it->second, c->type) << c->xmlName.toStdString() << " in " << c->namespaceUri.toStdString();
        EXPECT_EQ(registry.types().findClass(c->namespaceUri, c->xmlName)->type, c->type);
    }
    std::map<std::pair<QString, QString>, const SimpleTypeEntry*> simple;
    for (const SimpleTypeEntry* s : registry.types().simpleTypes()) {
        // Simple types have no second class under the same name, so here a repeated key is a
        // failure.
        EXPECT_TRUE(simple.emplace(std::pair(s->namespaceUri, s->xmlName), s).second) << s->xmlName.toStdString();
        // Compares the entry itself and not just its type: the lookup by name must return the very
        // entry in the list.
        EXPECT_EQ(registry.types().findSimpleType(s->namespaceUri, s->xmlName), s);
    }
    const BindingCatalog& catalog = cargoCatalog();
    // Two class entries per type fall together under one key, so the number of keys equals the
    // number of declared types. A smaller number would mean that two types collide.
    EXPECT_EQ(classes.size(), catalog.types.size());
    EXPECT_EQ(simple.size(), catalog.arrays.size() + catalog.enumerations.size() + catalog.streams.size());
    // Types of one name in two namespaces stay two types.
    const NamespaceSettings& s = registry.settings();
    const auto* cteWs = registry.types().findClass(s.resolve(NamespaceRef::dataContract(QStringLiteral("Dominio.ObjetosDeValor.WebService.CTe"))), u"CTe");
    const auto* cteEmb = registry.types().findClass(s.resolve(NamespaceRef::dataContract(QStringLiteral("Dominio.ObjetosDeValor.Embarcador.CTe"))), u"CTe");
    // Both lookups must succeed before the types are compared, since the pointers are dereferenced
    // next.
    ASSERT_TRUE(cteWs && cteEmb);
    EXPECT_NE(cteWs->type, cteEmb->type);
}

TEST(CargoModuleRegistration, RunsOncePerRegistryAndFirstRegistrationWins)
{
    Registry registry;
    services::registerWSCargas(registry);
    // The sizes after the first run are the baseline for the repeated run and for the three
    // modules that follow.
    const std::size_t classes = registry.types().classes().size();
    const std::size_t simple = registry.types().simpleTypes().size();
    services::registerWSCargas(registry); // second run within one load: nothing
    EXPECT_EQ(registry.types().classes().size(), classes);
    services::registerWSNFe(registry); // shares its types with Cargas: repeats are ignored
    services::registerWSCTe(registry);
    services::registerWSMDFe(registry);
    // Counts the simple types that the later modules can add, by reading the catalog. For
    // enumerations that is 105 - 91 = 14, given the module counts checked above.
    std::size_t notInCargas = 0;
    for (const auto& e : cargoCatalog().enumerations)
        notInCargas += !carries(e.modules, QStringLiteral("WSCargas"));
    for (const auto& e : cargoCatalog().arrays)
        notInCargas += !carries(e.modules, QStringLiteral("WSCargas"));
    // All streams are added without a module check, so the expected total holds while WSCargas
    // carries none of them.
    notInCargas += cargoCatalog().streams.size();
    // An exact sum shows both sides: a shared type registered again would make it too large, and a
    // type lost because its module came later would make it too small.
    EXPECT_EQ(registry.types().simpleTypes().size(), simple + notInCargas);
    // Each finalization undoes one of the two registration calls above. After just one of them the
    // module would still count as loaded.
    services::finalizeWSCargas(registry);
    services::finalizeWSCargas(registry);
    // Two finalizations after two runs bring the counter back to zero: the next load registers again.
    EXPECT_TRUE(registry.enterModuleRegistration(QStringLiteral("WSCargas")));
}

TEST(CargoModuleRegistration, SameXmlNameInTwoNamespacesGivesTwoTypes)
{
    Registry registry;
    services::registerWSCargas(registry);
    const NamespaceSettings& s = registry.settings();
    const auto* financeiro = registry.types().findClass(
        s.resolve(NamespaceRef::dataContract(QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Financeiro"))), u"CentroResultado");
    const auto* contabil = registry.types().findClass(
        s.resolve(NamespaceRef::dataContract(QStringLiteral("Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil"))), u"CentroResultado");
    // Guards the dereferences below, since a lookup that finds nothing gives a null pointer.
    ASSERT_TRUE(financeiro && contabil);
    EXPECT_NE(financeiro->type, contabil->type);
    // Different elements confirm that the lookups did not return one type twice: one type has a
    // text Descricao, the other a decimal Valor.
    EXPECT_EQ(financeiro->type->element(u"Descricao")->kind, ElementKind::String);
    EXPECT_EQ(contabil->type->element(u"Valor")->kind, ElementKind::Decimal);

    // UnidadeDeMedida.UnidadeMedida is the enumeration of Dominio.Enumeradores.
    const auto& unidade = cargo::Dominio_ObjetosDeValor_Embarcador_Carga::UnidadeDeMedida::staticDescriptor();
    const ElementDescriptor* e = unidade.element(u"UnidadeMedida");
    // Fatal, because enumType() below applies to an enumeration element and no other kind.
    ASSERT_EQ(e->kind, ElementKind::Enumeration);
    EXPECT_EQ(e->enumType().ns.path, u"Dominio.Enumeradores");
}

} // namespace
