/*
 * Fills the shared bank registry by calling one registration function per bank, once per process.
 * The macro block declares those functions and the list below calls them, so a new bank needs an
 * entry in both.
 */
#include "boleto/registro_bancos.h"

namespace boleto {
namespace regras {
// The code is pasted as text, so 001 yields registraCob001 and is not read as an octal number.
#define QUADREL_BANCO(codigo) void registraCob##codigo(RegistroBancos& registro);
QUADREL_BANCO(707) QUADREL_BANCO(237) QUADREL_BANCO(001) QUADREL_BANCO(004) QUADREL_BANCO(275)
QUADREL_BANCO(356) QUADREL_BANCO(033) QUADREL_BANCO(341) QUADREL_BANCO(453) QUADREL_BANCO(422)
QUADREL_BANCO(399) QUADREL_BANCO(479) QUADREL_BANCO(409) QUADREL_BANCO(347) QUADREL_BANCO(653)
QUADREL_BANCO(745) QUADREL_BANCO(748) QUADREL_BANCO(756) QUADREL_BANCO(104) QUADREL_BANCO(246)
QUADREL_BANCO(212) QUADREL_BANCO(643) QUADREL_BANCO(224) QUADREL_BANCO(021) QUADREL_BANCO(604)
QUADREL_BANCO(329) QUADREL_BANCO(457) QUADREL_BANCO(094) QUADREL_BANCO(274)
#undef QUADREL_BANCO
} // namespace regras

void registraClassesBancos()
{
    using namespace regras;
    static bool registrados = false;
    if (registrados)
        return;
    // Set before the registrations run, so a repeated or nested call returns at once and no bank
    // is registered twice.
    registrados = true;
    RegistroBancos& r = registroBancos();
    // The order the bank modules load in.
    for (auto registra : {registraCob707, registraCob237, registraCob001, registraCob004, registraCob275,
                          registraCob356, registraCob033, registraCob341, registraCob453, registraCob422,
                          registraCob399, registraCob479, registraCob409, registraCob347, registraCob653,
                          registraCob745, registraCob748, registraCob756, registraCob104, registraCob246,
                          registraCob212, registraCob643, registraCob224, registraCob021, registraCob604,
                          registraCob329, registraCob457, registraCob094, registraCob274})
        registra(r);
}

} // namespace boleto
