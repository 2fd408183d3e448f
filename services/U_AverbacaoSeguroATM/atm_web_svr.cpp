/*
 * Describes an insurance web service whose parameters and results are all text, and registers it
 * under one module name. The descriptor is built on first use and shared afterwards, so the
 * registration and any other caller read the same object. Registration first asks the registry for
 * entry to the module, then adds the interface and its action; finalizing hands back the same
 * module name.
 */
#include "services/U_AverbacaoSeguroATM/atm_web_svr.h"

#include "services/data_module/data_packet_operations.h"

namespace services::atm {
namespace {

using platform::soap::ElementKind;
using platform::soap::InterfaceDescriptor;
using platform::soap::OperationDescriptor;

const QString& moduleName()
{
    static const QString name = QStringLiteral("U_AverbacaoSeguroATM");
    return name;
}

// Puts usuario, senha and codatm before the operation's own parameters, so the lists below leave
// them out. averbaCTe, given just xmlCTe, ends with four parameters in the order usuario, senha,
// codatm, xmlCTe.
OperationDescriptor operation(const char* name, std::initializer_list<const char*> params)
{
    OperationDescriptor op;
    op.name = QString::fromLatin1(name);
    for (const char* p : {"usuario", "senha", "codatm"})
        op.params.push_back(data_module::param(p, ElementKind::String));
    for (const char* p : params)
        op.params.push_back(data_module::param(p, ElementKind::String));
    op.result = data_module::result(ElementKind::String);
    return op;
}

} // namespace

const InterfaceDescriptor& atmWebSvrPortType()
{
    // The lambda runs once, even when several threads make the first call, and the reference stays
    // valid until the program ends.
    static const InterfaceDescriptor descriptor = [] {
        InterfaceDescriptor i;
        i.name = QStringLiteral("ATMWebSvrPortType");
        i.operations.push_back(operation("averbaCTe", {"xmlCTe"}));
        i.operations.push_back(operation("averbaCTe20", {"xmlCTe"}));
        i.operations.push_back(operation("averbaNFe", {"xmlNFe"}));
        i.operations.push_back(operation("averbaNFe20", {"xmlNFe"}));
        // "ValorContainner" is the service's own spelling.
        i.operations.push_back(operation(
            "averbaATM",
            {"Serie", "Numero", "UFOrigem", "UFDestino", "Urbano", "TipoMercadoria", "ValorMercadoria", "Placa",
             "CodigoLiberacao", "CPFMotorista", "CNPJEmissor", "OCD", "IC", "RI", "TranspProprio", "DataEmissao",
             "TipoDocto", "TipoTransporte", "TipoMovimento", "TaxaRCFDC", "PercursoComplementar",
             "PercursoComplementarTransporte", "PercursoComplementarUFOrigem", "PercursoComplementarUFDestino",
             "RGMotorista", "Ramo", "Filial", "Rastreado", "Escolta", "Observacoes", "ValorContainner",
             "ValorAcessorios", "MeiosProprios", "DataEmbarque", "ValorFrete", "ValorDespesas", "ValorImpostos",
             "ValorLucrosEsperados", "ValorAvarias", "CodigoDaMercadoria", "HoraEmbarque", "CEPOrigem", "CEPDestino",
             "CNPJDDR", "MercadoriaNova", "TipoDeViagem"}));
        // An empty list still gives three parameters, the caller's fields that operation() adds.
        i.operations.push_back(operation("listaErros", {}));
        i.operations.push_back(
            operation("AddBackMail", {"aplicacao", "assunto", "remetentes", "destinatarios", "corpo", "chave", "chaveresp"}));
        return i;
    }();
    return descriptor;
}

void registerU_AverbacaoSeguroATM(platform::soap::Registry& registry)
{
    // A refusal leaves the registry as it is, so nothing is registered a second time.
    if (!registry.enterModuleRegistration(moduleName()))
        return;
    auto& interfaces = registry.interfaces();
    interfaces.registerInterface(atmWebSvrPortType(), platform::soap::NamespaceRef::literal(QStringLiteral("urn:ATMWebSvr")),
                                 QStringLiteral("ISO-8859-1"));
    // %operationName% stands for the called operation: averbaNFe goes out with the action
    // urn:ATMWebSvr#averbaNFe.
    interfaces.registerDefaultSOAPAction(atmWebSvrPortType(), QStringLiteral("urn:ATMWebSvr#%operationName%"));
}

void finalizeU_AverbacaoSeguroATM(platform::soap::Registry& registry)
{
    registry.finalizeModule(moduleName());
}

} // namespace services::atm
