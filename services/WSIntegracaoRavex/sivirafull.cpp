/*
 * Describes one delivery service as three ports, all drawn from a single table of operations, and
 * registers them with their types. A flag chooses between the SOAP form, which has the full table
 * with typed parameters, and the HTTP form, which has the marked entries with text parameters.
 * Small helpers build the parameter descriptors, operation() joins them into an operation, and
 * port() wraps the finished list. Each port keeps its own descriptor, built on first use.
 * Registration adds the interfaces first and the types last.
 */
#include "services/WSIntegracaoRavex/sivirafull.h"

// The type registration of sivirafull.soap, generated beside the module routine that this file
// replaces (the interfaces come first, and they register no method information).
void ravex_sivirafull_registerTypes(platform::soap::Registry& registry, unsigned module);

namespace services::ravex {
namespace {

using namespace platform::soap;

const QString& moduleName()
{
    static const QString name = QStringLiteral("WSIntegracaoRavex");
    return name;
}

// Sets the name and leaves the kind at the descriptor's default, which stands for text throughout
// this table.
ParamDescriptor text(const char* name)
{
    ParamDescriptor p;
    p.name = QString::fromLatin1(name);
    return p;
}

ParamDescriptor value(const char* name, ElementKind kind)
{
    ParamDescriptor p = text(name);
    p.kind = kind;
    return p;
}

// Keeps the function that returns the type's descriptor and does not call it, so describing an
// operation does not build the descriptors of its messages.
ParamDescriptor message(const char* name, const TypeDescriptor& (*type)())
{
    ParamDescriptor p = value(name, ElementKind::Message);
    p.messageType = type;
    return p;
}

// Works as message() does, but fills arrayType; operation() looks at both pointers to tell whether
// there is a result.
ParamDescriptor array(const char* name, const ArrayDescriptor& (*type)())
{
    ParamDescriptor p = value(name, ElementKind::Array);
    p.arrayType = type;
    return p;
}

// One operation: Login and Senha, then its own parameters. An HTTP port passes every parameter
// as text; its results are the same XML types.
OperationDescriptor operation(const char* name, std::vector<ParamDescriptor> params, ParamDescriptor result, bool http)
{
    OperationDescriptor op;
    op.name = QString::fromLatin1(name);
    // The credentials are already text, so they are the same on all three ports.
    op.params = {text("Login"), text("Senha")};
    for (ParamDescriptor& p : params) {
        // On an HTTP port the parameter is rebuilt from its name alone, which drops its kind and
        // any message type. IdViagem, an Int on the SOAP port, becomes plain text here.
        if (http)
            p = text(p.name.toLatin1().constData());
        op.params.push_back(std::move(p));
    }
    // A result counts when it has a message or array type. One of a plain kind, such as a bare
    // Int, would be taken for no result; the table has messages, arrays and none.
    op.hasResult = result.messageType || result.arrayType;
    op.result = std::move(result);
    // The table's results come without a name and get it here: CancelarViagem answers with
    // CancelarViagemResult.
    if (op.hasResult)
        op.result.name = op.name + QStringLiteral("Result");
    return op;
}

// Has neither a message nor an array type, so operation() marks its operation as having no result.
const ParamDescriptor none{};

// The operations of a port in declaration order; the HTTP ports declare only those marked so.
std::vector<OperationDescriptor> operations(bool http)
{
    constexpr auto Int = ElementKind::Int;
    constexpr auto Bool = ElementKind::Boolean;
    constexpr auto DateTime = ElementKind::DateTime;
    // These results are shared by several entries. Their names stay empty because operation()
    // names its own copy.
    const ParamDescriptor retorno = message("", &types::Retorno::staticDescriptor);
    const ParamDescriptor adicionar = message("", &types::sgrAdicionarProgramacaoResult::staticDescriptor);
    const ParamDescriptor status = message("", &types::StatusVeiculo::staticDescriptor);
    // A function and not a constant, so that each of the three operations using it gets a fresh
    // vector whose contents can be moved away.
    const auto programacao = [] { return std::vector{text("CNPJUnidade"), value("IdUnidade", ElementKind::Int),
                                                     message("programacao", &types::programacao::staticDescriptor)}; };
    // Builds the filter for the period queries. With cancelled set, viagensCanceladas goes between
    // viagemFechadas and periodoHoras, giving four parameters; without it there are three.
    const auto periodo = [&](bool cancelled) {
        std::vector<ParamDescriptor> p{text("CNPJEmissor"), value("viagemFechadas", Bool)};
        if (cancelled)
            p.push_back(value("viagensCanceladas", Bool));
        p.push_back(value("periodoHoras", Int));
        return p;
    };
    // Keeps the HTTP mark beside the descriptor, since it serves the selection at the end and is
    // not part of the operation.
    struct Entry {
        OperationDescriptor op;
        bool onHttp;
    };
    std::vector<Entry> all;
    // Builds the operation in the form the http flag asks for, whether or not it is kept later.
    // The mark defaults to false, so a new entry appears on the SOAP port alone unless it passes
    // true.
    auto add = [&](const char* name, std::vector<ParamDescriptor> params, ParamDescriptor result, bool onHttp = false) {
        all.push_back({operation(name, std::move(params), std::move(result), http), onHttp});
    };
    add("sgrImportarProgramacao", programacao(), adicionar);
    add("sgrAdicionarProgramacao", programacao(), adicionar);
    add("sgrCancelaProgramacao",
        {text("CNPJUnidade"), value("IdUnidade", Int), text("cdProgramacao"), text("cdMotivoCancelaProg"),
         text("dsDetalhamentoCancela"), text("dsEmail")},
        message("", &types::sgrCancelaProgramacaoResult::staticDescriptor), true);
    add("sgrEditarProgramacao", programacao(), message("", &types::sgrEditarProgramacaoResult::staticDescriptor));
    add("sgrRetornaReservasCliente",
        {text("CNPJUnidade"), value("IdUnidade", Int), value("dtInicial", DateTime), value("dtFinal", DateTime)},
        message("", &types::sgrRetornaReservasClienteResult::staticDescriptor), true);
    add("Autenticar", {}, retorno, true);
    add("ImportarViagem", {message("Viagem", &types::Viagem::staticDescriptor)}, retorno);
    add("ImportarVendedor", {message("Vendedor", &types::Pessoa::staticDescriptor)}, retorno);
    add("ImportarGerente", {message("Gerente", &types::Pessoa::staticDescriptor)}, retorno);
    add("ImportarSupervisor", {message("Supervisor", &types::Pessoa::staticDescriptor)}, retorno);
    add("ImportarPromotor", {message("Promotor", &types::Pessoa::staticDescriptor)}, retorno);
    add("ImportarMotorista", {message("Motorista", &types::Motorista::staticDescriptor)}, retorno);
    // The one entry that gives back no result.
    add("GravarLog", {text("Texto"), text("Arquivo")}, none, true);
    add("ImportarCliente", {message("Cliente", &types::Cliente::staticDescriptor)}, retorno);
    add("ImportarTransportadora", {message("Transportadora", &types::Transportadora::staticDescriptor)}, retorno);
    add("ImportarProduto", {message("Produto", &types::Produto::staticDescriptor)}, retorno);
    // The HTTP ports describe the returned array with a descriptor of their own. RetornarAnomalias
    // and RetornarNFsEntregues make the same choice, so a change to one form of these arrays may
    // need its counterpart.
    add("RetornarViagemDevolucao", periodo(true),
        array("", http ? &types::ArrayOfRetornoDevolucao2_descriptor : &types::ArrayOfRetornoDevolucao_descriptor), true);
    add("CancelarViagem", {value("IdViagem", Int), text("Identificador"), text("Cnpj"), text("Anomalia")}, retorno, true);
    // Left unmarked, so the HTTP ports do not offer it although its parameters are all simple
    // values.
    add("ConsultaIndicadores",
        {value("IdUnidade", Int), text("TipoRetorno"), text("CNPJTransportadora"), value("InicioPeriodo", DateTime),
         value("FimPeriodo", DateTime)},
        array("", &types::ArrayOfIndicadores_descriptor));
    add("ImportarRoteiroViagem", {message("Roteiro", &types::RoteiroViagem::staticDescriptor)}, retorno);
    add("RetornarAnomalias", periodo(true),
        array("", http ? &types::ArrayOfAnomalia2_descriptor : &types::ArrayOfAnomalia_descriptor), true);
    add("RetornarNFsEntregues", periodo(false),
        array("", http ? &types::ArrayOfNotaEntregue2_descriptor : &types::ArrayOfNotaEntregue_descriptor), true);
    add("RetornarStatusVeiculo", {text("Placa")}, status, true);
    add("ConsultarPlacaDisponivel", {text("Placa")}, status, true);
    add("ImportarViagemFaturada", {message("Viagem", &types::Viagem::staticDescriptor)}, retorno);
    add("ImportarViagemPlanejada", {message("ViagemPlanejada", &types::ViagemPlanejada::staticDescriptor)}, retorno);
    add("CancelarViagemPlanejada", {value("IdViagem", Int), text("Identificador"), text("Anomalia")}, retorno, true);
    // The SOAP port keeps every entry and an HTTP port the marked ones. Both keep the table's
    // order, so CancelarViagem follows RetornarViagemDevolucao on all three ports.
    std::vector<OperationDescriptor> ops;
    for (Entry& e : all)
        if (!http || e.onHttp)
            ops.push_back(std::move(e.op));
    return ops;
}

// Runs the whole table again for each port; the static descriptors below hold the outcome so that
// this happens once per port.
InterfaceDescriptor port(const char* name, bool http)
{
    InterfaceDescriptor i;
    i.name = QString::fromLatin1(name);
    i.operations = operations(http);
    return i;
}

} // namespace

const InterfaceDescriptor& siviraFullWebServiceSoap()
{
    static const InterfaceDescriptor descriptor = port("SiviraFullWebServiceSoap", false);
    return descriptor;
}

// Has the same operations as the POST port but is a separate object with its own name, so that
// each can be registered as an interface.
const InterfaceDescriptor& siviraFullWebServiceHttpGet()
{
    static const InterfaceDescriptor descriptor = port("SiviraFullWebServiceHttpGet", true);
    return descriptor;
}

const InterfaceDescriptor& siviraFullWebServiceHttpPost()
{
    static const InterfaceDescriptor descriptor = port("SiviraFullWebServiceHttpPost", true);
    return descriptor;
}

void registerWSIntegracaoRavex(Registry& registry)
{
    if (!registry.enterModuleRegistration(moduleName()))
        return;
    auto& interfaces = registry.interfaces();
    const NamespaceRef& ns = types::Retorno::staticDescriptor().ns;
    // The namespace comes from the Retorno type, which keeps the ports in the same one as that
    // message. It is resolved to text here because the action below is built as a string.
    const QString serviceNamespace = registry.settings().resolve(ns);
    interfaces.registerInterface(siviraFullWebServiceSoap(), ns, QStringLiteral("utf-8"));
    // The slash is added here, so the action for Autenticar is the resolved namespace followed by
    // /Autenticar.
    interfaces.registerDefaultSOAPAction(siviraFullWebServiceSoap(), serviceNamespace + QStringLiteral("/%operationName%"));
    interfaces.registerInvokeOptions(siviraFullWebServiceSoap(), invoke::Document);
    // The HTTP ports: RPC style, with an empty action.
    for (const InterfaceDescriptor* http : {&siviraFullWebServiceHttpGet(), &siviraFullWebServiceHttpPost()}) {
        // No document option is set in this loop, unlike for the SOAP port above, which leaves
        // these two in RPC style.
        interfaces.registerInterface(*http, ns, QStringLiteral("utf-8"));
        interfaces.registerDefaultSOAPAction(*http, QString());
    }
    ravex_sivirafull_registerTypes(registry, 0x1);
}

void finalizeWSIntegracaoRavex(Registry& registry)
{
    registry.finalizeModule(moduleName());
}

} // namespace services::ravex
