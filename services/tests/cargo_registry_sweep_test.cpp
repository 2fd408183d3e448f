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
using services::cargoCatalog;

const QStringList kModules = {QStringLiteral("WSCargas"), QStringLiteral("WSNFe"), QStringLiteral("WSCTe"), QStringLiteral("WSMDFe")};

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

bool carries(const std::vector<QString>& modules, const QString& module)
{
    return std::find(modules.begin(), modules.end(), module) != modules.end();
}

// Value elements that the service declares nullable.
const std::set<QString> kNullableValueElements = {
    QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Carga.DivisaoCapacidadeModeloVeicular/Coluna"),
    QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Carga.DivisaoCapacidadeModeloVeicular/Piso"),
    QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Pessoas.Empresa/Ativo"),
    QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Pessoas.Pessoa/ExigeAgendamento"),
    QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Pessoas.Pessoa/GerarCIOT"),
    QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Pessoas.Pessoa/IndicadorIE"),
    QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Pessoas.Pessoa/NaoEObrigatorioInformarNfeNaColeta"),
    QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Pessoas.Pessoa/NaoExigePreenchimentoDeChecklistEntrega"),
    QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Pessoas.Pessoa/TipoFavorecidoCIOT"),
    QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Pessoas.Pessoa/TipoPagamentoCIOT"),
    QStringLiteral("Dominio.ObjetosDeValor.Empresa/OptanteSimplesNacional"),
};

TEST(CargoCatalogSweep, ElementsStandInOrdinalOrderWithTheBindingFlags)
{
    for (const auto& entry : cargoCatalog().types) {
        const TypeDescriptor& type = *entry.descriptor;
        SCOPED_TRACE(type.internalName.toStdString());
        for (std::size_t i = 1; i < type.elements.size(); ++i)
            EXPECT_LT(QString::compare(type.elements[i - 1].name, type.elements[i].name, Qt::CaseSensitive), 0)
                << type.elements[i].name.toStdString();
        for (const ElementDescriptor& e : type.elements) {
            SCOPED_TRACE(e.name.toStdString());
            EXPECT_TRUE(e.isOptional());
            EXPECT_TRUE(e.access.isSpecified && e.access.specified);
            const bool referenceLike = e.kind == ElementKind::String || e.kind == ElementKind::Message
                || e.kind == ElementKind::Array || e.kind == ElementKind::AnyType;
            const bool nullable = kNullableValueElements.count(type.internalName + u'/' + e.name) > 0;
            EXPECT_EQ(e.isNillable(), referenceLike || nullable);
            EXPECT_EQ(e.flags & ~(flag::Optional | flag::Nillable), 0u);
        }
    }
}

TEST(CargoCatalogSweep, EveryArrayElementCarriesItsItemTypesXmlName)
{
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
            const ArrayDescriptor& array = e.arrayType();
            EXPECT_EQ(e.itemName, array.itemXmlName) << e.name.toStdString();
            EXPECT_EQ(cls->itemNames.value(e.name), array.itemXmlName) << e.name.toStdString();
            EXPECT_EQ(array.xmlName, QStringLiteral("ArrayOf") + array.itemXmlName);
        }
    }
    EXPECT_GE(arrayElements, 5);
}

// Per module: every type the module carries is registered under its namespace and XML name, and
// every type its elements refer to is carried by the same module.
TEST(CargoCatalogSweep, EachModuleResolvesEveryReferenceOfItsOwnTypes)
{
    for (const QString& module : kModules) {
        SCOPED_TRACE(module.toStdString());
        Registry registry;
        registerModule(registry, module);
        const RemotableTypeRegistry& types = registry.types();
        for (const auto& entry : cargoCatalog().types) {
            if (!carries(entry.modules, module)) {
                EXPECT_EQ(types.classOf(*entry.descriptor), nullptr);
                continue;
            }
            const TypeDescriptor& type = *entry.descriptor;
            const ClassEntry* cls = types.classOf(type);
            ASSERT_NE(cls, nullptr) << type.internalName.toStdString();
            EXPECT_EQ(cls->xmlName, type.xmlName);
            EXPECT_EQ(cls->namespaceUri, registry.settings().resolve(type.ns));
            EXPECT_FALSE(cls->elementClass);
            // The lookup finds the type itself, registered before its element class.
            EXPECT_EQ(types.findClass(cls->namespaceUri, cls->xmlName), cls);
            const ClassEntry* element = types.findClass(cls->namespaceUri, cls->xmlName);
            EXPECT_EQ(element->type, &type);
            for (const ElementDescriptor& e : type.elements) {
                SCOPED_TRACE(type.internalName.toStdString() + "/" + e.name.toStdString());
                if (e.kind == ElementKind::Message)
                    EXPECT_NE(types.classOf(e.messageType()), nullptr);
                if (e.kind == ElementKind::Enumeration)
                    EXPECT_NE(types.enumerationOf(e.enumType()), nullptr);
                if (e.kind == ElementKind::Array) {
                    EXPECT_NE(types.arrayOf(e.arrayType()), nullptr);
                    if (e.arrayType().itemKind == ItemKind::Message)
                        EXPECT_NE(types.classOf(e.arrayType().itemType()), nullptr);
                }
            }
        }
        for (const auto& entry : cargoCatalog().arrays) {
            if (!carries(entry.modules, module))
                continue;
            const SimpleTypeEntry* array = types.arrayOf(*entry.descriptor);
            ASSERT_NE(array, nullptr);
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
    const std::map<QString, int> expected = {
#include "enum_counts.inc"
    };
    ASSERT_EQ(expected.size(), 105u);
    const auto& enums = cargoCatalog().enumerations;
    ASSERT_EQ(enums.size(), 105u);
    std::map<QString, int> perNamespace;
    std::map<QString, int> perModule;
    int inAllFour = 0;
    for (const auto& entry : enums) {
        const EnumDescriptor& e = *entry.descriptor;
        ASSERT_TRUE(expected.count(e.xmlName)) << e.xmlName.toStdString();
        EXPECT_EQ(int(e.values.size()), expected.at(e.xmlName)) << e.xmlName.toStdString();
        EXPECT_EQ(std::set<QString>(e.values.begin(), e.values.end()).size(), e.values.size());
        ++perNamespace[e.ns.path];
        for (const QString& m : entry.modules)
            ++perModule[m];
        inAllFour += entry.modules.size() == 4;
    }
    EXPECT_EQ(perNamespace[QStringLiteral("Dominio.Enumeradores")], 24);
    EXPECT_EQ(perNamespace[QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Enumeradores")], 80);
    EXPECT_EQ(perNamespace[QStringLiteral("Dominio.ObjetosDeValor.Enumerador")], 1);
    EXPECT_EQ(perModule[QStringLiteral("WSCargas")], 91);
    EXPECT_EQ(perModule[QStringLiteral("WSNFe")], 50);
    EXPECT_EQ(perModule[QStringLiteral("WSCTe")], 62);
    EXPECT_EQ(perModule[QStringLiteral("WSMDFe")], 32);
    EXPECT_EQ(inAllFour, 27);
}

TEST(CargoCatalogSweep, EnumerationValuesKeepTheirExactSpelling)
{
    using namespace cargo::Dominio_ObjetosDeValor_Embarcador_Enumeradores;
    const EnumDescriptor& integracao = descriptorOf(TipoIntegracao{});
    EXPECT_EQ(integracao.values.front(), u"NaoInformada");
    EXPECT_EQ(integracao.values.at(116), u"Deca");
    const EnumDescriptor& conta = descriptorOf(TipoContaBanco{});
    EXPECT_EQ(conta.ordinalOf(QString::fromUtf8("Poupan\xc3\xa7" "a")), 2);
    EXPECT_EQ(conta.ordinalOf(u"Poupanca"), -1);
    const EnumDescriptor& rateio = descriptorOf(ParametroRateioFormula{});
    EXPECT_EQ(rateio.ordinalOf(u"todos"), 0);
    EXPECT_EQ(rateio.ordinalOf(u"Todos"), -1);
    EXPECT_EQ(descriptorOf(TipoComponenteFrete{}).ordinalOf(u"TODOS"), 0);
    EXPECT_EQ(descriptorOf(cargo::Dominio_ObjetosDeValor_Enumerador::OrgaoEmissorRG{}).ns.path, u"Dominio.ObjetosDeValor.Enumerador");
}

TEST(CargoCatalogSweep, VehicleModelsAndOperationTypesHave27ElementsOf14OptionalAnd13Nillable)
{
    int optionalOnly = 0, nillable = 0;
    for (const auto& entry : cargoCatalog().types) {
        if (entry.descriptor->ns.path != u"Dominio.ObjetosDeValor.Embarcador.Carga")
            continue;
        for (const ElementDescriptor& e : entry.descriptor->elements)
            (e.isNillable() ? nillable : optionalOnly) += 1;
    }
    EXPECT_EQ(optionalOnly, 14);
    EXPECT_EQ(nillable, 13);
}

TEST(CargoModuleRegistration, RunsOncePerRegistryAndFirstRegistrationWins)
{
    Registry registry;
    services::registerWSCargas(registry);
    const std::size_t classes = registry.types().classes().size();
    const std::size_t simple = registry.types().simpleTypes().size();
    services::registerWSCargas(registry); // second run within one load: nothing
    EXPECT_EQ(registry.types().classes().size(), classes);
    services::registerWSNFe(registry); // shares its types with Cargas: repeats are ignored
    services::registerWSCTe(registry);
    services::registerWSMDFe(registry);
    EXPECT_EQ(registry.types().simpleTypes().size(), simple + 14); // the enumerations Cargas does not carry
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
    ASSERT_TRUE(financeiro && contabil);
    EXPECT_NE(financeiro->type, contabil->type);
    EXPECT_EQ(financeiro->type->element(u"Descricao")->kind, ElementKind::String);
    EXPECT_EQ(contabil->type->element(u"Valor")->kind, ElementKind::Decimal);

    // UnidadeDeMedida.UnidadeMedida is the enumeration of Dominio.Enumeradores.
    const auto& unidade = cargo::Dominio_ObjetosDeValor_Embarcador_Carga::UnidadeDeMedida::staticDescriptor();
    const ElementDescriptor* e = unidade.element(u"UnidadeMedida");
    ASSERT_EQ(e->kind, ElementKind::Enumeration);
    EXPECT_EQ(e->enumType().ns.path, u"Dominio.Enumeradores");
}

} // namespace
