// The five invoice-mirror entry points. Each receives a reference to the host's
// variable that holds its invoice-mirror window and passes it on to the firm's layout.
#include "libraries/common/export_macro.h"

#include <stdexcept>
#include <string>

namespace {

[[noreturn]] void layoutNotAvailable(const char* firm)
{
    throw std::runtime_error(std::string("The invoice-mirror layout ") + firm
                             + " is not available yet in this build of Quadrel_2; nothing was printed.");
}

} // namespace

QUADREL_EXPORT void ex_impressao_nota_espelho_cordalis(void* janela)
{
    layoutNotAvailable("Cordalis");
}

QUADREL_EXPORT void ex_impressao_nota_espelho_pradomar(void* janela)
{
    layoutNotAvailable("Pradomar");
}

QUADREL_EXPORT void ex_impressaonotaespelhotesqui(void* janela)
{
    layoutNotAvailable("Tesqui");
}

QUADREL_EXPORT void ex_impressao_nota_espelho_lumbrid(void* janela)
{
    layoutNotAvailable("Lumbrid");
}

QUADREL_EXPORT void ex_impressao_nota_espelho_ravessa(void* janela)
{
    layoutNotAvailable("Ravessa");
}
