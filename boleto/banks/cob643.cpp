/*
 * Gives bank 643 its printed texts and inherits the check digit and the free field from
 * RegraAgenciaCarteira.
 */
#include "boleto/banks/agencia_carteira.h"

namespace boleto::regras {
namespace {

class TBanco643 final : public RegraAgenciaCarteira {
public:
    static constexpr const char* kCodigo = "643";
    TBanco643() : RegraAgenciaCarteira(kCodigo, "Banco Pine S/A", ArquivosBanco::Indisponivel) {}

    void FormatarBoleto(const TTitulo& titulo, TextosBoleto& textos) const override
    {
        const TContaBancaria& conta = titulo.Cedente->ContaBancaria;
        const QString nn = carteira3(titulo) + u'/' + nossoNumero(titulo, 10);
        textos.AgenciaCodigoCedente = agencia4(titulo) + u'/' + ajusta(titulo.Cedente->CodigoCedente, 7, "CodigoCedente");
        // The check digit follows the number without a separator: agency 1234, carteira 121,
        // number 1 and digit 7 print as 1234/121/00000000017.
        textos.NossoNumero = agencia4(titulo) + u'/' + nn + digito(titulo);
        textos.UsoBanco = conta.UsoBanco;
        textos.Carteira = carteira3(titulo);
        textos.EspecieDocumento = QStringLiteral("DM");
    }
};

} // namespace

void registraCob643(RegistroBancos& registro)
{
    registra<TBanco643>(registro);
}

} // namespace boleto::regras
