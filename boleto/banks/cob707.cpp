/*
 * Gives bank 707 its printed texts and inherits the check digit and the free field from
 * RegraAgenciaCarteira.
 */
#include "boleto/banks/agencia_carteira.h"

namespace boleto::regras {
namespace {

class TBanco707 final : public RegraAgenciaCarteira {
public:
    static constexpr const char* kCodigo = "707";
    TBanco707() : RegraAgenciaCarteira(kCodigo, "DAYCOVAL", ArquivosBanco::Falso) {}

    void FormatarBoleto(const TTitulo& titulo, TextosBoleto& textos) const override
    {
        const TContaBancaria& conta = titulo.Cedente->ContaBancaria;
        const QString nn = carteira3(titulo) + u'/' + nossoNumero(titulo, 10);
        // The agency's digit stands after a hyphen here but directly after the agency in the nosso
        // número: 1234 and 5 print as 1234-5 in this line and as 12345 in the other.
        textos.AgenciaCodigoCedente = agencia4(titulo) + u'-' + conta.DigitoAgencia + u'/'
            + ajusta(titulo.Cedente->CodigoCedente, 7, "CodigoCedente") + u'-' + titulo.Cedente->DigitoCodigoCedente;
        textos.NossoNumero = agencia4(titulo) + conta.DigitoAgencia + u'/' + nn + u'-' + digito(titulo);
        textos.UsoBanco = conta.UsoBanco;
        textos.Carteira = carteira3(titulo);
        textos.EspecieDocumento = QStringLiteral("DM");
    }
};

} // namespace

void registraCob707(RegistroBancos& registro)
{
    registra<TBanco707>(registro);
}

} // namespace boleto::regras
