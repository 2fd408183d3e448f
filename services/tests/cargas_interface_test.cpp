// The shipment service's interface: what it registers, the typed proxy's requests, and a sweep that
// calls each of its operations through a recording transport.
#include "generic_filler.h"
#include "operation_sweep.h"

#include "cargo_types.h"
#include "services/cargo_registration.h"

#include "platform/soap/registry.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace platform::soap;
using services::testing::RecordingTransport;

namespace Encaixe = cargo::Dominio_ObjetosDeValor_WebService_Carregamento_EncaixeRetira;

const QString kService = QStringLiteral("http://tempuri.org/");
// Prefix of a data contract namespace. The tests append the dotted type path, such as
// "DUD.WebService", to get the full namespace.
const QString kDc = QStringLiteral("http://schemas.datacontract.org/2004/07/");
const QString kArrays = QStringLiteral("http://schemas.microsoft.com/2003/10/Serialization/Arrays");

// GoogleTest builds a new fixture object for each test, so each one starts from an empty registry
// and nothing registered by one test can reach the next.
class CargasInterface : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Registration has to come before the lookup, which finds the interface by its descriptor.
        // A fatal failure in SetUp keeps the test body from running, so the tests use entry
        // without checking it again.
        services::registerWSCargas(registry);
        entry = registry.interfaces().find(cargo::ICargas::interfaceDescriptor());
        ASSERT_TRUE(entry);
    }
    // Looks up what the registry holds for a parameter, not what the interface descriptor
    // declares. It returns nullptr both for an unknown operation and for a parameter without a
    // registration. The pointer refers into entry, so it lives no longer than the fixture.
    const ParamInfo* param(const char* operation, const char* name) const
    {
        auto method = entry->methods.find(QString::fromUtf8(operation));
        if (method == entry->methods.end())
            return nullptr;
        auto it = method->params.find(QString::fromUtf8(name));
        return it == method->params.end() ? nullptr : &*it;
    }
    Registry registry;
    // Declared after registry and therefore destroyed before it.
    std::unique_ptr<InterfaceEntry> entry;
};

TEST_F(CargasInterface, RegistersItsOperationsParametersAndResults)
{
    // The descriptor is the declared side and entry the registered side. The test walks the
    // declared operations and looks each one up by name among the registered ones.
    const InterfaceDescriptor& iface = cargo::ICargas::interfaceDescriptor();
    ASSERT_EQ(iface.operations.size(), 101u);
    EXPECT_EQ(entry->namespaceUri, kService);
    EXPECT_EQ(entry->encoding, u"utf-8");
    EXPECT_EQ(entry->options, invoke::Document);
    EXPECT_EQ(entry->soapAction(QStringLiteral("GerarEncaixeRetira")), kService + QStringLiteral("ICargas/GerarEncaixeRetira"));
    EXPECT_EQ(entry->methods.size(), 101);

    std::size_t parameterRegistrations = 0;
    std::map<std::size_t, int> byParameterCount;
    std::map<QString, int> byResult;
    // A count read through operator[] starts at zero, so a kind with no registered parameter still
    // gives 0 below, as Int does.
    std::map<ElementKind, int> byKind, registeredByKind;
    int paged = 0;
    for (const OperationDescriptor& op : iface.operations) {
        SCOPED_TRACE(op.name.toStdString());
        // value() gives a default MethodInfo when the name is missing, so a lost operation fails
        // the checks below under its traced name and the loop goes on.
        const MethodInfo method = entry->methods.value(op.name);
        EXPECT_EQ(method.returnName, op.name + QStringLiteral("Result"));
        EXPECT_EQ(method.returnFlags, flag::Optional | flag::Nillable);
        // The result sits in the same table as the parameters, under the operation's name plus
        // "Result". It is nillable only, while the method's own return flags are optional and
        // nillable.
        const ParamInfo result = method.params.value(method.returnName);
        EXPECT_EQ(result.namespaceUri, kDc + QStringLiteral("DUD.WebService"));
        EXPECT_EQ(result.flags, flag::Nillable);
        // Counts the result entry too, so an operation without parameters still adds 1.
        parameterRegistrations += method.params.size();
        ++byParameterCount[op.params.size()];
        ++byResult[op.result.messageType().xmlName];
        paged += op.result.messageType().xmlName.startsWith(u"RetornoOfPaginacaoOf");
        for (const ParamDescriptor& p : op.params) {
            ++byKind[p.kind];
            // contains() gives a bool that adds 0 or 1. A declared parameter may lack a
            // registration, which is why the two tallies can differ.
            registeredByKind[p.kind] += method.params.contains(p.name);
        }
    }
    EXPECT_EQ(parameterRegistrations, 187u); // 86 parameters and 101 results
    EXPECT_EQ(3 + entry->methods.size() + parameterRegistrations, 291u);
    // The counts add up to 101 operations and to 157 declared parameters: 60 + 26*2 + 5*3 + 3*4 +
    // 5 + 6 + 7. The declared column of the table below gives the same 157.
    EXPECT_EQ(byParameterCount, (std::map<std::size_t, int>{{0, 4}, {1, 60}, {2, 26}, {3, 5}, {4, 3}, {5, 1}, {6, 1}, {7, 1}}));
    EXPECT_EQ(byResult[QStringLiteral("RetornoOfboolean")], 54);
    EXPECT_EQ(byResult[QStringLiteral("RetornoOfint")], 5);
    EXPECT_EQ(byResult[QStringLiteral("RetornoOfstring")], 5);
    // These three simple results cover 54 + 5 + 5 = 64 operations, which leaves 37 operations for
    // the 26 other result types. Reading an absent name above would insert it with 0 and so change
    // this size as well.
    EXPECT_EQ(byResult.size(), 29u);
    EXPECT_EQ(paged, 12);
    // The registered column sums to 33 + 0 + 1 + 2 + 42 + 7 + 1 = 86, the parameter share of the
    // 187 registrations checked above. A new parameter of any kind changes its row here and the
    // totals above.
    const std::map<ElementKind, std::pair<int, int>> kinds = { // declared, registered
        {ElementKind::String, {33, 33}}, {ElementKind::Int, {67, 0}}, {ElementKind::Boolean, {2, 1}},
        {ElementKind::Decimal, {5, 2}}, {ElementKind::Message, {42, 42}}, {ElementKind::Array, {7, 7}},
        {ElementKind::Enumeration, {1, 1}}};
    for (const auto& [kind, counts] : kinds) {
        SCOPED_TRACE(int(kind));
        EXPECT_EQ(byKind[kind], counts.first);
        EXPECT_EQ(registeredByKind[kind], counts.second);
    }
}

TEST_F(CargasInterface, ParametersRegisterByTheirKindAndTheirTypesNamespace)
{
    // One expected registration. An empty ns stands for a parameter registered without a
    // namespace, and an empty item for one that is not an array with named items.
    struct Case {
        const char* operation;
        const char* param;
        QString ns;
        const char* item;
        unsigned flags;
    };
    // Each row has a namespace, the nillable flag or both. The enumeration "forma" has a namespace
    // but flags 0, and the strings have the flag but no namespace.
    const std::vector<Case> cases = {
        {"GerarEncaixeRetira", "carregamentoIntegracao", kDc + "Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira", "", flag::Nillable},
        {"GerarCarregamento", "carregamento", kDc + "Dominio.ObjetosDeValor.Embarcador.Carga", "", flag::Nillable},
        {"BuscarDocumentacao", "protocolo", kDc + "Dominio.ObjetosDeValor.Embarcador.Documentos", "", flag::Nillable},
        {"ConfirmarFrete", "protocolo", kDc + "Dominio.ObjetosDeValor.WebService.Carga", "", flag::Nillable},
        {"AtualizarPLPeObejtoPostalCorreios", "postagensCorreios", kDc + "Dominio.ObjetosDeValor.WebService.Carga", "PostagemCorreios", flag::Nillable},
        {"AgruparCargas", "ProtocoloCargas", kArrays, "int", flag::Nillable},
        {"ConfirmarIntegracaoCargasAgrupadas", "ListaProtocoloCarga", kArrays, "int", flag::Nillable},
        {"AdicionarAgrupamentoDeCargas", "Agrupador", kDc + "Dominio.ObjetosDeValor.WebService.Carga.Agrupamento", "", flag::Nillable},
        {"EncerrarCarga", "ObservacaoEncerramento", QString(), "", flag::Nillable},
        {"AverbarCarga", "numeroOrgemServico", QString(), "", flag::Nillable},
        {"AverbarCarga", "forma", kDc + "Dominio.Enumeradores", "", 0},
        {"AtualizarFaixaTemperatura", "faixaInicial", QString(), "", flag::Nillable},
        {"AtualizarFaixaTemperatura", "faixaFinal", QString(), "", flag::Nillable},
        {"BuscarCargasPorTransportadorV2", "naoRetornarCargasComplementares", QString(), "", flag::Nillable},
        {"AtualizarPLPeObejtoPostalCorreios", "AtualizarPLPeObejtoPostalCorreiosResult", kDc + "DUD.WebService", "", flag::Nillable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.operation) + "/" + c.param);
        const ParamInfo* info = param(c.operation, c.param);
        // Fatal, because info is dereferenced next. The first missing row therefore ends the whole
        // test.
        ASSERT_TRUE(info);
        EXPECT_EQ(info->namespaceUri, c.ns);
        EXPECT_EQ(info->arrayItemName, QString::fromUtf8(c.item));
        EXPECT_EQ(info->flags, c.flags);
    }
    // Values without a registration of their own.
    for (auto [operation, name] : {std::pair{"CriarFaixaTemperatura", "faixaInicial"}, {"CriarFaixaTemperatura", "faixaFinal"},
                                   {"AverbarCarga", "novoValorMercadoria"}, {"AverbarCarga", "protocoloIntegracaoCarga"},
                                   {"InformarSeparacaoMercadoria", "separacaoMercadoriaConfirmada"}})
        EXPECT_EQ(param(operation, name), nullptr) << operation << "/" << name;
    // The operations without parameters register their method and result only.
    for (const char* op : {"BuscarCargasPorTransportador", "BuscarCargasAgrupadasAguardandoIntegracao",
                           "BuscarCargasCanceladasPorTransportador", "BuscarCargaPedidoDestinado"})
        EXPECT_EQ(entry->methods.value(QString::fromUtf8(op)).params.size(), 1) << op;
    // The service's own spellings stand as they are.
    const InterfaceDescriptor& iface = cargo::ICargas::interfaceDescriptor();
    for (const char* op : {"AtualizarPLPeObejtoPostalCorreios", "InformarSinitroAvariaCarga", "BuscaTiposDeOperacao"})
        EXPECT_TRUE(iface.operation(QString::fromUtf8(op))) << op;
    const OperationDescriptor* averbar = iface.operation(u"AverbarCarga");
    ASSERT_TRUE(averbar);
    // The size is asserted before the index is used. AverbarCarga is the one operation with seven
    // parameters in the count by parameter number.
    ASSERT_EQ(averbar->params.size(), 7u);
    EXPECT_EQ(averbar->params[4].name, u"numeroOrgemServico");
}

TEST_F(CargasInterface, TheProxySendsThePickUpLoadingInItsOwnNamespace)
{
    RecordingTransport transport;
    // The canned answer must be in place before the proxy calls. It carries Status but no Objeto,
    // so the result object has to report Objeto as not specified.
    transport.answer = "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><GerarEncaixeRetiraResponse xmlns=\"http://tempuri.org/\">"
                       "<GerarEncaixeRetiraResult xmlns:a=\"http://schemas.datacontract.org/2004/07/DUD.WebService\"><a:Status>true</a:Status>"
                       "</GerarEncaixeRetiraResult></GerarEncaixeRetiraResponse></s:Body></s:Envelope>";
    cargo::ICargas proxy(registry, transport);
    Encaixe::Carregamento carregamento;
    carregamento.setDataHoraEncaixe(QStringLiteral("x"));
    // The proxy takes the address of a local object, which stays owned by this test.
    auto result = proxy.GerarEncaixeRetira(&carregamento);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->Status());
    EXPECT_FALSE(result->Objeto_Specified());
    ASSERT_EQ(transport.sent.size(), 1u);
    EXPECT_EQ(transport.sent[0].action, kService + QStringLiteral("ICargas/GerarEncaixeRetira"));
    const QString envelope = QString::fromUtf8(transport.sent[0].envelope);
    // The wrapper and the parameter element are in the service namespace (n1), while the member is
    // in the namespace of its own type (n2), declared on the parameter element. The closing tag
    // follows the one member that was set, so unset members must not be written.
    EXPECT_NE(envelope.indexOf(QStringLiteral("<n1:GerarEncaixeRetira xmlns:n1=\"http://tempuri.org/\"><n1:carregamentoIntegracao xmlns:n2=\"%1"
                                              "Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira\"><n2:DataHoraEncaixe>x</n2:DataHoraEncaixe>"
                                              "</n1:carregamentoIntegracao></n1:GerarEncaixeRetira>")
                                   .arg(kDc)),
              -1)
        << envelope.toStdString();
}

// Every operation of every interface the shipment module registers.
TEST(CargasInterfaceSweep, EveryOperationCallsAndReadsItsAnswerBack)
{
    Registry registry;
    services::registerWSCargas(registry);
    // The sweep returns a count that must equal the 101 operations declared by the interface, so a
    // skipped operation shows up here.
    EXPECT_EQ(services::testing::sweepOperations(registry, services::cargoCatalog(), QStringLiteral("WSCargas")), 101);
}

} // namespace
