/*
 * Registers bank 246 with the rules it inherits from RegraAgenciaCincoPosicoes; the class adds
 * just the constructor arguments, and registraCob246 makes it reachable from outside.
 */
#include "boleto/banks/agencia_carteira.h"

namespace boleto::regras {
namespace {

class TBanco246 final : public RegraAgenciaCincoPosicoes {
public:
    static constexpr const char* kCodigo = "246";
    TBanco246() : RegraAgenciaCincoPosicoes(kCodigo, "ABC do Brasil", ArquivosBanco::Indisponivel) {}
};

} // namespace

void registraCob246(RegistroBancos& registro)
{
    registra<TBanco246>(registro);
}

} // namespace boleto::regras
