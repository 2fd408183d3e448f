// The shipment service's module: what it declares and registers, the cargo integration request,
// the booking family, and its own records and wrappers on the wire.
#include "generic_filler.h"

#include "cargo_types.h"
#include "services/cargo_registration.h"

#include "platform/soap/registry.h"
#include "platform/soap/xml_reader.h"
#include "platform/soap/xml_writer.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using namespace platform::soap;
using services::cargoCatalog;

namespace Dud = cargo::DUD_WebService;
namespace CargaWs = cargo::Dominio_ObjetosDeValor_WebService_Carga;
namespace Encaixe = cargo::Dominio_ObjetosDeValor_WebService_Carregamento_EncaixeRetira;
namespace Carga = cargo::Dominio_ObjetosDeValor_Embarcador_Carga;

// Catalogue entries list the modules they belong to by name. This is the name the tests filter on,
// as the default argument of carries().
const QString kModule = QStringLiteral("WSCargas");
// Descriptors keep only the part of a namespace that follows this prefix, so lookups in the
// registry and expected documents have to prepend it.
const QString kDc = QStringLiteral("http://schemas.datacontract.org/2004/07/");
const QString kArrays = QStringLiteral("http://schemas.microsoft.com/2003/10/Serialization/Arrays");

// An entry can be listed by several modules, so belonging to this one is a search through the list
// and not a comparison with a single owner.
bool carries(const std::vector<QString>& modules, const QString& module = kModule)
{
    return std::find(modules.begin(), modules.end(), module) != modules.end();
}

// The serialization arrays namespace is recognised by its role and not by its path, so it gets a
// readable key of its own, which must match the first row of the expected table.
QString nsKey(const NamespaceRef& ns)
{
    return ns.role == NamespaceRole::SerializationArrays ? QStringLiteral("serialization arrays") : ns.path;
}

// Walks the three catalogue lists once each and tallies them in two ways: over the whole module
// and per namespace. A type that moves between namespaces leaves the totals alone but still fails
// its two rows.
TEST(CargasModule, DeclaresItsStatedTotals)
{
    struct Count {
        int types = 0, arrays = 0, enumerations = 0;
        // The defaulted comparison lets EXPECT_EQ check the three numbers of a Count in one go.
        bool operator==(const Count&) const = default;
    };
    std::map<QString, Count> perNamespace;
    // "all" counts each entry the module lists; "only" counts those no other module lists. Since
    // carries() has already passed, a module list of size one can only hold this module.
    Count all, only;
    int elements = 0, onlyElements = 0, itemNames = 0;
    for (const auto& e : cargoCatalog().types) {
        if (!carries(e.modules))
            continue;
        // operator[] creates a zeroed Count the first time a namespace turns up, so no setup is
        // needed per namespace.
        ++perNamespace[nsKey(e.descriptor->ns)].types;
        ++all.types;
        elements += int(e.descriptor->elements.size());
        // The comparison adds 0 or 1. Each element of kind Array is counted because registration
        // keeps an item name for it; the next test expects the same 117 from the registry.
        for (const ElementDescriptor& el : e.descriptor->elements)
            itemNames += el.kind == ElementKind::Array;
        if (e.modules.size() == 1) {
            ++only.types;
            onlyElements += int(e.descriptor->elements.size());
        }
    }
    for (const auto& e : cargoCatalog().arrays) {
        if (!carries(e.modules))
            continue;
        ++perNamespace[nsKey(e.descriptor->ns)].arrays;
        ++all.arrays;
        only.arrays += e.modules.size() == 1;
    }
    for (const auto& e : cargoCatalog().enumerations) {
        if (!carries(e.modules))
            continue;
        ++perNamespace[nsKey(e.descriptor->ns)].enumerations;
        ++all.enumerations;
        only.enumerations += e.modules.size() == 1;
    }
    // The order is types, arrays, enumerations. Together with the next line it fixes what is
    // shared: 234 - 122 = 112 types, 89 - 40 = 49 arrays and 91 - 25 = 66 enumerations are also
    // listed by another module.
    EXPECT_EQ(all, (Count{234, 89, 91}));
    EXPECT_EQ(only, (Count{122, 40, 25}));
    // Elements of shared types are included here, so 2203 - 937 = 1266 elements sit in types that
    // another module lists too.
    EXPECT_EQ(elements, 2203);
    EXPECT_EQ(onlyElements, 937);
    EXPECT_EQ(itemNames, 117);

    // Each row gives types, arrays, enumerations. The columns add up to the totals above, 234, 89
    // and 91 (the last as 20 + 70 + 1), so a change to a row has to go with a change to those
    // totals.
    const std::map<QString, Count> expected = {
        {QStringLiteral("serialization arrays"), {0, 3, 0}},
        {QStringLiteral("Dominio.Enumeradores"), {0, 0, 20}},
        {QStringLiteral("Dominio.ObjetosDeValor"), {5, 1, 0}},
        {QStringLiteral("Dominio.ObjetosDeValor.CTe"), {1, 1, 0}},
        {QStringLiteral("Dominio.ObjetosDeValor.Embarcador.CTe"), {30, 17, 0}},
        {QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Carga"), {33, 16, 0}},
        {QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Carga.MontagemCarga"), {1, 1, 0}},
        {QStringLiteral("Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil"), {2, 1, 0}},
        {QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Documentos"), {2, 2, 0}},
        {QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), {0, 1, 70}},
        {QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Filial"), {1, 0, 0}},
        {QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Financeiro"), {3, 0, 0}},
        {QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Frete"), {4, 1, 0}},
        {QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Frota"), {8, 2, 0}},
        {QStringLiteral("Dominio.ObjetosDeValor.Embarcador.ICMS"), {1, 0, 0}},
        {QStringLiteral("Dominio.ObjetosDeValor.Embarcador.ISS"), {1, 0, 0}},
        {QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Localidade"), {4, 0, 0}},
        {QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Logistica"), {2, 1, 0}},
        {QStringLiteral("Dominio.ObjetosDeValor.Embarcador.NFe"), {5, 3, 0}},
        {QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Pedido"), {12, 5, 0}},
        {QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Pessoas"), {6, 1, 0}},
        {QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Produtos"), {1, 0, 0}},
        {QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Usuarios"), {1, 0, 0}},
        {QStringLiteral("Dominio.ObjetosDeValor.Enumerador"), {0, 0, 1}},
        {QStringLiteral("Dominio.ObjetosDeValor.WebService"), {5, 0, 0}},
        {QStringLiteral("Dominio.ObjetosDeValor.WebService.CTe"), {4, 4, 0}},
        {QStringLiteral("Dominio.ObjetosDeValor.WebService.Carga"), {40, 12, 0}},
        {QStringLiteral("Dominio.ObjetosDeValor.WebService.Carga.Agrupamento"), {3, 2, 0}},
        {QStringLiteral("Dominio.ObjetosDeValor.WebService.Carga.Resumo"), {3, 2, 0}},
        {QStringLiteral("Dominio.ObjetosDeValor.WebService.CargaCancelamento"), {5, 3, 0}},
        {QStringLiteral("Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira"), {3, 2, 0}},
        {QStringLiteral("Dominio.ObjetosDeValor.WebService.GestaoPatio"), {1, 1, 0}},
        {QStringLiteral("Dominio.ObjetosDeValor.WebService.Pedido"), {4, 3, 0}},
        {QStringLiteral("Dominio.ObjetosDeValor.WebService.Rest"), {3, 2, 0}},
        {QStringLiteral("Dominio.ObjetosDeValor.WebService.Rest.Unilever"), {2, 2, 0}},
        {QStringLiteral("DUD.WebService"), {38, 0, 0}},
    };
    // A map silently drops a repeated key, so this catches a namespace entered twice in the table.
    ASSERT_EQ(expected.size(), 36u);
    // Catches a namespace that the catalogue has and the table lacks. It has to run before the
    // loop, because perNamespace[ns] inserts whatever key it does not find and would change the
    // size.
    EXPECT_EQ(perNamespace.size(), 36u);
    for (const auto& [ns, count] : expected) {
        SCOPED_TRACE(ns.toStdString());
        // A namespace missing from the catalogue yields a zero Count here and shows up as a
        // mismatch under its own trace.
        EXPECT_EQ(perNamespace[ns], count);
    }
}

// Starts from an empty registry and registers just this module, so the sizes below are the
// module's own contribution. They must agree with the catalogue totals of the test before.
TEST(CargasModule, RegistersItsTypesOnceWithTheirItemNames)
{
    Registry registry;
    services::registerWSCargas(registry);
    std::size_t itemNames = 0;
    for (const ClassEntry* c : registry.types().classes())
        itemNames += c->itemNames.size();
    // 234 message types and 234 element classes; 89 arrays and 91 enumerations; 117 item names.
    EXPECT_EQ(registry.types().classes().size(), 468u);
    // 89 arrays + 91 enumerations = 180: both are registered as simple types, not as classes.
    EXPECT_EQ(registry.types().simpleTypes().size(), 180u);
    EXPECT_EQ(itemNames, 117u);
    // 468 + 180 + 117 = 765 registrations in all.
    EXPECT_EQ(registry.types().classes().size() + registry.types().simpleTypes().size() + itemNames, 765u);

    // Pedido resolves to a different type in each of its four namespaces.
    std::set<const TypeDescriptor*> pedidos;
    // The set holds descriptor addresses, so two namespaces that resolved to the same type would
    // collapse into one entry and leave fewer than four.
    for (const char* ns : {"Dominio.ObjetosDeValor.WebService.Carga", "Dominio.ObjetosDeValor.WebService.Carga.Resumo",
                           "Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira", "Dominio.ObjetosDeValor.WebService.Rest.Unilever"}) {
        const ClassEntry* c = registry.types().findClass(kDc + QString::fromUtf8(ns), u"Pedido");
        // Has to be an ASSERT, since the entry is dereferenced on the next line.
        ASSERT_TRUE(c) << ns;
        pedidos.insert(c->type);
    }
    EXPECT_EQ(pedidos.size(), 4u);
    // Cidades of Cliente holds anyType items of the serialization arrays namespace.
    const ClassEntry* cliente = registry.types().findClass(kDc + QStringLiteral("Dominio.ObjetosDeValor"), u"Cliente");
    ASSERT_TRUE(cliente);
    EXPECT_EQ(cliente->itemNames.value(QStringLiteral("Cidades")), u"anyType");
}

// The booking family: no optional element, int and dateTime required, text and records nillable;
// the elements keep the service's order and are always written.
TEST(CargasModule, TheBookingFamilyHasNoOptionalElement)
{
    // The two numbers of a row add up to the element count of the type: BookingPortageFreight has
    // 12 + 6 = 18 elements.
    const std::map<QString, std::pair<int, int>> family = { // required, nillable
        {QStringLiteral("Booking"), {2, 6}}, {QStringLiteral("BookingContainer"), {0, 1}},
        {QStringLiteral("BookingContainerDetails"), {3, 3}}, {QStringLiteral("BookingPortage"), {0, 3}},
        {QStringLiteral("BookingPortageCargoDetails"), {1, 0}}, {QStringLiteral("BookingPortageFreight"), {12, 6}},
        {QStringLiteral("BookingPortageRoutingInformation"), {4, 3}}, {QStringLiteral("BookingStatus"), {1, 2}},
        {QStringLiteral("BookingStatusAir"), {1, 3}}, {QStringLiteral("BookingStatusMaritme"), {1, 4}}};
    // The loop skips whatever does not match, so a renamed or dropped type would go unnoticed
    // without this counter; it must reach the ten rows of the table.
    int seen = 0;
    for (const auto& e : cargoCatalog().types) {
        const TypeDescriptor& t = *e.descriptor;
        // Both namespace and name are compared, because a type name alone is not unique in this
        // catalogue; Pedido, for one, occurs in four namespaces.
        if (t.ns.path != u"Dominio.ObjetosDeValor.WebService.Carga" || !family.count(t.xmlName))
            continue;
        SCOPED_TRACE(t.xmlName.toStdString());
        ++seen;
        int required = 0, nillable = 0;
        for (const ElementDescriptor& el : t.elements) {
            EXPECT_FALSE(el.isOptional()) << el.name.toStdString();
            // An element that is always written has no use for a "was it assigned" flag, so its
            // accessor table must leave that entry empty.
            EXPECT_FALSE(el.access.isSpecified) << el.name.toStdString();
            const bool value = el.kind == ElementKind::Int || el.kind == ElementKind::DateTime;
            // The flags are compared for equality, not tested for one bit, so an extra flag fails
            // as well. A kind other than int or dateTime has to be nillable and nothing else.
            EXPECT_EQ(el.flags, value ? 0u : flag::Nillable) << el.name.toStdString();
            (value ? required : nillable) += 1;
        }
        EXPECT_EQ(std::pair(required, nillable), family.at(t.xmlName));
    }
    EXPECT_EQ(seen, 10);
    // Its result record follows the general rule.
    for (const ElementDescriptor& el : CargaWs::RetornoBooking::staticDescriptor().elements)
        EXPECT_TRUE(el.isOptional()) << el.name.toStdString();
    // The one element order outside the family that the service declares out of ordinal order.
    const auto& cancelamento = CargaWs::CargaCancelamento::staticDescriptor().elements;
    // Guards the two index accesses below.
    ASSERT_EQ(cancelamento.size(), 6u);
    // By ordinal order "UsuarioD..." would come before "UsuarioE...", since D sorts before E. The
    // declared order is the reverse and must be kept, because the writer follows the table.
    EXPECT_EQ(cancelamento[4].name, u"UsuarioERP");
    EXPECT_EQ(cancelamento[5].name, u"UsuarioDozevivivodad");
}

// One pass over the descriptor gathers the tallies; the expectations after it pin them. A changed
// element normally moves two of these numbers, its kind and its nillable count, and both need
// updating.
TEST(CargaIntegracao, ElementsByKindAndFlagsHoldTheStatedCounts)
{
    const TypeDescriptor& t = CargaWs::CargaIntegracao::staticDescriptor();
    // The kinds checked below account for the whole: 106 + 29 + 21 + 1 + 24 + 0 + 16 + 61 + 11 =
    // 269.
    ASSERT_EQ(t.elements.size(), 269u);
    std::map<ElementKind, int> byKind;
    int nillable = 0, optionalOnlyEnums = 0, messageArrays = 0, stringArrays = 0, enumArrays = 0;
    std::set<QString> enumerations;
    std::set<const TypeDescriptor*> messageTypes;
    for (const ElementDescriptor& e : t.elements) {
        SCOPED_TRACE(e.name.toStdString());
        EXPECT_TRUE(e.isOptional());
        ++byKind[e.kind];
        nillable += e.isNillable();
        if (e.kind == ElementKind::Enumeration) {
            // Collected by name to see whether an enumeration is used twice. Sixteen elements and
            // sixteen names mean that none is.
            enumerations.insert(e.enumType().internalName);
            optionalOnlyEnums += !e.isNillable();
        }
        if (e.kind == ElementKind::Message)
            messageTypes.insert(&e.messageType());
        if (e.kind == ElementKind::Boolean) {
            // Checks both directions at once: ExecaoCab must be nillable, and the other 28
            // booleans must not be.
            EXPECT_EQ(e.isNillable(), e.name == u"ExecaoCab");
        }
        if (e.kind == ElementKind::Array) {
            const ItemKind item = e.arrayType().itemKind;
            messageArrays += item == ItemKind::Message;
            stringArrays += item == ItemKind::String;
            enumArrays += item == ItemKind::Enumeration;
        }
    }
    EXPECT_EQ(nillable, 190);
    // Follows from 269 - 190 = 79, the elements that may be left out but may not be nil.
    EXPECT_EQ(int(t.elements.size()) - nillable, 79);
    EXPECT_EQ(byKind[ElementKind::String], 106);
    EXPECT_EQ(byKind[ElementKind::Boolean], 29);
    EXPECT_EQ(byKind[ElementKind::Int], 21);
    EXPECT_EQ(byKind[ElementKind::Long], 1);
    EXPECT_EQ(t.element(u"ProtocoloCotacao")->kind, ElementKind::Long);
    EXPECT_EQ(byKind[ElementKind::Decimal], 24);
    // No element is a dateTime, so dates such as DataColeta are carried in another kind and get no
    // dateTime handling from the binding.
    EXPECT_EQ(byKind[ElementKind::DateTime], 0);
    EXPECT_EQ(byKind[ElementKind::Enumeration], 16);
    EXPECT_EQ(enumerations.size(), 16u);
    EXPECT_EQ(optionalOnlyEnums, 5);
    // With the count of five above, these names pin the exact set: a sixth enumeration without nil
    // breaks the count, a swapped one breaks this loop.
    for (const char* name : {"IndicativoColetaEntrega", "SituacaoCarga", "TipoPagamento", "TipoRateioProdutos", "TipoTomador"})
        EXPECT_FALSE(t.element(QString::fromUtf8(name))->isNillable()) << name;
    EXPECT_EQ(byKind[ElementKind::Message], 61);
    // The 61 message elements share 37 types. Types are compared by descriptor address, so parties
    // that use the same record count once.
    EXPECT_EQ(messageTypes.size(), 37u);
    EXPECT_EQ(byKind[ElementKind::Array], 11);
    // 7 + 3 + 1 = 11, which is the number of arrays, so no array of the request has an item kind
    // other than message, string or enumeration.
    EXPECT_EQ(messageArrays, 7);
    EXPECT_EQ(stringArrays, 3);
    EXPECT_EQ(enumArrays, 1);
    EXPECT_EQ(byKind[ElementKind::Message] + byKind[ElementKind::Decimal], 85); // the objects it owns
    // Capital letters sort first.
    EXPECT_LT(t.element(u"CTes") - t.elements.data(), t.element(u"CanalEntrega") - t.elements.data());
    // element() points into the elements vector, so subtracting data() gives the position. The
    // comparison is by character code: "IM" comes before "Id" although a dictionary would have it
    // the other way round.
    EXPECT_LT(t.element(u"IMOUnidade") - t.elements.data(), t.element(u"IdAutorizacao") - t.elements.data());
}

// The elements by topic: every element of the request once.
TEST(CargaIntegracao, EveryElementBelongsToOneTopic)
{
    // The count is stated apart from the list, so a name lost or added by accident in a long row
    // fails under the topic's own trace.
    struct Topic {
        const char* name;
        int count;
        std::vector<const char*> elements;
    };
    // The stated counts add up to the request: 39 + 31 + 19 + 25 + 39 + 38 + 23 + 9 + 40 + 6 =
    // 269. A new element of the request needs an entry in exactly one topic and a higher count
    // there.
    const std::vector<Topic> topics = {
        {"Identification of the cargo and its order", 39, {"NumeroCarga", "NumeroPreCarga", "CargaDePreCarga", "ProtocoloCarga", "ProtocoloPedido", "ProtocoloCotacao", "NumeroPedidoEmbarcador", "NumeroPedidoCliente", "CodigoPedidoCliente", "NumeroControlePedido", "NumeroPedidoDevolucao", "NumeroPedidoICT", "NumeroPedidoProvisorio", "NumeroPedidoTrocaNota", "NumeroOrdem", "Ordem", "NumeroOrdemServico", "CodigoOrdemServico", "NumeroOSMae", "CodigoAgrupamento", "CodigoAgrupamentoCarregamento", "IdentificacaoAdicional", "ParametroIdentificacaoCliente", "IDLoteTrizy", "IDPropostaTrizy", "IdAutorizacao", "NumeroAutorizacaoColetaEntrega", "NumeroRastreioCorreios", "NumeroPager", "ImpressoraNumero", "Onda", "Resumo", "Adicional1", "Adicional2", "Adicional3", "Adicional4", "Adicional5", "Adicional6", "Adicional7"}},
        {"Parties and people", 31, {"Remetente", "Destinatario", "Expedidor", "Recebedor", "Tomador", "TipoTomador", "UtilizarTipoTomadorInformado", "Embarcador", "ClienteAdicional", "ClientePropostaComercial", "PontoPartida", "ProvedorOS", "TransportadoraEmitente", "EmpresaResponsavel", "Filial", "FilialVenda", "CanalEntrega", "CanalVenda", "CentroCusto", "Despachante", "FuncionarioGerente", "FuncionarioSupervisor", "FuncionarioVendedor", "Vendedor", "OperadorCargaCPF", "OperadorCargaEmail", "OperadorCargaNome", "UsuarioCriacaoRemessa", "CNPJsDestinatariosNaoAutorizados", "Motoristas", "NecessarioAjudante"}},
        {"Places and route", 19, {"Origem", "Destino", "UsarOutroEnderecoOrigem", "UsarOutroEnderecoDestino", "RegiaoDestino", "Fronteira", "Deposito", "Doca", "Distancia", "KMAsfaltoAteDestino", "KMChaoAteDestino", "ClusterRota", "CodigoIntegracaoRota", "DescricaoRota", "RotaEmbarcador", "FreteRota", "DiasItinerario", "ZonaTransporte", "PossuiPendenciaRoteirizacao"}},
        {"Vehicle, trip, operation and handling", 25, {"ModeloVeicular", "Veiculo", "VeiculoDaNota", "TipoOperacao", "TipoCargaEmbarcador", "TipoServico", "TipoServicoCarga", "TipoPedido", "SituacaoCarga", "StatusPedidoEmbarcador", "Viagem", "ViagemLongoCurso", "ViagemJaFoiFinalizada", "ViaTransporte", "Transbordo", "Distribuicoes", "BlocosCarregamento", "FecharCargaAutomaticamente", "NaoAtualizarDadosDoPedido", "NaoGlobalizarPedido", "PermiteQuebraPedidoMultiplosCarregamentos", "PedidoDeDevolucao", "PedidoDeSVMTerceiro", "PedidoPallet", "PedidoTrocaNota"}},
        {"Dates, times and scheduling", 39, {"DataAgendamento", "DataAnulacaoCarga", "DataCancelamentoCarga", "DataColeta", "DataCriacaoCarga", "DataCriacaoRemessa", "DataCriacaoVenda", "DataEstufagem", "DataFinalAcerto", "DataFinalCarregamento", "DataInclusaoBooking", "DataInclusaoPCP", "DataInicialAcerto", "DataInicioCarregamento", "DataInicioViagem", "DataPrevisaoChegadaDestinatario", "DataPrevisaoEntrega", "DataPrevisaoInicioViagem", "DataSeparacaoMercadoria", "DataTerminoCarregamento", "DataUltimaLiberacao", "DataValidade", "HoraPrevisaoEntrega", "PrevisaoEntregaTransportador", "DiasUteisPrazoTransportador", "ETA", "ETS", "EntregaAgendada", "SenhaAgendamentoEntrega", "OrdemColeta", "OrdemColetaProgramada", "OrdemEntrega", "HorarioEntrega", "PeriodoEntrega", "DetalheEntrega", "DiasRestricaoEntrega", "RestricaoEntrega", "IndicativoColetaEntrega", "NumeroAcerto"}},
        {"Goods, load and temperature", 38, {"Produtos", "ProdutoPredominante", "ProdutoVolumoso", "Especie", "AcondicionamentoCarga", "CargaPaletizada", "PesoBruto", "PesoLiquido", "PesoTotalPaletes", "CubagemTotal", "QuantidadeVolumes", "NumeroPaletes", "NumeroPaletesFracionado", "NumeroPaletesPagos", "NumeroSemiPaletes", "NumeroSemiPaletesPagos", "NumeroCombis", "NumeroCombisPagas", "NumeroEntregasFinais", "FaixaTemperatura", "Temperatura", "TemperaturaObservacao", "ContemCargaRefrigerada", "CargaRefrigeradaPrecisaEnergia", "ContemCargaPerigosa", "IMOClasse", "IMOSequencia", "IMOUnidade", "Lacres", "NumeroLacre1", "NumeroLacre2", "NumeroLacre3", "GrupoFreteMaterial", "CondicaoExpedicao", "ProcessamentoEspecial", "IndicadorPOF", "TipoProbe", "ExecaoCab"}},
        {"Freight values, payment and taxes", 23, {"ValorFrete", "ValorFreteFilialEmissora", "ValorFreteCalculado", "ValorFreteCobradoCliente", "ValorFreteInformativo", "ValorCustoFrete", "ValorCusteioSVM", "ValorDescarga", "ValorPedagio", "ValorTaxaDocumento", "ValorTaxaFeeder", "ValorTotalPaletes", "ValorTotalPedido", "PercentualADValorem", "FreteNegociado", "PropostaComercial", "TipoPagamento", "TipoRateioProdutos", "TipoCalculoCargaFracionada", "AntecipacaoICMS", "CFOP", "RealizarCobrancaTaxaDocumentacao", "QuantidadeConhecimentosTaxaDocumentacao"}},
        {"Fiscal documents and insurance endorsement", 9, {"NotasFiscais", "CTes", "ChavesCTes", "NumeroCIOT", "Averbacao", "NecessitaAverbacao", "FormaAverbacaoCTE", "TipoDocumentoAverbacao", "TipoSeguro"}},
        {"Maritime transport and containers", 40, {"Container", "ContainerADefinir", "ClienteDonoContainer", "TipoContainerReserva", "QuantidadeTipoContainerReserva", "QuantidadeContainerBooking", "TaraContainer", "ValidarNumeroContainer", "PossuiGenset", "DadosTransporteMaritimo", "NavioViagem", "Navio", "DescricaoCarrierNavioViagem", "Companhia", "PortoOrigem", "PortoDestino", "PortoViagemOrigem", "PortoViagemDestino", "TerminalPortoOrigem", "TerminalPortoDestino", "PortoChegada", "PortoSaida", "MasterBL", "NumeroBL", "NumeroBooking", "CodigoBooking", "Reserva", "PagamentoMaritimo", "TipoPropostaFeeder", "DescricaoTipoPropostaFeeder", "FreeDeten", "DeliveryTerm", "Embarque", "TipoEmbarque", "NumeroCE", "NumeroDIEmbarque", "NumeroEXP", "StatusEXP", "RefEXPTransferencia", "InLand"}},
        {"Notes", 6, {"Observacao", "ObservacaoCTe", "ObservacaoInterna", "ObservacaoLocalEntrega", "ObservacaoProposta", "ObservacaoTransportador"}},
    };
    const TypeDescriptor& t = CargaWs::CargaIntegracao::staticDescriptor();
    std::set<QString> seen;
    for (const Topic& topic : topics) {
        SCOPED_TRACE(topic.name);
        EXPECT_EQ(int(topic.elements.size()), topic.count);
        for (const char* name : topic.elements) {
            // Catches a misspelled name, which would otherwise still fill a place in the set.
            EXPECT_TRUE(t.element(QString::fromUtf8(name))) << name;
            // insert() reports false for a name already there, so an element listed under two
            // topics, or twice in one, fails here.
            EXPECT_TRUE(seen.insert(QString::fromUtf8(name)).second) << name;
        }
    }
    // Each name exists and none repeats, so equal sizes prove that no element was left out.
    EXPECT_EQ(seen.size(), t.elements.size());
}

// Shared ground for the wire tests. GoogleTest builds a new fixture for each test, so each starts
// with its own registry, filled in SetUp before the body runs; readers and writers are made per
// call on top of it.
class CargasWire : public ::testing::Test {
protected:
    void SetUp() override { services::registerWSCargas(registry); }
    std::string write(const Remotable& object) const { return MessageWriter(registry).writeDocument(object).toStdString(); }
    // Builds the exact bytes expected from the writer: n1 bound to the type's namespace, the xsi
    // and xs declarations and a closing newline. The content must already use the n1 prefix. It
    // does not fit an empty object, whose root the writer closes in the start tag.
    static std::string doc(const QString& name, const QString& clrNamespace, const QString& content)
    {
        return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><n1:%1 xmlns:n1=\"%2%3\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
                               " xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">%4</n1:%1>\n")
                    .arg(name, kDc, clrNamespace, content))
            .toStdString();
    }
    // What was written reads back into the same bytes.
    void expectRoundTrip(const Remotable& object) const
    {
        const QByteArray xml = MessageWriter(registry).writeDocument(object);
        // Reads with the object's own descriptor, so the helper works for whichever type is
        // passed. Only bytes are compared: a value that the writer leaves out would not be noticed
        // here, so the callers also check the text itself.
        EXPECT_EQ(MessageWriter(registry).writeDocument(*MessageReader(registry).readDocument(xml, object.descriptor())), xml);
    }
    Registry registry;
};

// Sets two of the 18 freight elements and expects the remaining 16 on the wire too, each in the
// empty form of its kind.
TEST_F(CargasWire, TheBookingFamilyIsAlwaysWrittenInTheServicesOrder)
{
    CargaWs::BookingPortageFreight freight;
    freight.setBookingNumber(4711);
    freight.setBookingDate(std::make_unique<XSDateTime>(u"2024-03-01T10:00:00"));
    // This ends the tag by itself, so the branch that uses it adds no closing tag.
    const QString nilDate = QStringLiteral("xsi:nil=\"true\"/>");
    QString content;
    // The expected text is built from the descriptor's own order, so this loop checks how each
    // element is written. The order itself is pinned by the separate index check after the
    // comparison.
    for (const ElementDescriptor& e : freight.descriptor().elements) {
        // The start tag is left open on purpose; each branch below completes it.
        content += QStringLiteral("<n1:") + e.name;
        // The two assigned elements are matched by name before the branches by kind, which would
        // otherwise expect 0 and nil for them. An unset int goes out as 0, an unset dateTime as
        // nil, and the rest as an empty element, not as nil.
        if (e.name == u"BookingDate")
            content += QStringLiteral(">2024-03-01T10:00:00</n1:BookingDate>");
        else if (e.name == u"BookingNumber")
            content += QStringLiteral(">4711</n1:BookingNumber>");
        else if (e.kind == ElementKind::Int)
            content += QStringLiteral(">0</n1:") + e.name + u'>';
        else if (e.kind == ElementKind::DateTime)
            content += u' ' + nilDate;
        else
            content += QStringLiteral("></n1:") + e.name + u'>';
    }
    EXPECT_EQ(write(freight), doc(QStringLiteral("BookingPortageFreight"), QStringLiteral("Dominio.ObjetosDeValor.WebService.Carga"), content));
    EXPECT_NE(content.indexOf(u"<n1:PortOfLoading></n1:PortOfLoading><n1:PortOfLoadingETS"), -1); // table order, not ordinal

    // A portage with no parts writes each part as nil; a filled one nests them in the same namespace.
    CargaWs::BookingPortage portage;
    EXPECT_EQ(write(portage), doc(QStringLiteral("BookingPortage"), QStringLiteral("Dominio.ObjetosDeValor.WebService.Carga"),
                                  QStringLiteral("<n1:Freight xsi:nil=\"true\"/><n1:RoutingInformation xsi:nil=\"true\"/>"
                                                 "<n1:CargoDetails xsi:nil=\"true\"/>")));
    // The setter takes ownership, so the details must be filled before the move; the local pointer
    // is empty afterwards.
    auto details = std::make_unique<CargaWs::BookingPortageCargoDetails>();
    details->setTotalNumberOfPackages(12);
    portage.setCargoDetails(std::move(details));
    // The nested record belongs to the same namespace, so it reuses n1 and declares no further
    // prefix.
    EXPECT_EQ(write(portage), doc(QStringLiteral("BookingPortage"), QStringLiteral("Dominio.ObjetosDeValor.WebService.Carga"),
                                  QStringLiteral("<n1:Freight xsi:nil=\"true\"/><n1:RoutingInformation xsi:nil=\"true\"/>"
                                                 "<n1:CargoDetails><n1:TotalNumberOfPackages>12</n1:TotalNumberOfPackages></n1:CargoDetails>")));
    expectRoundTrip(portage);
    // The booking's result record writes only what was set.
    CargaWs::RetornoBooking retorno;
    // Assigning false counts as assigning: the element is written although its value equals the
    // default, while the unset ones are left out.
    retorno.setStatus(false);
    EXPECT_EQ(write(retorno), doc(QStringLiteral("RetornoBooking"), QStringLiteral("Dominio.ObjetosDeValor.WebService.Carga"),
                                  QStringLiteral("<n1:Status>false</n1:Status>")));
}

// The getter returns false in both cases, so a caller can tell "the answer is false" from "no
// answer" only through Objeto_Specified().
TEST_F(CargasWire, ABooleanResultTellsFalseFromAbsent)
{
    const QString dud = QStringLiteral("DUD.WebService");
    auto isFalse = MessageReader(registry).read<Dud::RetornoOfboolean>(
        QByteArray::fromStdString(doc(QStringLiteral("RetornoOfboolean"), dud, QStringLiteral("<n1:Objeto>false</n1:Objeto><n1:Status>true</n1:Status>"))));
    EXPECT_TRUE(isFalse->Objeto_Specified());
    EXPECT_FALSE(isFalse->Objeto());
    EXPECT_TRUE(isFalse->Status());
    auto absent = MessageReader(registry).read<Dud::RetornoOfboolean>(
        QByteArray::fromStdString(doc(QStringLiteral("RetornoOfboolean"), dud, QStringLiteral("<n1:Status>false</n1:Status>"))));
    EXPECT_FALSE(absent->Objeto_Specified());
    EXPECT_FALSE(absent->Objeto());
    EXPECT_TRUE(absent->Status_Specified());
    EXPECT_FALSE(absent->Status());
}

TEST_F(CargasWire, AnEmptyPageIsAnEmptyList)
{
    const QString dud = QStringLiteral("DUD.WebService");
    // Wraps the content in a page document and reads it back, so the two cases below differ only
    // in whether Itens is present.
    auto read = [&](const QString& content) {
        return MessageReader(registry).read<Dud::PaginacaoOfCarregamentoYCIsJlsP>(
            QByteArray::fromStdString(doc(QStringLiteral("PaginacaoOfCarregamentoYCIsJlsP"), dud, content)));
    };
    auto empty = read(QStringLiteral("<n1:Itens/><n1:NumeroTotalDeRegistro>0</n1:NumeroTotalDeRegistro>"));
    // An element that is present but empty still counts as specified; only its absence clears the
    // flag.
    EXPECT_TRUE(empty->Itens_Specified());
    EXPECT_TRUE(empty->Itens().empty());
    EXPECT_TRUE(empty->NumeroTotalDeRegistro_Specified());
    EXPECT_EQ(empty->NumeroTotalDeRegistro(), 0);
    // An assigned empty list holds no array, so it goes out as nil, and reads back empty.
    EXPECT_EQ(write(*empty), doc(QStringLiteral("PaginacaoOfCarregamentoYCIsJlsP"), dud,
                                 QStringLiteral("<n1:Itens xsi:nil=\"true\"/><n1:NumeroTotalDeRegistro>0</n1:NumeroTotalDeRegistro>")));
    expectRoundTrip(*empty);
    // Without Itens the list stays empty and unspecified.
    auto none = read(QStringLiteral("<n1:NumeroTotalDeRegistro>0</n1:NumeroTotalDeRegistro>"));
    EXPECT_FALSE(none->Itens_Specified());
    EXPECT_TRUE(none->Itens().empty());
}

TEST_F(CargasWire, ThePickUpLoadingNestsItsOwnOrdersAndProducts)
{
    Encaixe::Carregamento carregamento;
    carregamento.setDataHoraEncaixe(QStringLiteral("01/03/2024 10:00"));
    Encaixe::ArrayOfPedido pedidos;
    // append() takes ownership and returns a plain pointer to the stored order, which is then
    // filled in place. The pointer is for use before the list is moved into the loading, and is
    // not touched after that.
    Encaixe::Pedido* pedido = pedidos.append(std::make_unique<Encaixe::Pedido>());
    pedido->setCodigoIntegracao(31);
    Encaixe::ArrayOfProduto produtos;
    produtos.append(std::make_unique<Encaixe::Produto>())->setPeso(std::make_unique<XSDecimal>(u"12.5"));
    // The lists are handed over from the inside out: products into the order, then orders into the
    // loading. Each is complete when it is moved.
    pedido->setProdutos(std::move(produtos));
    carregamento.setPedidos(std::move(pedidos));
    // The cargo type comes from another namespace than the loading. On the wire the element
    // TipoCarga keeps the loading's n1, while its children use n2, declared on that element.
    auto tipo = std::make_unique<Carga::TipoCargaEmbarcador>();
    tipo->setDescricao(QStringLiteral("Congelados"));
    carregamento.setTipoCarga(std::move(tipo));
    const QString encaixe = QStringLiteral("Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira");
    // Only assigned elements appear, at each level of nesting. The date is plain text here and
    // goes out exactly as it was set, with no conversion to the dateTime form.
    EXPECT_EQ(write(carregamento),
              doc(QStringLiteral("Carregamento"), encaixe,
                  QStringLiteral("<n1:DataHoraEncaixe>01/03/2024 10:00</n1:DataHoraEncaixe>"
                                 "<n1:Pedidos><n1:Pedido><n1:CodigoIntegracao>31</n1:CodigoIntegracao>"
                                 "<n1:Produtos><n1:Produto><n1:Peso>12.5</n1:Peso></n1:Produto></n1:Produtos></n1:Pedido></n1:Pedidos>"
                                 "<n1:TipoCarga xmlns:n2=\"%1Dominio.ObjetosDeValor.Embarcador.Carga\"><n2:Descricao>Congelados</n2:Descricao></n1:TipoCarga>")
                      .arg(kDc)));
    expectRoundTrip(carregamento);
    // The other Carregamento is another type, told apart by its namespace on read.
    const QByteArray xml = MessageWriter(registry).writeDocument(carregamento);
    // Both types are called Carregamento, so the reader must compare the namespace of the root as
    // well as its name, and must refuse the document instead of returning an empty object.
    EXPECT_THROW(MessageReader(registry).readDocument(xml, Carga::Carregamento::staticDescriptor()), std::exception);
}

TEST_F(CargasWire, TheRequestWritesOnlyWhatWasAssigned)
{
    CargaWs::CargaIntegracao request;
    const QString carga = QStringLiteral("Dominio.ObjetosDeValor.WebService.Carga");
    // With nothing assigned the root closes in its start tag. doc() always writes a separate end
    // tag, so the expected text is spelled out here.
    EXPECT_EQ(write(request), (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><n1:CargaIntegracao xmlns:n1=\"%1%2\""
                                              " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"/>\n")
                                   .arg(kDc, carga))
                                  .toStdString());
    // Larger than a 32-bit integer can hold (2,147,483,647), so a narrowing anywhere on the way
    // out or back would change the digits.
    request.setProtocoloCotacao(5'000'000'000LL);
    request.setExecaoCab(false);
    // The strings are items of the serialization arrays namespace, so the list declares n2 for it
    // and names each item "string".
    request.setLacres({QStringLiteral("L1"), QStringLiteral("L2")});
    // An assigned null string still counts as assigned and goes out as an empty element, neither
    // left out nor nil.
    request.setNumeroCarga(QString());
    // The setters ran in a different order than the elements appear: the output follows the
    // descriptor, ExecaoCab, Lacres, NumeroCarga, ProtocoloCotacao.
    EXPECT_EQ(write(request),
              doc(QStringLiteral("CargaIntegracao"), carga,
                  QStringLiteral("<n1:ExecaoCab>false</n1:ExecaoCab><n1:Lacres xmlns:n2=\"%1\"><n2:string>L1</n2:string><n2:string>L2</n2:string></n1:Lacres>"
                                 "<n1:NumeroCarga></n1:NumeroCarga><n1:ProtocoloCotacao>5000000000</n1:ProtocoloCotacao>")
                      .arg(kArrays)));
    expectRoundTrip(request);
}

} // namespace
