// The other providers' bindings as the generator declares them: what each module records, the
// sweep over every operation of every port, typed calls, and the service namespaces that are
// settings of the registry.
#include "apisul_modules.h"
#include "operation_sweep.h"

#include "platform/soap/errors.h"
#include "platform/soap/registry.h"
#include "platform/soap/rpc_envelope.h"
#include "services/InvoiceCareServices1/invoice_care_services.h"
#include "services/U_AverbacaoSeguroATM/atm_web_svr.h"
#include "services/U_RoterizacaoVisilogWS/visilog_rotas.h"
#include "services/WSIntegracaoRavex/sivirafull.h"
#include "services/WSIntegracaoSafeTrace/leitor_carnes.h"
#include "services/WS_CEP/isdm_cep.h"
#include "services/WS_MDE/isdm.h"
#include "services/WS_PamCard/wstransacional.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include <QXmlStreamReader>

namespace {

using namespace platform::soap;
using services::testing::RecordingTransport;
using Kind = RegistrationCall::Kind;

// One row of the table that drives the tests over the modules: how to register the module, which
// catalog describes its ports, and what registering it must produce.
struct Module {
    const char* name;
    void (*registerModule)(Registry&);
    const services::BindingCatalog& (*catalog)();
    // The count that the sweep must return, summed over the module's ports. The route-delivery
    // module has 49: 27 operations on its SOAP port and 11 on each of its two HTTP ports.
    int operations;
    // The recorded calls as "kind subject[ operation name]", in order (their beginning, when
    // whole is false).
    QStringList calls;
    // Rows that leave this out are compared in full, so an extra or missing registration fails.
    // Rows that set it to false fix just the beginning of the sequence.
    bool whole = true;
};

// Turns a recorded call into one line of text so that whole sequences can be compared as string
// lists and a mismatch is readable. Empty parts are left out: a parameter gives "ParamInfo
// WSTransacional execute arg0", an interface just "Interface WSTransacional".
QString describe(const RegistrationCall& call)
{
    // The kind's numeric value is the index into this array, so the strings must stay in the order
    // of the enumerators. Inserting a kind in the middle of the enum without changing this list
    // would shift the labels after it.
    static const char* const kinds[] = {"Interface", "DefaultSOAPAction", "InvokeOptions", "MethodInfo",
                                        "ParamInfo", "XSClass", "XSInfo", "ExternalPropName"};
    // When a call has no subject but carries a type, the type's internal name takes the subject's
    // place.
    QString text = QString::fromLatin1(kinds[int(call.kind)]) + u' ' + (call.subject.isEmpty() && call.type ? call.type->internalName : call.subject);
    if (!call.operation.isEmpty())
        text += u' ' + call.operation;
    if (!call.name.isEmpty())
        text += u' ' + call.name;
    // The suffix keeps an element class apart from the plain declaration, since both lines start
    // with "XSClass ". The counts for the route-delivery module depend on it.
    if (call.elementClass)
        text += QStringLiteral(" (element)");
    return text;
}

// The table is built on the first call and then shared by reference, so the tests here work from
// the same rows. Adding a module means adding a row with its operation count and its expected
// calls.
const std::vector<Module>& modules()
{
    static const std::vector<Module> list = {
        {"WS_MDE", services::mde::registerWS_MDE, services::providersCatalog, 9,
         {"Interface ISDM", "DefaultSOAPAction ISDM", "XSInfo urn:U_SDM.NFeStructArray", "XSClass urn:U_SDM.NFeStruct"}},
        {"WS_CEP", services::cep::registerWS_CEP, services::providersCatalog, 9,
         {"Interface ISDMCep", "DefaultSOAPAction ISDMCep", "XSInfo urn:ActionWebService.CepStructArray",
          "XSClass urn:ActionWebService.CepStruct"}},
        {"U_AverbacaoSeguroATM", services::atm::registerU_AverbacaoSeguroATM, services::providersCatalog, 7,
         {"Interface ATMWebSvrPortType", "DefaultSOAPAction ATMWebSvrPortType"}},
        {"U_RoterizacaoVisilogWS", services::visilog::registerU_RoterizacaoVisilogWS, services::providersCatalog, 3,
         {"Interface VisiLog_Rotas_PRO_WSSoap", "DefaultSOAPAction VisiLog_Rotas_PRO_WSSoap", "InvokeOptions VisiLog_Rotas_PRO_WSSoap"}},
        {"WSIntegracaoSafeTrace", services::safetrace::registerWSIntegracaoSafeTrace, services::providersCatalog, 1,
         {"Interface LeitorCarnesWS", "DefaultSOAPAction LeitorCarnesWS", "InvokeOptions LeitorCarnesWS"}},
        {"InvoiceCareServices1", services::invoicecare::registerInvoiceCareServices1, services::providersCatalog, 2,
         {"Interface InvoiceCareServicesSoap", "DefaultSOAPAction InvoiceCareServicesSoap", "InvokeOptions InvoiceCareServicesSoap",
          "XSInfo DefaultService.ObterDadosNFeResult", "XSInfo DefaultService.ObterListagemNFeResult"}},
        // PamCard registers no element classes.
        {"WS_PamCard", services::pamcard::registerWS_PamCard, services::pamcardCatalog, 1,
         {"Interface WSTransacional", "DefaultSOAPAction WSTransacional", "InvokeOptions WSTransacional",
          "MethodInfo WSTransacional execute", "ParamInfo WSTransacional execute arg0", "ParamInfo WSTransacional execute return",
          "XSInfo http://webservice.pamcard.jee.pamcard.roadcard.com.br.responseTO",
          "XSClass http://webservice.pamcard.jee.pamcard.roadcard.com.br.requestTO",
          "ExternalPropName http://webservice.pamcard.jee.pamcard.roadcard.com.br.requestTO fields",
          "XSClass http://webservice.pamcard.jee.pamcard.roadcard.com.br.fieldTO"}},
        // Ravex: the three ports, then 16 array declarations, 31 type declarations with the item
        // names of their six array elements, and four element classes (checked by count below).
        {"WSIntegracaoRavex", services::ravex::registerWSIntegracaoRavex, services::ravexCatalog, 49,
         {"Interface SiviraFullWebServiceSoap", "DefaultSOAPAction SiviraFullWebServiceSoap", "InvokeOptions SiviraFullWebServiceSoap",
          "Interface SiviraFullWebServiceHttpGet", "DefaultSOAPAction SiviraFullWebServiceHttpGet",
          "Interface SiviraFullWebServiceHttpPost", "DefaultSOAPAction SiviraFullWebServiceHttpPost"},
         false},
        // The trip-monitoring request binding, registered alike by its two modules.
        {"ApisulLogProd", services::registerApisulLogProd, services::apisulCatalog, 12,
         {"Interface ISMP", "DefaultSOAPAction ISMP", "InvokeOptions ISMP", "MethodInfo ISMP InsereSMP",
          "ParamInfo ISMP InsereSMP smp", "ParamInfo ISMP InsereSMP InsereSMPResult"},
         false},
        {"ApisulLog", services::registerApisulLog, services::apisulCatalog, 12,
         {"Interface ISMP", "DefaultSOAPAction ISMP", "InvokeOptions ISMP", "MethodInfo ISMP InsereSMP",
          "ParamInfo ISMP InsereSMP smp", "ParamInfo ISMP InsereSMP InsereSMPResult"},
         false},
    };
    return list;
}

// Runs one registration function with a recorder attached and returns the calls in the order in
// which they were made. The registry keeps what was registered, so a second run on the same
// registry shows what a repeated load does.
std::vector<RegistrationCall> record(Registry& registry, void (*registerModule)(Registry&))
{
    std::vector<RegistrationCall> calls;
    // The recorder refers to the local vector, so it must be taken off again before this function
    // returns. Otherwise a later registration would write to a vector that is gone.
    registry.setRecorder([&calls](const RegistrationCall& call) { calls.push_back(call); });
    registerModule(registry);
    registry.setRecorder({});
    return calls;
}

TEST(ProviderBindings, EachModuleRecordsItsRegistrationsInOrderOncePerLoad)
{
    for (const Module& m : modules()) {
        SCOPED_TRACE(m.name);
        // A new registry for each module keeps the recorded sequence independent of the rows
        // before it.
        Registry registry;
        const std::vector<RegistrationCall> calls = record(registry, m.registerModule);
        QStringList described;
        for (const RegistrationCall& call : calls)
            described << describe(call);
        // The beginning of the sequence is compared after a check that it is long enough. That
        // check is an assertion, so a failure there ends the whole test and the remaining modules
        // are not looked at.
        if (!m.whole) {
            ASSERT_GE(described.size(), m.calls.size());
            EXPECT_EQ(described.mid(0, m.calls.size()), m.calls);
        }
        // This module's prefix was compared above, and the rest of its long sequence is checked by
        // the number of calls of each kind.
        if (QString::fromLatin1(m.name) == u"WSIntegracaoRavex") {
            EXPECT_EQ(described.filter(QStringLiteral("XSInfo ")).size(), 16);
            EXPECT_EQ(described.filter(QStringLiteral("ExternalPropName ")).size(), 6);
            EXPECT_EQ(described.filter(QStringLiteral(" (element)")).size(), 4);
            // Element classes are described with the same "XSClass " start as type declarations,
            // so this filter counts both: 31 declarations and 4 element classes, 35 lines.
            EXPECT_EQ(described.filter(QStringLiteral("XSClass ")).size(), 31 + 4);
        } else if (m.whole) {
            EXPECT_EQ(described, m.calls);
        }
        // Loading a module a second time into the same registry must record nothing. The recorder
        // is attached again for this run, so a repeated registration would show up here.
        EXPECT_TRUE(record(registry, m.registerModule).empty());
    }
}

// The returned count is compared with the table's, so an operation that is added or dropped needs
// a matching change there.
TEST(ProviderBindings, SweepOverEveryOperationOfEveryPort)
{
    for (const Module& m : modules()) {
        SCOPED_TRACE(m.name);
        Registry registry;
        m.registerModule(registry);
        EXPECT_EQ(services::testing::sweepOperations(registry, m.catalog(), QString::fromLatin1(m.name)), m.operations);
    }
}

// Compares the hand-written lists of ports and types with the catalogs in both directions. Each
// catalog entry must be expected and registered by its modules, and the sorted lists must match at
// the end, so an expected name that no catalog holds also fails.
TEST(ProviderBindings, EveryCatalogEntryIsRegisteredByItsModules)
{
    // The ports of the providers' bindings and the modules that register each.
    const std::map<QString, QStringList> ports = {
        {QStringLiteral("ISDM"), {QStringLiteral("WS_MDE")}},
        {QStringLiteral("ISDMCep"), {QStringLiteral("WS_CEP")}},
        {QStringLiteral("ATMWebSvrPortType"), {QStringLiteral("U_AverbacaoSeguroATM")}},
        {QStringLiteral("VisiLog_Rotas_PRO_WSSoap"), {QStringLiteral("U_RoterizacaoVisilogWS")}},
        {QStringLiteral("LeitorCarnesWS"), {QStringLiteral("WSIntegracaoSafeTrace")}},
        {QStringLiteral("InvoiceCareServicesSoap"), {QStringLiteral("InvoiceCareServices1")}},
        {QStringLiteral("WSTransacional"), {QStringLiteral("WS_PamCard")}},
        {QStringLiteral("SiviraFullWebServiceSoap"), {QStringLiteral("WSIntegracaoRavex")}},
        {QStringLiteral("SiviraFullWebServiceHttpGet"), {QStringLiteral("WSIntegracaoRavex")}},
        {QStringLiteral("SiviraFullWebServiceHttpPost"), {QStringLiteral("WSIntegracaoRavex")}},
        {QStringLiteral("ISMP"), {QStringLiteral("ApisulLog"), QStringLiteral("ApisulLogProd")}},
    };
    // The message types of each binding by namespace, as their tables give them. Ravex declares
    // ReturnDataset twice, in its one namespace with the interfaces; PamCard's types stand in the
    // namespace of its interface. Host parts are settings: those two are matched by their interface.
    const QString contract = QStringLiteral("http://schemas.datacontract.org/2004/07/");
    const QStringList ravex = {QStringLiteral("WSIntegracaoRavex")};
    const QStringList apisul = {QStringLiteral("ApisulLog"), QStringLiteral("ApisulLogProd")};
    struct Types {
        QString ns; // or the interface whose namespace they share
        // When set, ns holds the name of an interface, and the namespace is looked up from that
        // interface's registration. Otherwise ns is the namespace itself.
        bool nsOfInterface;
        QStringList names;
        QStringList modules;
    };
    // Names are split at single spaces, and adjacent literals are joined without a separator. Each
    // continued line therefore needs its trailing space, or the last name on it would merge with
    // the first name of the next.
    const auto list = [](const char* names) { return QString::fromLatin1(names).split(u' '); };
    const std::vector<Types> expectedTypes = {
        {QStringLiteral("urn:U_SDM"), false, {QStringLiteral("NFeStruct")}, {QStringLiteral("WS_MDE")}},
        {QStringLiteral("urn:ActionWebService"), false, {QStringLiteral("CepStruct")}, {QStringLiteral("WS_CEP")}},
        {QStringLiteral("WSTransacional"), true, list("requestTO fieldTO"), {QStringLiteral("WS_PamCard")}},
        {QStringLiteral("SiviraFullWebServiceSoap"), true,
         list("Retorno StatusVeiculo programacao DestinatarioProgramacao sgrAdicionarProgramacaoResult sgrEditarProgramacaoResult "
              "ReturnDataset ReturnDataset sgrCancelaProgramacaoResult sgrRetornaReservasClienteResult sgrRetornaReservasCliente "
              "Table1 Viagem Entrega NotaFiscal Item ViagemPlanejada EntregaPlanejada RoteiroViagem CoordenadaRoteiro Pessoa "
              "Motorista Cliente Transportadora Produto Anomalia ItemAnomalia RetornoDevolucao ItemDevolucao NotaEntregue Indicadores"),
         ravex},
        {contract + "ApisulLog.Modelo.Retorno", false, list("RetornoModelo RetornoMensagemModelo RetornoMensagem"), apisul},
        {contract + "ApisulLog.Integracao.Modelo.Retorno", false,
         list("RetornoInsereSMP RetornoBuscaSMP RetornoBuscaListaSMP RetornoCancelaSMP RetornoInserePontoSMP RetornoFinalizaSMP "
              "RetornoBuscaTiposCarga RetornoBuscaTipoCarga RetornoBuscaSMPPlanoViagem RetornoAtualizaPreSMPCarregamento "
              "RetornoReprogramaSMP"),
         apisul},
        {contract + "ApisulLog.Negocio.Integracao.Modelo.Retorno", false, list("RetornoInserePreSMP"), apisul},
        {contract + "ApisulLog.Integracao.Modelo.Chamada", false,
         list("BuscaSMPModeloIntegracao CancelaSMPModeloIntegracao FinalizaSMPModeloIntegracao BuscaTiposCargaModeloIntegracao "
              "BuscaTipoCargaModeloIntegracao BuscaSMPPlanoViagemModeloIntegracao"),
         apisul},
        {contract + "ApisulLog.Modelo.Filtro.SMPPlanoViagem", false, list("FiltroBuscaSMPPlanoViagem"), apisul},
        {contract + "ApisulLog.Integracao.Modelo", false,
         list("BaseModeloIntegracao SMPModeloIntegracao SMPResumidaModeloIntegracao SMPPontoModeloIntegracao "
              "SMPPontoReprogramacaoModeloIntegracao SMPPontoCargaModeloIntegracao SMPPontoDocumentoSMPModeloIntegracao Coordenada "
              "MotoristaModeloIntegracao VeiculoModeloIntegracao RastreadorModeloIntegracao TipoCargaModeloIntegracao "
              "SMPPlanoViagemModeloIntegracao SMPPlanoViagemPontoInteresseModeloIntegracao PreSMPCarregamentoModeloIntegracao "
              "ReprogramaSMPModeloIntegracao"),
         apisul},
        {contract + "ApisulLog.Negocio.Integracao.Modelo.REST.PreSMP", false,
         list("PreSMPModeloIntegracao PreSMPMotoristaModeloIntegracao PreSMPVeiculoModeloIntegracao PreSMPRastreadorModeloIntegracao "
              "PreSMPPontoModeloIntegracao PreSMPPontoCargaModeloIntegracao"),
         apisul},
    };
    // The order in which a catalog lists its modules does not matter here. The expected lists
    // above are written in alphabetical order, so they can be compared with the sorted copy
    // directly.
    auto sorted = [](std::vector<QString> modules) {
        QStringList list(modules.begin(), modules.end());
        list.sort();
        return list;
    };
    // Builds a registry that holds one module and nothing else, so a port or type found in it was
    // registered by that module and not by a neighbour. A name that is not in the table gives an
    // empty registry.
    auto registryOf = [](const QString& module) {
        auto registry = std::make_unique<Registry>();
        for (const Module& m : modules())
            if (module == QLatin1String(m.name))
                m.registerModule(*registry);
        return registry;
    };
    // Each type as "{namespace}name [modules]", in the registry of each of its modules.
    const auto namespaceOf = [&](const Types& types) {
        if (!types.nsOfInterface)
            return types.ns;
        // The two catalogs named here hold the interfaces that the table refers to by name. The
        // registry made for the lookup is temporary, and the namespace is returned as a string of
        // its own, so it outlives that registry.
        for (const auto* catalog : {&services::pamcardCatalog(), &services::ravexCatalog()})
            for (const auto& entry : catalog->interfaces)
                if (entry.descriptor->name == types.ns)
                    return registryOf(types.modules.front())->interfaces().find(*entry.descriptor)->namespaceUri;
        // An interface that is not found gives an empty namespace. The expected entries then begin
        // with "{}" and fail the final comparison.
        return QString();
    };
    QStringList expected;
    for (const Types& types : expectedTypes)
        for (const QString& name : types.names)
            expected << "{" + namespaceOf(types) + "}" + name + " [" + types.modules.join(u' ') + "]";
    expected.sort();
    // The total guards the table itself: one struct each for the first two modules, 2 message
    // types for WS_PamCard, 31 for WSIntegracaoRavex and 44 for the trip-monitoring modules make
    // 79.
    EXPECT_EQ(expected.size(), 79);
    // Index 3 is the fourth row of the table, the one with the 31 names, so reordering the rows
    // means changing this index. The check shows that the lookup through the interface found a
    // real namespace.
    EXPECT_TRUE(namespaceOf(expectedTypes[3]).endsWith(QStringLiteral("/sivirafull/Service.asmx")));
    QStringList portsSeen, typesSeen;
    for (const auto* catalog : {&services::providersCatalog(), &services::pamcardCatalog(), &services::ravexCatalog(),
                                &services::apisulCatalog()}) {
        for (const auto& entry : catalog->interfaces) {
            const QString& name = entry.descriptor->name;
            portsSeen << name;
            // Inside this loop the name expected means the entry found in ports and hides the list
            // of types declared above.
            const auto expected = ports.find(name);
            // The lines below dereference the iterator, so an unknown port must stop the test
            // here.
            ASSERT_NE(expected, ports.end()) << name.toStdString();
            EXPECT_EQ(sorted(entry.modules), expected->second) << name.toStdString();
            // Each module is loaded alone, so a port shared by two modules must be registered by
            // either one without the other's help.
            for (const QString& module : expected->second)
                EXPECT_TRUE(registryOf(module)->interfaces().find(*entry.descriptor)) << name.toStdString() << " " << module.toStdString();
        }
        for (const auto& entry : catalog->types) {
            const QStringList modules = sorted(entry.modules);
            for (const QString& module : modules) {
                const auto registry = registryOf(module);
                const ClassEntry* registered = registry->types().classOf(*entry.descriptor);
                ASSERT_TRUE(registered) << entry.descriptor->xmlName.toStdString() << " " << module.toStdString();
                // A type shared by two modules is looked up in both registries but listed once,
                // from the first module. Without this condition the 44 shared types would appear
                // twice and the lists would differ in length.
                if (module == modules.front())
                    typesSeen << "{" + registered->namespaceUri + "}" + registered->xmlName + " [" + modules.join(u' ') + "]";
            }
        }
    }
    portsSeen.sort();
    QStringList allPorts;
    // The map iterates in key order, which is the order sort() gives portsSeen, so this list needs
    // no sorting.
    for (const auto& [name, modules] : ports)
        allPorts << name;
    EXPECT_EQ(portsSeen, allPorts);
    typesSeen.sort();
    // Duplicates count in this comparison: ReturnDataset has two descriptors and must appear twice
    // on both sides.
    EXPECT_EQ(typesSeen, expected);
}

// The envelope of a document-style answer in the namespace given.
QByteArray answer(const QString& ns, QByteArray body)
{
    // The body is taken by value because the replacement changes it in place. Each "NS" in it is
    // replaced, the match is case-sensitive and so leaves "xmlns" alone, and a test body must not
    // contain those two capitals for another purpose.
    return "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>" + body.replace("NS", ns.toUtf8())
        + "</s:Body></s:Envelope>";
}

TEST(ProviderBindings, TypedCallsOfEachKindOfOperation)
{
    Registry registry;
    // The modules share one registry here, including the two that register the same ISMP port, so
    // the calls below run with the other bindings loaded beside them.
    for (const Module& m : modules())
        m.registerModule(registry);
    RecordingTransport transport;

    // RPC: in-out parameters are sent, out parameters only read back.
    transport.answer = "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                       "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"><s:Body><n:AS_GetParamsResponse xmlns:n=\"urn:U_SDM-ISDM\">"
                       "<return xsi:type=\"xsd:string\">pacote</return><OwnerData xsi:type=\"xsd:int\">4</OwnerData>"
                       "</n:AS_GetParamsResponse></s:Body></s:Envelope>";
    // The call passes 3 while the prepared answer holds 4, so the check on OwnerData shows that
    // the value was read from the answer and is not the argument handed back.
    const RpcResponse params = services::mde::ISDM(registry, transport).AS_GetParams(QStringLiteral("dsp"), AnyValue::fromInt(3));
    EXPECT_EQ(std::get<AnyValue>(params.result).text(), QStringLiteral("pacote"));
    EXPECT_EQ(std::get<AnyValue>(*params.output(u"OwnerData")), AnyValue::fromInt(4));
    // For this port the action is the namespace, "#" and the operation name. The document-style
    // port below joins them with "/" instead.
    EXPECT_EQ(transport.sent.back().action, QStringLiteral("urn:U_SDM-ISDM#AS_GetParams"));

    // Document style with a text type's result.
    transport.answer = answer(QStringLiteral("http://tempuri.org/"),
                              "<ObterDadosNFeResponse xmlns=\"NS\"><ObterDadosNFeResult>dados</ObterDadosNFeResult></ObterDadosNFeResponse>");
    // The result element holds plain text, so the typed method returns the string itself and not a
    // message object.
    EXPECT_EQ(services::invoicecare::InvoiceCareServicesSoap(registry, transport)
                  .ObterDadosNFe(QStringLiteral("u"), QStringLiteral("p"), QStringLiteral("3519")),
              QStringLiteral("dados"));

    // Document style with an array of messages as the result.
    transport.answer = answer(registry.settings().ravexService,
                              "<ConsultaIndicadoresResponse xmlns=\"NS\"><ConsultaIndicadoresResult>"
                              "<Indicadores><TripId>7</TripId><EfetividadeNF>1</EfetividadeNF><Devolucao>0</Devolucao><Reentrega>0</Reentrega>"
                              "<ViagensAprovadasFrio>2</ViagensAprovadasFrio><Homologacao>0</Homologacao><Largada>1.5</Largada></Indicadores>"
                              "</ConsultaIndicadoresResult></ConsultaIndicadoresResponse>");
    const auto indicadores = services::ravex::SiviraFullWebServiceSoap(registry, transport)
                                 .ConsultaIndicadores(QStringLiteral("l"), QStringLiteral("s"), 1, QStringLiteral("T"), QString(), nullptr, nullptr);
    // The count is asserted before the first item is used. The answer was written with the
    // namespace from the registry's settings, so it follows the setting if the default changes.
    ASSERT_EQ(indicadores.size(), 1u);
    EXPECT_EQ(indicadores.at(0)->TripId(), 7);

    // A procedure: nothing to read back.
    transport.answer = answer(registry.settings().ravexService, "<GravarLogResponse xmlns=\"NS\"/>");
    services::ravex::SiviraFullWebServiceSoap(registry, transport).GravarLog(QStringLiteral("l"), QStringLiteral("s"), QStringLiteral("t"), QStringLiteral("a"));
    EXPECT_EQ(transport.sent.back().action, registry.settings().ravexService + QStringLiteral("/GravarLog"));

    // PamCard: the unqualified result "return" holds the fields.
    transport.answer = answer(registry.settings().pamCardService,
                              "<n:executeResponse xmlns:n=\"NS\"><return><fields><key>k</key><value>v</value></fields></return></n:executeResponse>");
    services::pamcard::types::requestTO request;
    // The request is a local object passed by address, and it stays alive until the call has
    // returned. It has nothing set, which is enough because the answer is prepared in advance.
    const auto fields = services::pamcard::WSTransacional(registry, transport).execute(&request);
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields.at(0)->key(), QStringLiteral("k"));
}

TEST(ProviderBindings, RavexAndPamCardServiceNamespacesAreSettings)
{
    // The settings are filled in before the registry is constructed from them, and the modules are
    // registered after that, so the registrations can pick up the changed namespaces.
    NamespaceSettings settings;
    settings.ravexService = QStringLiteral("https://rotas.example.com/Service.asmx");
    settings.pamCardService = QStringLiteral("https://pamcard.example.com");
    Registry registry(settings);
    services::ravex::registerWSIntegracaoRavex(registry);
    services::pamcard::registerWS_PamCard(registry);

    // The three ports share the one setting, so a single change must move each of them.
    for (const auto* port : {&services::ravex::siviraFullWebServiceSoap(), &services::ravex::siviraFullWebServiceHttpGet(),
                             &services::ravex::siviraFullWebServiceHttpPost()})
        EXPECT_EQ(registry.interfaces().find(*port)->namespaceUri, QStringLiteral("https://rotas.example.com/Service.asmx"));
    EXPECT_EQ(registry.interfaces().find(services::ravex::siviraFullWebServiceSoap())->soapAction(QStringLiteral("Autenticar")),
              QStringLiteral("https://rotas.example.com/Service.asmx/Autenticar"));
    // The message types follow the same setting as the ports. The class is found under the new
    // namespace and is absent under the default one, so it was moved and not registered in both.
    EXPECT_TRUE(registry.types().findClass(u"https://rotas.example.com/Service.asmx", u"Retorno"));
    EXPECT_FALSE(registry.types().findClass(u"http://www.ravex.com.br/sivirafull/Service.asmx", u"Retorno"));

    EXPECT_EQ(registry.interfaces().find(services::pamcard::wsTransacional())->namespaceUri, QStringLiteral("https://pamcard.example.com"));
    EXPECT_TRUE(registry.types().findClass(u"https://pamcard.example.com", u"requestTO"));
    // The response is an array declaration, so it is looked up among the simple types, while the
    // request is looked up as a class.
    EXPECT_TRUE(registry.types().findSimpleType(u"https://pamcard.example.com", u"responseTO"));

    // The defaults are the providers' own.
    Registry defaults;
    // A registry built without settings must still give the default addresses, which shows that
    // the overrides above stayed in their own registry.
    services::ravex::registerWSIntegracaoRavex(defaults);
    services::pamcard::registerWS_PamCard(defaults);
    EXPECT_EQ(defaults.interfaces().find(services::ravex::siviraFullWebServiceSoap())->namespaceUri,
              QStringLiteral("http://www.ravex.com.br/sivirafull/Service.asmx"));
    EXPECT_EQ(defaults.interfaces().find(services::pamcard::wsTransacional())->namespaceUri,
              QStringLiteral("http://webservice.pamcard.jee.pamcard.roadcard.com.br"));
}

TEST(ProviderBindings, PamCardTypesHaveNoElementClass)
{
    Registry registry;
    services::pamcard::registerWS_PamCard(registry);
    for (const ClassEntry* entry : registry.types().classes())
        EXPECT_FALSE(entry->elementClass) << entry->xmlName.toStdString();
    // The count keeps the loop above from passing on an empty list. The two classes are requestTO
    // and fieldTO; the response array is not among them.
    EXPECT_EQ(registry.types().classes().size(), 2u);
}

TEST(ProviderBindings, EncodedStructsAreRequiredElementsWrittenAndReadUnqualified)
{
    // Every element of the two structs is required, with no other flag.
    for (const TypeDescriptor* type : {&services::mde::NFeStruct::staticDescriptor(), &services::cep::CepStruct::staticDescriptor()})
        for (const ElementDescriptor& e : type->elements)
            EXPECT_EQ(e.flags, 0u) << e.name.toStdString();

    Registry registry;
    services::cep::registerWS_CEP(registry);
    RecordingTransport transport;
    transport.answer = "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                       "xmlns:enc=\"http://schemas.xmlsoap.org/soap/encoding/\"><s:Body><n:ConsultaCepResponse xmlns:n=\"urn:U_SDM-ISDMCep\">"
                       "<return xsi:type=\"enc:Array\"><item><cod_munic>1</cod_munic><cep>2</cep><endereco>3</endereco><uf>SC</uf>"
                       "<nome_munic>5</nome_munic><bairro>6</bairro></item></return></n:ConsultaCepResponse></s:Body></s:Envelope>";
    const RpcResponse response = services::cep::ISDMCep(registry, transport).ConsultaCep(QStringLiteral("h"), QStringLiteral("2"), QString());
    // The result is a variant, and std::get throws if it holds something other than structs, so a
    // wrongly decoded array fails here and not at the cast below.
    const auto& items = std::get<RpcStructs>(response.result);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(static_cast<const services::cep::CepStruct&>(*items[0]).uf, QStringLiteral("SC"));
    // An accessor qualified with the struct's namespace is not one of its elements.
    QByteArray qualified = transport.answer;
    // The good answer is copied and one element is changed, so the refusal below can be put down
    // to the qualified name alone.
    qualified.replace("<uf>SC</uf>", "<c:uf xmlns:c=\"urn:ActionWebService\">SC</c:uf>");
    // The altered answer goes directly to the reader, so no second request is needed.
    EXPECT_THROW(RpcClient(registry, transport).readResponse(services::cep::isdmCep(), QStringLiteral("ConsultaCep"), qualified),
                 XmlReadError);
}

} // namespace
