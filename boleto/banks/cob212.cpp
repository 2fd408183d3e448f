/*
 * Registers bank 212, whose check digit, free field and printed texts all come from the shared
 * agency and carteira classes.
 */
#include "boleto/banks/agencia_carteira.h"

namespace boleto::regras {
namespace {

class TBanco212 final : public RegraAgenciaCincoPosicoes {
public:
    static constexpr const char* kCodigo = "212";
    TBanco212() : RegraAgenciaCincoPosicoes(kCodigo, " Banco Original S/A", ArquivosBanco::Indisponivel) {}
};

} // namespace

void registraCob212(RegistroBancos& registro)
{
    registra<TBanco212>(registro);
}

} // namespace boleto::regras
