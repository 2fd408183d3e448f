// The cargo platform's NFe, CTe and MDFe service interfaces: what each module registers and in what
// order, the parameters by kind, the registrations of the irregular cases, every operation through a
// recording transport, and golden request envelopes and answers.
#include "operation_sweep.h"

#include "cargo_types.h"
#include "services/cargo_registration.h"

#include "platform/soap/registry.h"
#include "platform/soap/xs_values.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

namespace {

using namespace platform::soap;
using services::testing::RecordingTransport;
using services::testing::bodyOf;
using services::testing::response;
using Kind = RegistrationCall::Kind;
namespace Enums = cargo::Dominio_ObjetosDeValor_Embarcador_Enumeradores;
namespace EmbCTe = cargo::Dominio_ObjetosDeValor_Embarcador_CTe;
namespace WsCTe = cargo::Dominio_ObjetosDeValor_WebService_CTe;
namespace WsCarga = cargo::Dominio_ObjetosDeValor_WebService_Carga;
namespace Dud = cargo::DUD_WebService;

// The trailing slash matters: besides being the service namespace, this is the prefix of the SOAP
// actions, which the tests build as kService plus "INFe/EnviarImagemCanhoto" and the like.
const QString kService = QStringLiteral("http://tempuri.org/");
// Also ends in a slash, because dc() appends a CLR namespace to it directly.
const QString kDc = QStringLiteral("http://schemas.datacontract.org/2004/07/");
// Namespace of the "string" items inside the StringArray parameters. The array element itself
// stays in the service namespace, as the EnvioNFeColeta envelope below shows.
const QString kArrays = QStringLiteral("http://schemas.microsoft.com/2003/10/Serialization/Arrays");
// Registered for the byte stream parameters of the uploads. It stays out of the envelope: the
// golden upload below writes "arquivo" under the service prefix n1.
const QString kMessage = QStringLiteral("http://schemas.microsoft.com/Message");

// Joins the data contract prefix and a dotted CLR namespace, so the tables below can name a type's
// namespace by its CLR part alone, as in dc("DUD.WebService").
QString dc(const char* clrNamespace)
{
    return kDc + QString::fromUtf8(clrNamespace);
}

using Register = void (*)(Registry&);

// The counts have to agree with each other: total is the three interface calls (interface, default
// action, options) plus the five counts after it. For WSNFe that is 3 + 34 + 82 + 174 + 80 + 32 =
// 405. A new operation or type therefore changes total as well as its own count.
struct ModuleCounts {
    const char* module;
    Register registerModule;
    const InterfaceDescriptor& (*interface)();
    // params counts registrations, not declared parameters: it includes one result element per
    // operation and leaves out parameters that register nothing. WSNFe declares 76 parameters, of
    // which its 27 integers and one decimal register nothing; the other 48 plus 34 results give
    // 82.
    std::size_t total, methods, params, classes, simpleTypes, itemNames;
};

// The order of the rows is relied on: the once-per-load test pairs them by index with its list of
// finalizers, so a row added or moved here needs the same change there.
const std::vector<ModuleCounts>& moduleCounts()
{
    static const std::vector<ModuleCounts> counts = {
        {"WSNFe", services::registerWSNFe, cargo::INFe::interfaceDescriptor, 405, 34, 82, 174, 80, 32},
        {"WSCTe", services::registerWSCTe, cargo::ICTe::interfaceDescriptor, 557, 42, 110, 238, 111, 53},
        {"WSMDFe", services::registerWSMDFe, cargo::IMDFe::interfaceDescriptor, 206, 11, 28, 94, 49, 21},
    };
    return counts;
}

// Runs one module's registration and returns the calls it made, in order. An empty result means
// that the run registered nothing, which is how the tests recognise a module that is already
// loaded.
std::vector<RegistrationCall> recordRegistration(Registry& registry, Register registerModule)
{
    std::vector<RegistrationCall> calls;
    registry.setRecorder([&calls](const RegistrationCall& call) { calls.push_back(call); });
    registerModule(registry);
    // The recorder holds a reference to the local vector, so it has to be removed before
    // returning. Otherwise the next registration on this registry would write into a vector that
    // no longer exists.
    registry.setRecorder({});
    return calls;
}

// The interface comes first: its registration, action and option, then per operation in declaration
// order the method information, the registered parameters in order and the result element. The
// types follow: item names right after their type's class, every element class after its type class.
void checkRegistrationOrder(const std::vector<RegistrationCall>& calls, const ModuleCounts& expected)
{
    // The descriptor is the reference for names and order, while the numbers in expected guard
    // against calls that the descriptor cannot reveal.
    const InterfaceDescriptor& iface = expected.interface();
    // Fatal because the next three lines index the vector without a further check. A fatal failure
    // leaves only this helper, so the calling test still goes on to its next module.
    ASSERT_EQ(calls.size(), expected.total);
    EXPECT_EQ(calls[0].kind, Kind::Interface);
    EXPECT_EQ(calls[1].kind, Kind::DefaultSOAPAction);
    EXPECT_EQ(calls[2].kind, Kind::InvokeOptions);
    // One cursor runs through the whole list: the operations loop leaves it at the first call
    // after the last result element, and the loop over the types carries on from there.
    std::size_t i = 3, methods = 0, params = 0;
    for (const OperationDescriptor& op : iface.operations) {
        SCOPED_TRACE(op.name.toStdString());
        ASSERT_LT(i, calls.size());
        EXPECT_EQ(calls[i].kind, Kind::MethodInfo);
        EXPECT_EQ(calls[i].operation, op.name);
        ++i, ++methods;
        std::size_t next = 0; // the registered parameters keep declaration order
        // The result element is a ParamInfo too, so only its name ends the run of parameters. An
        // operation whose parameters register nothing goes straight to its result.
        while (i < calls.size() && calls[i].kind == Kind::ParamInfo && calls[i].name != op.name + QStringLiteral("Result")) {
            EXPECT_EQ(calls[i].operation, op.name);
            // Skips declared parameters that have no registration. In
            // AtualizarSituacaoMDFeAquaviario, next is 3 once "protocolo" has matched;
            // "dataEvento" stands there without a registration, so "mensagemRetornoSefaz" moves it
            // on to 4.
            while (next < op.params.size() && op.params[next].name != calls[i].name)
                ++next;
            // Reaching the end means that the name is unknown, repeated or out of order, since the
            // search never goes back.
            EXPECT_LT(next, op.params.size()) << calls[i].name.toStdString();
            ++i, ++params, ++next;
        }
        // The loop above also stops when the calls run out, so the bound has to be checked before
        // the result element is read.
        ASSERT_LT(i, calls.size());
        EXPECT_EQ(calls[i].kind, Kind::ParamInfo);
        EXPECT_EQ(calls[i].name, op.name + QStringLiteral("Result"));
        ++i, ++params;
    }
    EXPECT_EQ(methods, expected.methods);
    // This number includes the result elements, which were counted together with the parameters
    // above.
    EXPECT_EQ(params, expected.params);

    // Holds the descriptors by address. It proves two things: that a type class is registered
    // once, and that an element class comes after the type class it belongs to.
    std::set<const TypeDescriptor*> typeClasses;
    std::size_t classes = 0, simpleTypes = 0, itemNames = 0;
    for (; i < calls.size(); ++i) {
        const RegistrationCall& call = calls[i];
        SCOPED_TRACE(call.subject.toStdString());
        switch (call.kind) {
        case Kind::XSClass:
            ++classes;
            // Both kinds of class count towards classes, but only a type class enters the set. The
            // insertion reports false for a descriptor seen before, so a repeated type class fails
            // here.
            if (call.elementClass)
                EXPECT_TRUE(typeClasses.count(call.type));
            else
                EXPECT_TRUE(typeClasses.insert(call.type).second);
            break;
        case Kind::ExternalPropName: {
            ++itemNames;
            // Reading the previous call is within bounds because at least the three interface
            // calls precede this section. A type may have several item names in a row: each must
            // have the same type as its predecessor, so the chain leads back to that type's class.
            const RegistrationCall& before = calls[i - 1];
            EXPECT_EQ(before.type, call.type);
            EXPECT_TRUE((before.kind == Kind::XSClass && !before.elementClass) || before.kind == Kind::ExternalPropName);
            break;
        }
        case Kind::XSInfo:
            ++simpleTypes;
            break;
        // Also catches a method or parameter registration left over when the operations loop ended
        // too early, which the total alone would not show.
        default:
            ADD_FAILURE() << "an interface registration among the types";
        }
    }
    // The counts tell a shift between kinds apart from a plain surplus: one class more and one
    // simple type fewer would leave the total unchanged.
    EXPECT_EQ(classes, expected.classes);
    EXPECT_EQ(simpleTypes, expected.simpleTypes);
    EXPECT_EQ(itemNames, expected.itemNames);
}

TEST(CargoServiceRegistration, EachModuleMakesItsStatedRegistrationsInOrder)
{
    for (const ModuleCounts& m : moduleCounts()) {
        SCOPED_TRACE(m.module);
        // A fresh registry for each module, so its calls are checked without anything loaded by
        // another module.
        Registry registry;
        checkRegistrationOrder(recordRegistration(registry, m.registerModule), m);
    }
}

// Loaded in the library's order after the Cargas module, each module makes the same calls (the
// registries ignore what an earlier module registered); a second run in the same load makes none, and
// after the unload's finalization the next load registers again.
TEST(CargoServiceRegistration, InLibraryOrderOncePerLoad)
{
    // One registry serves the whole test, because the point here is what a module does when others
    // have already registered in it.
    Registry registry;
    services::registerWSCargas(registry);
    for (const ModuleCounts& m : moduleCounts()) {
        SCOPED_TRACE(m.module);
        checkRegistrationOrder(recordRegistration(registry, m.registerModule), m);
        // This second run makes no calls but still counts as a load, so from here on each module
        // needs two finalizations before it registers again.
        EXPECT_TRUE(recordRegistration(registry, m.registerModule).empty());
    }
    // Two runs, two finalizations: the counter is back at zero and the next load registers again.
    const std::vector<Register> finalize = {services::finalizeWSNFe, services::finalizeWSCTe, services::finalizeWSMDFe};
    // The count for each module goes from 2 to 1 with the first finalization, back to 2 with the
    // silent registration after it, and to 0 with the next two. Only then does a run make its full
    // number of calls again.
    for (std::size_t i = 0; i < finalize.size(); ++i) {
        const ModuleCounts& m = moduleCounts()[i];
        EXPECT_TRUE(registry.interfaces().find(m.interface()));
        finalize[i](registry);
        // A single finalization must not unload a module that was registered twice. If it did,
        // this run would return the module's full list of calls.
        EXPECT_TRUE(recordRegistration(registry, m.registerModule).empty());
        finalize[i](registry);
        finalize[i](registry);
        EXPECT_EQ(recordRegistration(registry, m.registerModule).size(), m.total) << m.module;
    }
}

// Expected figures for one interface, taken from its descriptor alone without any registry.
// Integers and decimals, which leave no trace among the registrations, are therefore counted here.
struct InterfaceShape {
    const InterfaceDescriptor& (*interface)();
    std::map<ElementKind, int> params;
    std::map<int, int> operationsByArity;
    // The listed names need not cover every operation. In INFe, 20 and 4 of the 34 operations are
    // listed and the other ten are spread over eight more types, which resultTypes accounts for.
    std::map<QString, int> results; // operations per result type, for the types several share
    int resultTypes;                // distinct result types
};

// The parameters of each interface by kind, the operations by number of parameters, and the result
// types, as the bindings count them.
TEST(CargoServiceInterfaces, ParametersResultsAndArityAsTheBindingsCountThem)
{
    // The two parameter tables check each other. For INFe the kinds add up to 76, and so do the
    // arities weighted by their operations: 15 + 22 + 9 + 4 + 10 + 6 + 10. A changed signature has
    // to be entered in both.
    const std::vector<InterfaceShape> shapes = {
        {cargo::INFe::interfaceDescriptor,
         {{ElementKind::String, 20}, {ElementKind::Int, 27}, {ElementKind::Decimal, 1}, {ElementKind::DateTime, 1},
          {ElementKind::Message, 14}, {ElementKind::Array, 9}, {ElementKind::Bytes, 4}},
         {{1, 15}, {2, 11}, {3, 3}, {4, 1}, {5, 2}, {6, 1}, {10, 1}},
         {{QStringLiteral("RetornoOfboolean"), 20}, {QStringLiteral("RetornoOfstring"), 4}},
         10},
        {cargo::ICTe::interfaceDescriptor,
         {{ElementKind::String, 37}, {ElementKind::Int, 44}, {ElementKind::Decimal, 3}, {ElementKind::Message, 15},
          {ElementKind::Array, 3}, {ElementKind::Enumeration, 12}, {ElementKind::Bytes, 1}},
         {{1, 16}, {2, 8}, {3, 2}, {4, 9}, {5, 4}, {6, 1}, {7, 1}, {8, 1}},
         {{QStringLiteral("RetornoOfboolean"), 20}, {QStringLiteral("RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU"), 8},
          {QStringLiteral("RetornoOfstring"), 1}},
         14},
        {cargo::IMDFe::interfaceDescriptor,
         {{ElementKind::String, 8}, {ElementKind::Int, 12}, {ElementKind::DateTime, 1}, {ElementKind::Message, 2},
          {ElementKind::Enumeration, 6}, {ElementKind::Bytes, 1}},
         {{1, 5}, {2, 1}, {4, 3}, {5, 1}, {6, 1}},
         {{QStringLiteral("RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU"), 4}, {QStringLiteral("RetornoOfboolean"), 3},
          {QStringLiteral("RetornoOfstring"), 1}},
         6},
    };
    for (const InterfaceShape& shape : shapes) {
        const InterfaceDescriptor& iface = shape.interface();
        SCOPED_TRACE(iface.name.toStdString());
        std::map<ElementKind, int> params;
        std::map<int, int> arity;
        std::map<QString, int> results;
        for (const OperationDescriptor& op : iface.operations) {
            ++arity[int(op.params.size())];
            for (const ParamDescriptor& p : op.params)
                ++params[p.kind];
            // Fatal because the lines after it read the message type of the result.
            ASSERT_EQ(op.result.kind, ElementKind::Message);
            EXPECT_EQ(op.result.messageType().ns.path, u"DUD.WebService");
            ++results[op.result.messageType().xmlName];
            // A byte stream is the only parameter of an upload, which returns text.
            for (const ParamDescriptor& p : op.params)
                if (p.kind == ElementKind::Bytes) {
                    EXPECT_EQ(op.params.size(), 1u) << op.name.toStdString();
                    EXPECT_EQ(op.result.messageType().xmlName, u"RetornoOfstring") << op.name.toStdString();
                }
        }
        // Compares whole maps, so a kind or an arity that the table does not list fails just as a
        // wrong count does.
        EXPECT_EQ(params, shape.params);
        EXPECT_EQ(arity, shape.operationsByArity);
        // Indexing inserts a name that is absent with a count of zero. A misspelt name in the
        // table thus fails here and also raises the number of result types compared below.
        for (const auto& [name, count] : shape.results)
            EXPECT_EQ(results[name], count) << name.toStdString();
        EXPECT_EQ(int(results.size()), shape.resultTypes);
    }
}

// The test framework builds a new fixture for each test, so neither registrations nor recorded
// requests carry over from one test to the next.
class CargoServices : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The Cargas module comes first, as in the library's load order. The modules after it then
        // meet a registry that already knows what Cargas registered.
        services::registerWSCargas(registry);
        services::registerWSNFe(registry);
        services::registerWSCTe(registry);
        services::registerWSMDFe(registry);
    }
    // Hands the caller an owned entry, which the tests check for null before they use it.
    std::unique_ptr<InterfaceEntry> entry(const InterfaceDescriptor& iface) const { return registry.interfaces().find(iface); }
    Registry registry;
    RecordingTransport transport;
};

// The registrations of the cases the bindings single out; "-" marks a parameter without one.
TEST_F(CargoServices, IrregularParametersRegisterAsStated)
{
    // One row is one parameter of one operation. A default-constructed ns expects a registration
    // that carries no namespace, which is a different case from "-", where the parameter must be
    // missing from the method altogether.
    struct Expected {
        const InterfaceDescriptor& (*iface)();
        const char* operation;
        const char* param;
        QString ns; // "-": no registration
        // The element name of an array's items, empty where the registration names none.
        const char* item;
        unsigned flags;
    };
    const QString none = QStringLiteral("-");
    // The rows show the pattern. Strings, messages and arrays are nillable, enumerations carry a
    // namespace but no flag, and decimals have no registration. The two dateTime parameters
    // differ: "dataEntregaNotaCliente" is nillable and "dataEvento" is unregistered, which decides
    // how a null is written in the golden requests. IntegrarDadosCTesAnteriores and
    // IntegrarDadosCTeAnteriores differ by one letter but take different content from different
    // namespaces.
    const std::vector<Expected> cases = {
        {cargo::INFe::interfaceDescriptor, "EnviarStreamImagemCanhoto", "imagem", kMessage, "", 0},
        {cargo::INFe::interfaceDescriptor, "EnviarArquivoXMLNFe", "arquivo", kMessage, "", 0},
        {cargo::INFe::interfaceDescriptor, "EnviarStreamImagemOcorrencia", "imagem", kMessage, "", 0},
        {cargo::INFe::interfaceDescriptor, "EnviarXMLNotaFiscal", "arquivo", kMessage, "", 0},
        {cargo::INFe::interfaceDescriptor, "EnviarImagemCanhoto", "dataEntregaNotaCliente", {}, "", flag::Nillable},
        {cargo::INFe::interfaceDescriptor, "EnviarImagemCanhoto", "latitude", {}, "", flag::Nillable},
        {cargo::INFe::interfaceDescriptor, "EnviarImagemCanhoto", "canhoto", none, "", 0},
        {cargo::INFe::interfaceDescriptor, "EnvioNFeColeta", "taraContainer", none, "", 0},
        {cargo::INFe::interfaceDescriptor, "EnvioNFeColeta", "listaLacres", kArrays, "string", flag::Nillable},
        {cargo::INFe::interfaceDescriptor, "EnvioNFeColeta", "listaChaves", kArrays, "string", flag::Nillable},
        {cargo::INFe::interfaceDescriptor, "IntegrarNotasFiscaisComAverbacaoeValePedagio", "ValePedagio",
         dc("Dominio.ObjetosDeValor.MDFe"), "", flag::Nillable},
        {cargo::INFe::interfaceDescriptor, "IntegrarNotasFiscaisComAverbacaoeValePedagio", "Averbacao",
         dc("Dominio.ObjetosDeValor.Embarcador.Carga"), "", flag::Nillable},
        {cargo::INFe::interfaceDescriptor, "IntegrarNotasFiscaisComAverbacaoeValePedagio", "TokensXMLNotasFiscais",
         dc("Dominio.ObjetosDeValor.Embarcador.NFe"), "TokenNF", flag::Nillable},
        {cargo::INFe::interfaceDescriptor, "RemoverNotaFiscal", "notaFiscal", dc("Dominio.ObjetosDeValor.WebService.Carga"), "",
         flag::Nillable},
        {cargo::INFe::interfaceDescriptor, "InformarNotasFiscaisPorNumeroControle", "notasFiscais",
         dc("Dominio.ObjetosDeValor.Embarcador.NFe"), "NotaFiscal", flag::Nillable},
        {cargo::INFe::interfaceDescriptor, "IntegrarDadosNotasFiscais", "notasFiscais", dc("Dominio.ObjetosDeValor.Embarcador.NFe"),
         "NotaFiscal", flag::Nillable},
        {cargo::INFe::interfaceDescriptor, "SolicitarCancelamentoDoPedido", "SolicitarCancelamentoDoPedidoResult",
         dc("DUD.WebService"), "", flag::Nillable},
        {cargo::ICTe::interfaceDescriptor, "AnularCTe", "valorCTeSustituicao", none, "", 0},
        {cargo::ICTe::interfaceDescriptor, "AnularCTe", "observacaoCTeSustituicao", {}, "", flag::Nillable},
        {cargo::ICTe::interfaceDescriptor, "QuitarTituloCTe", "valorAcrescimo", none, "", 0},
        {cargo::ICTe::interfaceDescriptor, "QuitarTituloCTe", "valorDesconto", none, "", 0},
        {cargo::ICTe::interfaceDescriptor, "BuscarCTesComplementaresAguardandoIntegracao", "codificarUTF8", {}, "", flag::Nillable},
        {cargo::ICTe::interfaceDescriptor, "BuscarCTeCanceladoPorProtocolo", "statusCTe", {}, "", flag::Nillable},
        {cargo::ICTe::interfaceDescriptor, "EnviarCTe", "cte", dc("Dominio.ObjetosDeValor.Embarcador.CTe"), "", flag::Nillable},
        {cargo::ICTe::interfaceDescriptor, "EnviarCTeAnterior", "cte", dc("Dominio.ObjetosDeValor.Embarcador.CTe"), "", flag::Nillable},
        {cargo::ICTe::interfaceDescriptor, "EnviarArquivoXMLCTe", "arquivo", kMessage, "", 0},
        {cargo::ICTe::interfaceDescriptor, "IntegrarDadosCTesAnteriores", "Ctes", dc("Dominio.ObjetosDeValor.Embarcador.CTe"), "CTe",
         flag::Nillable},
        {cargo::ICTe::interfaceDescriptor, "IntegrarCTesAnteriores", "TokensXMLCtes", dc("Dominio.ObjetosDeValor.Embarcador.CTe"),
         "TokenCte", flag::Nillable},
        {cargo::ICTe::interfaceDescriptor, "IntegrarDadosCTeAnteriores", "dadosCtes", dc("Dominio.ObjetosDeValor.WebService.CTe"), "",
         flag::Nillable},
        {cargo::ICTe::interfaceDescriptor, "BuscarCTesTk", "tipoDocumentoRetorno", dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"),
         "", 0},
        {cargo::ICTe::interfaceDescriptor, "BuscarCTesTk", "token", {}, "", flag::Nillable},
        {cargo::ICTe::interfaceDescriptor, "BuscarCTesTk", "inicio", none, "", 0},
        {cargo::IMDFe::interfaceDescriptor, "AtualizarSituacaoMDFeAquaviario", "statusMDFe", dc("Dominio.Enumeradores"), "", 0},
        {cargo::IMDFe::interfaceDescriptor, "AtualizarSituacaoMDFeAquaviario", "dataEvento", none, "", 0},
        {cargo::IMDFe::interfaceDescriptor, "AtualizarSituacaoMDFeAquaviario", "protocolo", {}, "", flag::Nillable},
        {cargo::IMDFe::interfaceDescriptor, "EnviarArquivoXMLMDFe", "arquivo", kMessage, "", 0},
        {cargo::IMDFe::interfaceDescriptor, "SolicitarEmissaoMDFe", "mdfeManual", dc("Dominio.ObjetosDeValor.WebService.MDFe"), "",
         flag::Nillable},
        {cargo::IMDFe::interfaceDescriptor, "EnviarMDFeAquaviario", "mdfeAquaviario", dc("Dominio.ObjetosDeValor.WebService.MDFe"), "",
         flag::Nillable},
        {cargo::IMDFe::interfaceDescriptor, "BuscarMDFes", "BuscarMDFesResult", dc("DUD.WebService"), "", flag::Nillable},
    };
    for (const Expected& e : cases) {
        SCOPED_TRACE(std::string(e.operation) + "/" + e.param);
        const auto registered = entry(e.iface());
        ASSERT_TRUE(registered);
        // Checked before the lookup, because value() returns a default-constructed entry for an
        // unknown key and the comparisons below would then report misleading differences.
        ASSERT_TRUE(registered->methods.contains(QString::fromUtf8(e.operation)));
        const MethodInfo method = registered->methods.value(QString::fromUtf8(e.operation));
        EXPECT_EQ(method.returnName, QString::fromUtf8(e.operation) + QStringLiteral("Result"));
        // The result carries two sets of flags: optional and nillable on the method, but nillable
        // alone on its entry among the parameters, as the rows ending in "Result" state.
        EXPECT_EQ(method.returnFlags, flag::Optional | flag::Nillable);
        // Nothing more can be compared for a parameter without a registration, so the case ends
        // once its absence is established.
        if (e.ns == none) {
            EXPECT_FALSE(method.params.contains(QString::fromUtf8(e.param)));
            continue;
        }
        ASSERT_TRUE(method.params.contains(QString::fromUtf8(e.param)));
        const ParamInfo info = method.params.value(QString::fromUtf8(e.param));
        EXPECT_EQ(info.namespaceUri, e.ns);
        EXPECT_EQ(info.arrayItemName, QString::fromUtf8(e.item));
        EXPECT_EQ(info.flags, e.flags);
    }
}

TEST_F(CargoServices, InterfacesRegisterTheirNamespaceEncodingActionAndDocumentStyle)
{
    // The action is given without the namespace: interface name, slash, operation name.
    struct Expected {
        const InterfaceDescriptor& (*iface)();
        const char* operation;
        const char* action;
    };
    for (const Expected& e : {Expected{cargo::INFe::interfaceDescriptor, "EnviarStreamImagemCanhoto", "INFe/EnviarStreamImagemCanhoto"},
                              Expected{cargo::INFe::interfaceDescriptor, "SolicitarCancelamentoDoPedido", "INFe/SolicitarCancelamentoDoPedido"},
                              Expected{cargo::ICTe::interfaceDescriptor, "BuscarCTes", "ICTe/BuscarCTes"},
                              Expected{cargo::IMDFe::interfaceDescriptor, "BuscarMDFes", "IMDFe/BuscarMDFes"},
                              Expected{cargo::IMDFe::interfaceDescriptor, "ConsultaStatusMDFePorChaveCTe", "IMDFe/ConsultaStatusMDFePorChaveCTe"}}) {
        const auto registered = entry(e.iface());
        ASSERT_TRUE(registered);
        EXPECT_EQ(registered->namespaceUri, kService);
        EXPECT_EQ(registered->encoding, u"utf-8");
        // An exact comparison, so an additional invoke option would fail here as well.
        EXPECT_EQ(registered->options, invoke::Document);
        // The action is worked out for each operation from what the interface registered, so
        // BuscarCTes must give kService followed by "ICTe/BuscarCTes".
        EXPECT_EQ(registered->soapAction(QString::fromUtf8(e.operation)), kService + QString::fromUtf8(e.action));
    }
}

// Every operation of the three interfaces, loaded as the library loads them.
TEST_F(CargoServices, SweepOverEveryOperation)
{
    // The three expected results equal the methods column of ModuleCounts. An operation added to
    // an interface changes the number in both places.
    EXPECT_EQ(services::testing::sweepOperations(registry, services::cargoCatalog(), QStringLiteral("WSNFe")), 34);
    EXPECT_EQ(services::testing::sweepOperations(registry, services::cargoCatalog(), QStringLiteral("WSCTe")), 42);
    EXPECT_EQ(services::testing::sweepOperations(registry, services::cargoCatalog(), QStringLiteral("WSMDFe")), 11);
}

// One call and the exact request it must produce. The lambdas capture the locals of the test by
// reference, so a case is only usable while that test runs.
struct GoldenRequest {
    const char* what;
    std::function<void()> call;
    // Interface and operation joined by a slash. The part after the slash also names the prepared
    // answer.
    const char* action;
    std::string body;
};

TEST_F(CargoServices, GoldenRequests)
{
    const cargo::INFe nfe(registry, transport);
    const cargo::ICTe cte(registry, transport);
    const cargo::IMDFe mdfe(registry, transport);
    const XSDateTime entrega(u"2024-03-05T14:30:00");
    // The trailing zero is deliberate: both envelopes that carry this value must show 3750.50, so
    // a decimal has to keep its digits instead of being normalised.
    const XSDecimal tara(u"3750.50");
    const StringArray lacres = {QStringLiteral("L1"), QStringLiteral("L2")};
    const StringArray chaves;
    WsCarga::Protocolos protocolo;
    // Only this member is set, and only it appears in the expected body. Members left unset are
    // not written.
    protocolo.setprotocoloIntegracaoCarga(12);
    cargo::Dominio_ObjetosDeValor_MDFe::ValePedagio vale;
    vale.setQuantidadeEixos(3);
    cargo::Dominio_ObjetosDeValor_Embarcador_Carga::Averbacao averbacao;
    averbacao.setNumeroApolice(QStringLiteral("AP-9"));
    EmbCTe::ArrayOfCTe anteriores;
    // The array takes ownership of the new element, and append gives access to it so that its key
    // can be set afterwards.
    anteriores.append(std::make_unique<EmbCTe::CTe>())->setChave(QStringLiteral("3524"));

    // The bodies show the writing rules. Prefixes are numbered as namespaces first occur, n1 being
    // the service; in IntegrarDadosCTesAnteriores the protocol brings n2 and the array n3. An
    // empty string becomes an empty element and a zero is sent as 0. A null pointer becomes nil
    // where the parameter is nillable. The upload's seven bytes become twelve base64 characters,
    // the last two of them padding.
    const std::vector<GoldenRequest> cases = {
        {"the document choice is sent as its text", [&] { cte.BuscarCTePorProtocolo(7, Enums::TipoDocumentoRetorno::Nenhum); },
         "ICTe/BuscarCTePorProtocolo",
         "<n1:BuscarCTePorProtocolo xmlns:n1=\"http://tempuri.org/\"><n1:protocoloCTe>7</n1:protocoloCTe>"
         "<n1:tipoDocumentoRetorno>Nenhum</n1:tipoDocumentoRetorno></n1:BuscarCTePorProtocolo>"},
        {"the token stands fourth", [&] { cte.BuscarCTesTk(nullptr, Enums::TipoDocumentoRetorno::XML, QStringLiteral("tk"), 0, 50); },
         "ICTe/BuscarCTesTk",
         "<n1:BuscarCTesTk xmlns:n1=\"http://tempuri.org/\"><n1:protocolo xsi:nil=\"true\"/>"
         "<n1:tipoDocumentoRetorno>XML</n1:tipoDocumentoRetorno><n1:token>tk</n1:token><n1:inicio>0</n1:inicio>"
         "<n1:limite>50</n1:limite></n1:BuscarCTesTk>"},
        {"the token stands last",
         [&] {
             // Here the token follows all other arguments, whereas BuscarCTesTk takes it before
             // the paging numbers. Arguments are passed by position, so the two calls cannot be
             // modelled on each other.
             cte.BuscarCTesPorPeriodoTk(QStringLiteral("01/03/2024"), QStringLiteral("31/03/2024"), Enums::TipoDocumentoRetorno::Todos, 0,
                                        100, QStringLiteral("OP"), QStringLiteral("A"), QStringLiteral("tk"));
         },
         "ICTe/BuscarCTesPorPeriodoTk",
         "<n1:BuscarCTesPorPeriodoTk xmlns:n1=\"http://tempuri.org/\"><n1:dataInicial>01/03/2024</n1:dataInicial>"
         "<n1:dataFinal>31/03/2024</n1:dataFinal><n1:tipoDocumentoRetorno>Todos</n1:tipoDocumentoRetorno><n1:inicio>0</n1:inicio>"
         "<n1:limite>100</n1:limite><n1:codigoTipoOperacao>OP</n1:codigoTipoOperacao><n1:situacao>A</n1:situacao>"
         "<n1:token>tk</n1:token></n1:BuscarCTesPorPeriodoTk>"},
        {"previous documents: an array of the transport-document content's CTe",
         [&] { cte.IntegrarDadosCTesAnteriores(&protocolo, &anteriores); }, "ICTe/IntegrarDadosCTesAnteriores",
         "<n1:IntegrarDadosCTesAnteriores xmlns:n1=\"http://tempuri.org/\"><n1:protocolo xmlns:n2=\"http://schemas.datacontract.org/2004/07/"
         "Dominio.ObjetosDeValor.WebService.Carga\"><n2:protocoloIntegracaoCarga>12</n2:protocoloIntegracaoCarga></n1:protocolo>"
         "<n1:Ctes xmlns:n3=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.CTe\"><n3:CTe>"
         "<n3:Chave>3524</n3:Chave></n3:CTe></n1:Ctes></n1:IntegrarDadosCTesAnteriores>"},
        {"annulment: the service's own spelling and a decimal without registration",
         [&] { cte.AnularCTe(5, QStringLiteral("02/04/2024"), &tara, {}, QStringLiteral("a"), QStringLiteral("s")); }, "ICTe/AnularCTe",
         "<n1:AnularCTe xmlns:n1=\"http://tempuri.org/\"><n1:protocoloCTe>5</n1:protocoloCTe>"
         "<n1:dataEventoDesacordo>02/04/2024</n1:dataEventoDesacordo><n1:valorCTeSustituicao>3750.50</n1:valorCTeSustituicao>"
         "<n1:cnpjTomador></n1:cnpjTomador><n1:observacaoCTeAnulacao>a</n1:observacaoCTeAnulacao>"
         "<n1:observacaoCTeSustituicao>s</n1:observacaoCTeSustituicao></n1:AnularCTe>"},
        {"ten parameters with the one dateTime",
         [&] {
             // The date is passed by pointer, which lets the next case leave it out with a null
             // pointer. The plain integers have no such choice and are always written.
             nfe.EnviarImagemCanhoto(QStringLiteral("-23.5"), QStringLiteral("-46.6"), 4, 81, QStringLiteral("img"), &entrega,
                                     QStringLiteral("3524"), 1001, 1, QStringLiteral("12345678000190"));
         },
         "INFe/EnviarImagemCanhoto",
         "<n1:EnviarImagemCanhoto xmlns:n1=\"http://tempuri.org/\"><n1:latitude>-23.5</n1:latitude><n1:longitude>-46.6</n1:longitude>"
         "<n1:usuario>4</n1:usuario><n1:canhoto>81</n1:canhoto><n1:tokenImagem>img</n1:tokenImagem>"
         "<n1:dataEntregaNotaCliente>2024-03-05T14:30:00</n1:dataEntregaNotaCliente><n1:chaveNFe>3524</n1:chaveNFe>"
         "<n1:numeroNota>1001</n1:numeroNota><n1:serieNota>1</n1:serieNota><n1:cnpjCpfEmissor>12345678000190</n1:cnpjCpfEmissor>"
         "</n1:EnviarImagemCanhoto>"},
        {"no delivery date: nil",
         [&] { nfe.EnviarImagemCanhoto({}, {}, 0, 0, {}, nullptr, {}, 0, 0, {}); }, "INFe/EnviarImagemCanhoto",
         "<n1:EnviarImagemCanhoto xmlns:n1=\"http://tempuri.org/\"><n1:latitude></n1:latitude><n1:longitude></n1:longitude>"
         "<n1:usuario>0</n1:usuario><n1:canhoto>0</n1:canhoto><n1:tokenImagem></n1:tokenImagem>"
         "<n1:dataEntregaNotaCliente xsi:nil=\"true\"/><n1:chaveNFe></n1:chaveNFe><n1:numeroNota>0</n1:numeroNota>"
         "<n1:serieNota>0</n1:serieNota><n1:cnpjCpfEmissor></n1:cnpjCpfEmissor></n1:EnviarImagemCanhoto>"},
        {"string arrays name their items \"string\"; an empty one is no array: nil",
         [&] { nfe.EnvioNFeColeta(QStringLiteral("OS1"), QStringLiteral("CONT1"), &tara, &lacres, &chaves); }, "INFe/EnvioNFeColeta",
         "<n1:EnvioNFeColeta xmlns:n1=\"http://tempuri.org/\"><n1:numeroOS>OS1</n1:numeroOS><n1:numeroContainer>CONT1</n1:numeroContainer>"
         "<n1:taraContainer>3750.50</n1:taraContainer><n1:listaLacres xmlns:n2=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\">"
         "<n2:string>L1</n2:string><n2:string>L2</n2:string></n1:listaLacres><n1:listaChaves xsi:nil=\"true\"/></n1:EnvioNFeColeta>"},
        {"endorsement and toll voucher in their own namespaces",
         [&] { nfe.IntegrarNotasFiscaisComAverbacaoeValePedagio(nullptr, nullptr, &averbacao, &vale); },
         "INFe/IntegrarNotasFiscaisComAverbacaoeValePedagio",
         "<n1:IntegrarNotasFiscaisComAverbacaoeValePedagio xmlns:n1=\"http://tempuri.org/\"><n1:protocolo xsi:nil=\"true\"/>"
         "<n1:TokensXMLNotasFiscais xsi:nil=\"true\"/><n1:Averbacao xmlns:n2=\"http://schemas.datacontract.org/2004/07/"
         "Dominio.ObjetosDeValor.Embarcador.Carga\"><n2:NumeroApolice>AP-9</n2:NumeroApolice></n1:Averbacao>"
         "<n1:ValePedagio xmlns:n3=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.MDFe\">"
         "<n3:QuantidadeEixos>3</n3:QuantidadeEixos></n1:ValePedagio></n1:IntegrarNotasFiscaisComAverbacaoeValePedagio>"},
        {"an upload sends its bytes", [&] { mdfe.EnviarArquivoXMLMDFe(QByteArray("<mdfe/>")); }, "IMDFe/EnviarArquivoXMLMDFe",
         "<n1:EnviarArquivoXMLMDFe xmlns:n1=\"http://tempuri.org/\"><n1:arquivo>PG1kZmUvPg==</n1:arquivo></n1:EnviarArquivoXMLMDFe>"},
        {"six parameters: text protocol, status enumeration by its wire name, no event date, which is left out: the parameter is not nillable",
         [&] {
             // The null fourth argument is "dataEvento", which disappears from the body, while the
             // empty last argument still produces an empty "motivo" element.
             mdfe.AtualizarSituacaoMDFeAquaviario(QStringLiteral("3524"), cargo::Dominio_Enumeradores::StatusMDFe::Autorizado, QStringLiteral("135"),
                                                  nullptr, QStringLiteral("ok"), {});
         },
         "IMDFe/AtualizarSituacaoMDFeAquaviario",
         "<n1:AtualizarSituacaoMDFeAquaviario xmlns:n1=\"http://tempuri.org/\"><n1:chaveMDFe>3524</n1:chaveMDFe>"
         "<n1:statusMDFe>Autorizado</n1:statusMDFe>"
         "<n1:protocolo>135</n1:protocolo><n1:mensagemRetornoSefaz>ok</n1:mensagemRetornoSefaz>"
         "<n1:motivo></n1:motivo></n1:AtualizarSituacaoMDFeAquaviario>"},
    };
    for (const GoldenRequest& c : cases) {
        SCOPED_TRACE(c.what);
        // The transport is shared by all cases, so earlier requests are dropped to let the check
        // below prove that this call sent exactly one.
        transport.sent.clear();
        // The answer has to be named after the operation called: section() turns
        // "ICTe/BuscarCTesTk" into "BuscarCTesTk". Its content is empty because only the request
        // matters here.
        transport.answer = response(QString::fromUtf8(c.action).section(u'/', 1), {});
        c.call();
        // Fatal because the next two lines read the first recorded request.
        ASSERT_EQ(transport.sent.size(), 1u);
        EXPECT_EQ(transport.sent[0].action, kService + QString::fromUtf8(c.action));
        // Compared as text, so element order, prefix numbers and the place of each namespace
        // declaration all count, not just the meaning of the XML.
        EXPECT_EQ(bodyOf(transport.sent[0].envelope), c.body);
    }
}

TEST_F(CargoServices, APageOfTwoTransportDocumentsReadsBack)
{
    const cargo::ICTe cte(registry, transport);
    // The page wrapper and its items come from different namespaces. The prefixes a and c are not
    // the ones the requests use, so reading depends on the namespaces they are bound to.
    transport.answer = response(
        QStringLiteral("BuscarCTes"),
        QStringLiteral("<BuscarCTesResult xmlns:a=\"http://schemas.datacontract.org/2004/07/DUD.WebService\""
                       " xmlns:c=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.CTe\">"
                       "<a:CodigoMensagem>200</a:CodigoMensagem><a:Objeto><a:Itens><c:CTe><c:Chave>35240001</c:Chave></c:CTe>"
                       "<c:CTe><c:Chave>35240002</c:Chave></c:CTe></a:Itens><a:NumeroTotalDeRegistro>2</a:NumeroTotalDeRegistro>"
                       "</a:Objeto><a:Status>true</a:Status></BuscarCTesResult>"));
    // The caller owns the answer. The page and the items read below belong to it and must not be
    // used after it is gone.
    std::unique_ptr<Dud::RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU> result = cte.BuscarCTes(nullptr, Enums::TipoDocumentoRetorno::PDF, 0, 2);
    // Checks the answer before its payload, since either may be null and the payload is
    // dereferenced below.
    ASSERT_TRUE(result && result->Objeto());
    EXPECT_EQ(result->CodigoMensagem(), 200);
    EXPECT_TRUE(result->Status());
    const Dud::PaginacaoOfCTepIzbOyUQ& page = *result->Objeto();
    EXPECT_EQ(page.NumeroTotalDeRegistro(), 2);
    // Fatal because both items are accessed by index afterwards.
    ASSERT_EQ(page.Itens().size(), 2u);
    // The items are of the WebService CTe type, not the Embarcador type that
    // IntegrarDadosCTesAnteriores sends. Both are called CTe and both have a Chave, so the
    // namespace alias is what tells them apart.
    const WsCTe::CTe* first = page.Itens().at(0);
    EXPECT_EQ(first->Chave(), u"35240001");
    EXPECT_TRUE(first->Chave_Specified());
    EXPECT_EQ(page.Itens().at(1)->Chave(), u"35240002");
    // Looks at the request of the same call, to show that the chosen document type was sent as its
    // text.
    EXPECT_NE(bodyOf(transport.sent.back().envelope).find("<n1:tipoDocumentoRetorno>PDF</n1:tipoDocumentoRetorno>"), std::string::npos);
}

// A boolean result whose payload is absent reads differently from false.
TEST_F(CargoServices, ABooleanResultWithoutItsPayloadIsNotFalse)
{
    const cargo::IMDFe mdfe(registry, transport);
    struct Case {
        const char* what;
        const char* content;
        bool specified, value;
    };
    // The first two cases return the same value and differ only in whether it was specified. The
    // last one also leaves out the status, which must not affect the payload.
    for (const Case& c : {Case{"absent", "<a:Status>true</a:Status>", false, false},
                          Case{"false", "<a:Objeto>false</a:Objeto><a:Status>true</a:Status>", true, false},
                          Case{"true", "<a:Objeto>true</a:Objeto>", true, true}}) {
        SCOPED_TRACE(c.what);
        // The wrapper is the same for each case; only the members inside the result element are
        // put in place of %1.
        transport.answer = response(QStringLiteral("SolicitarEncerramentoMDFePorChaveCTe"),
                                    QStringLiteral("<SolicitarEncerramentoMDFePorChaveCTeResult xmlns:a=\"http://schemas.datacontract.org/2004/07/"
                                                   "DUD.WebService\">%1</SolicitarEncerramentoMDFePorChaveCTeResult>")
                                        .arg(QString::fromUtf8(c.content)));
        std::unique_ptr<Dud::RetornoOfboolean> result = mdfe.SolicitarEncerramentoMDFePorChaveCTe(QStringLiteral("3524"));
        ASSERT_TRUE(result);
        // This flag is what separates "no answer" from "no": Objeto() gives false in both
        // situations, so code that needs the difference has to ask for the flag first.
        EXPECT_EQ(result->Objeto_Specified(), c.specified);
        EXPECT_EQ(result->Objeto(), c.value);
    }
}

} // namespace
