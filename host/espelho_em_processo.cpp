/*
 * Finds the invoice-mirror functions linked into this program by their export names. The
 * constructor attaches the session's database handle, so an object must exist before entrada can
 * be asked for a function.
 */
#include "host/espelho_em_processo.h"

#include "mirror/impressao_espelho.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace host {

EspelhosEmProcesso::EspelhosEmProcesso(HostSession& session)
{
    auto handle = session.handle();
    database_.attach(handle);
}

QuadrelEspelhoEntry EspelhosEmProcesso::entrada(const char* exportacao) const
{
    using namespace quadrel::espelho;
    static const struct {
        const char* nome;
        QuadrelEspelhoEntry entrada;
    } entradas[] = {
        {"ex_impressao_nota_espelho_cordalis", &ImprimeEspelhoCordalis},
        {"ex_impressao_nota_espelho_pradomar", &ImprimeEspelhoPradomar},
        {"ex_impressaonotaespelhotesqui", &ImprimeEspelhoTesqui},
        {"ex_impressao_nota_espelho_lumbrid", &ImprimeEspelhoLumbrid},
        {"ex_impressao_nota_espelho_ravessa", &ImprimeEspelhoRavessa},
    };
    // Names are compared exactly, upper and lower case included.
    for (const auto& e : entradas)
        if (std::strcmp(e.nome, exportacao) == 0)
            return e.entrada;
    // An unknown name throws instead of giving a null pointer, so callers can call the result
    // unchecked.
    throw std::runtime_error(std::string("no invoice-mirror layout ") + exportacao);
}

} // namespace host
