/*
 * Registers bank 457 as a RegraDigitoPCarteira2 with its own code and name; every rule it applies
 * is inherited.
 */
#include "boleto/banks/digito_p.h"

namespace boleto::regras {
namespace {

class TBanco457 final : public RegraDigitoPCarteira2 {
public:
    static constexpr const char* kCodigo = "457";
    TBanco457() : RegraDigitoPCarteira2(kCodigo, "UY3", ArquivosBanco::Falso) {}
};

} // namespace

void registraCob457(RegistroBancos& registro)
{
    registra<TBanco457>(registro);
}

} // namespace boleto::regras
