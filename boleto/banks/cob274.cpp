/*
 * Registers bank 274 as a RegraDigitoPCarteira2 that overrides nothing and differs from its base
 * by its constructor arguments.
 */
#include "boleto/banks/digito_p.h"

namespace boleto::regras {
namespace {

class TBanco274 final : public RegraDigitoPCarteira2 {
public:
    static constexpr const char* kCodigo = "274";
    TBanco274() : RegraDigitoPCarteira2(kCodigo, "Banco BMP", ArquivosBanco::Falso) {}
};

} // namespace

void registraCob274(RegistroBancos& registro)
{
    registra<TBanco274>(registro);
}

} // namespace boleto::regras
