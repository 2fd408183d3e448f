// Quadrel: the first plug-in library. Loading it runs the module registrations and
// the start-up block; the host then talks to it only through these exports.
#include "libraries/common/diagnostics.h"
#include "platform/db/handle.h"
#include "platform/soap/registry.h"
#include "reports/gratificacao/gratificacao_demo.h"
#include "reports/gratificacao/rfaturamento_bruto_gratificacao_motorista.h"
#include "runtime/library_lifecycle.h"
#include "apisul_modules.h"
#include "services/InvoiceCareServices1/invoice_care_services.h"
#include "services/U_AverbacaoSeguroATM/atm_web_svr.h"
#include "services/U_RoterizacaoVisilogWS/visilog_rotas.h"
#include "services/WSIntegracaoRavex/sivirafull.h"
#include "services/WSIntegracaoSafeTrace/leitor_carnes.h"
#include "services/WS_PamCard/wstransacional.h"
#include "services/WS_CEP/isdm_cep.h"
#include "services/WS_MDE/isdm.h"
#include "services/cargo_registration.h"

#define QUADREL_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Runs at load (process attach) and at unload (process detach): the modules'
// initialization in link order, then the start-up block; finalization in reverse.
struct LibraryInstance {
    LibraryInstance()
    {
        auto& soap = platform::soap::registry();
        services::cep::registerWS_CEP(soap);
        services::atm::registerU_AverbacaoSeguroATM(soap);
        services::ravex::registerWSIntegracaoRavex(soap);
        services::safetrace::registerWSIntegracaoSafeTrace(soap);
        services::visilog::registerU_RoterizacaoVisilogWS(soap);
        services::registerApisulLogProd(soap);
        services::registerWSCargas(soap);
        services::registerWSNFe(soap);
        services::registerWSCTe(soap);
        services::registerWSMDFe(soap);
        services::invoicecare::registerInvoiceCareServices1(soap);
        services::mde::registerWS_MDE(soap);
        services::pamcard::registerWS_PamCard(soap);
        services::registerApisulLog(soap);
        quadrel::IniciaBiblioteca();
        quadrel::registerDiagnosticsQuery(QStringLiteral("demo:gratificacao:"), &quadrel::gratificacao::demonstraRelatorio);
    }
    ~LibraryInstance()
    {
        auto& soap = platform::soap::registry();
        services::finalizeApisulLog(soap);
        services::pamcard::finalizeWS_PamCard(soap);
        services::mde::finalizeWS_MDE(soap);
        services::invoicecare::finalizeInvoiceCareServices1(soap);
        services::finalizeWSMDFe(soap);
        services::finalizeWSCTe(soap);
        services::finalizeWSNFe(soap);
        services::finalizeWSCargas(soap);
        services::finalizeApisulLogProd(soap);
        services::visilog::finalizeU_RoterizacaoVisilogWS(soap);
        services::safetrace::finalizeWSIntegracaoSafeTrace(soap);
        services::ravex::finalizeWSIntegracaoRavex(soap);
        services::atm::finalizeU_AverbacaoSeguroATM(soap);
        services::cep::finalizeWS_CEP(soap);
    }
};
const LibraryInstance instance;

} // namespace

QUADREL_EXPORT void DBSync(void*, QuadrelDatabaseHandle* handle, void*)
{
    quadrel::DBSync(handle);
}

QUADREL_EXPORT void LibExit()
{
    quadrel::LibExit();
}

QUADREL_EXPORT void Ex_F_RFaturamentoBrutoGratificacaoMotorista(void*, bool Modal)
{
    quadrel::AbreRFaturamentoBrutoGratificacaoMotorista(Modal);
}

QUADREL_EXPORT const char* QuadrelDiagnostics(const char* query)
{
    return quadrel::diagnostics(query);
}
