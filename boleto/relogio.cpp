/*
 * Holds one shared, replaceable clock function that agora() calls when one is set; otherwise it
 * reads the system time.
 */
#include "boleto/relogio.h"

namespace boleto {
namespace {
Relogio& relogioAtual()
{
    static Relogio relogio;
    return relogio;
}
} // namespace

platform::fmt::DateTime agora()
{
    const Relogio& relogio = relogioAtual();
    return relogio ? relogio() : platform::fmt::DateTime::now();
}

void defineRelogio(Relogio relogio)
{
    relogioAtual() = std::move(relogio);
}

RelogioFixo::RelogioFixo(platform::fmt::DateTime instante)
{
    defineRelogio([instante] { return instante; });
}

RelogioFixo::~RelogioFixo()
{
    // Leaves the system clock in place, not one set earlier.
    defineRelogio({});
}

} // namespace boleto
