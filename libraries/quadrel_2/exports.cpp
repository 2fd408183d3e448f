// Quadrel_2: the second plug-in library. Loading it runs the module registrations and
// the start-up block; the host then talks to it only through its exports (DBSync,
// LibExit and the diagnostics are shared with the first library; the invoice-mirror
// entry points are in mirror_exports.cpp).
#include "forms/pesquisa_global5_report.h"
#include "libraries/common/cargo_modules.h"
#include "libraries/common/diagnostics.h"
#include "libraries/common/export_macro.h"
#include "reports/conferencia_inventario/conferencia_demo.h"
#include "reports/conferencia_inventario/rconferencia_inventario.h"
#include "runtime/library_lifecycle.h"
#include "platform/soap/registry.h"
#include "services/U_AverbacaoSeguroATM/atm_web_svr.h"

namespace {

// The second library creates the older dialogs first, then its multi-selection dialog.
const quadrel::SingleInstance creationOrder[] = {
    quadrel::PesquisaGlobalInstance, quadrel::PesquisaGlobal2Instance, quadrel::PesquisaGlobal5Instance,
    quadrel::PesquisaGlobal5ReportInstance, quadrel::ErroInstance, quadrel::DataModuleInstance,
};
// LibExit leaves the multi-selection dialog to the application object, which frees it
// when the library is unloaded.
const quadrel::SingleInstance releaseOrder[] = {
    quadrel::PesquisaGlobalInstance, quadrel::PesquisaGlobal2Instance, quadrel::PesquisaGlobal5Instance,
    quadrel::ErroInstance, quadrel::DataModuleInstance,
};
const quadrel::LibraryInstances instances{creationOrder, releaseOrder};

// Runs at load (process attach) and at unload (process detach): the modules'
// initialization in link order, then the start-up block; finalization in reverse.
struct LibraryInstance {
    LibraryInstance()
    {
        // An error here reaches the host through DBSync, never as an exception out of the loader.
        quadrel::CarregaBiblioteca([] {
            services::atm::registerU_AverbacaoSeguroATM(platform::soap::registry());
            quadrel::iniciaModulosCargo();
            quadrel::IniciaBiblioteca(instances);
            quadrel::registerDiagnosticsQuery(QStringLiteral("demo:conferencia:"), &quadrel::conferencia::demonstraRelatorio);
        });
    }
    ~LibraryInstance()
    {
        quadrel::finalizaModulosCargo();
        services::atm::finalizeU_AverbacaoSeguroATM(platform::soap::registry());
        quadrel::FinalizaBiblioteca();
    }
};
const LibraryInstance instance;

} // namespace

QUADREL_EXPORT void Ex_F_RConferenciaInventario(void*, bool Modal)
{
    quadrel::AbreRConferenciaInventario(Modal);
}
