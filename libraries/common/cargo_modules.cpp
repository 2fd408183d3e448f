#include "libraries/common/cargo_modules.h"

#include "platform/soap/registry.h"
#include "services/cargo_registration.h"

namespace quadrel {

void iniciaModulosCargo()
{
    auto& soap = platform::soap::registry();
    services::registerWSCargas(soap);
    services::registerWSNFe(soap);
    services::registerWSCTe(soap);
    services::registerWSMDFe(soap);
}

void finalizaModulosCargo()
{
    auto& soap = platform::soap::registry();
    services::finalizeWSMDFe(soap);
    services::finalizeWSCTe(soap);
    services::finalizeWSNFe(soap);
    services::finalizeWSCargas(soap);
}

} // namespace quadrel
