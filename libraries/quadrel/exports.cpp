// Quadrel: the first plug-in library. Loading it runs the module registrations and
// the start-up block; the host then talks to it only through its exports (DBSync,
// LibExit and the diagnostics are shared with the second library).
#include "boleto/mapas/de_dados_para_json.h"
#include "boleto/registro_bancos.h"
#include "libraries/common/cargo_modules.h"
#include "libraries/common/diagnostics.h"
#include "libraries/common/export_macro.h"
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
#include "platform/soap/registry.h"

namespace {

// The first library creates its dialogs from the newest to the oldest.
const quadrel::SingleInstance creationOrder[] = {
    quadrel::PesquisaGlobal5Instance, quadrel::PesquisaGlobal2Instance, quadrel::PesquisaGlobalInstance,
    quadrel::ErroInstance,           quadrel::DataModuleInstance,
};
const quadrel::LibraryInstances instances{creationOrder, creationOrder};

// Runs at load (process attach) and at unload (process detach): the modules'
// initialization in link order, then the start-up block; finalization in reverse.
struct LibraryInstance {
    LibraryInstance()
    {
        // An error here reaches the host through DBSync, never as an exception out of the loader.
        quadrel::CarregaBiblioteca([] {
            boleto::registraClassesBancos();
            boleto::mapasDeDadosParaJSON();
            auto& soap = platform::soap::registry();
            services::cep::registerWS_CEP(soap);
            services::atm::registerU_AverbacaoSeguroATM(soap);
            services::ravex::registerWSIntegracaoRavex(soap);
            services::safetrace::registerWSIntegracaoSafeTrace(soap);
            services::visilog::registerU_RoterizacaoVisilogWS(soap);
            services::registerApisulLogProd(soap);
            quadrel::iniciaModulosCargo();
            services::invoicecare::registerInvoiceCareServices1(soap);
            services::mde::registerWS_MDE(soap);
            services::pamcard::registerWS_PamCard(soap);
            services::registerApisulLog(soap);
            quadrel::IniciaBiblioteca(instances);
            quadrel::registerDiagnosticsQuery(QStringLiteral("demo:gratificacao:"), &quadrel::gratificacao::demonstraRelatorio);
            quadrel::registerDiagnosticsQuery(QStringLiteral("boleto:classes"),
                                              [](const QString&) { return boleto::registroBancos().nomes().join(u','); });
        });
    }
    ~LibraryInstance()
    {
        auto& soap = platform::soap::registry();
        services::finalizeApisulLog(soap);
        services::pamcard::finalizeWS_PamCard(soap);
        services::mde::finalizeWS_MDE(soap);
        services::invoicecare::finalizeInvoiceCareServices1(soap);
        quadrel::finalizaModulosCargo();
        services::finalizeApisulLogProd(soap);
        services::visilog::finalizeU_RoterizacaoVisilogWS(soap);
        services::safetrace::finalizeWSIntegracaoSafeTrace(soap);
        services::ravex::finalizeWSIntegracaoRavex(soap);
        services::atm::finalizeU_AverbacaoSeguroATM(soap);
        services::cep::finalizeWS_CEP(soap);
        quadrel::FinalizaBiblioteca();
    }
};
const LibraryInstance instance;

} // namespace

QUADREL_EXPORT void Ex_F_RFaturamentoBrutoGratificacaoMotorista(void*, bool Modal)
{
    quadrel::AbreRFaturamentoBrutoGratificacaoMotorista(Modal);
}
