/*
 * Gives the rules for bank 004 and registers them. A seven-digit nosso número is the base of all
 * of them: its modulo 11 digit goes into both the free field and the printed text, so a change of
 * width must be made in each method.
 */
#include "boleto/banks/regras_comuns.h"

namespace boleto::regras {
namespace {

class TBanco004 final : public RegraComum {
public:
    static constexpr const char* kCodigo = "004";
    TBanco004() : RegraComum(kCodigo, "BANCO DO NORDESTE", ArquivosBanco::Indisponivel) {}

    QString CalcularDigitoNossoNumero(const TTitulo& titulo) const override
    {
        return mod11(nossoNumero(titulo, 7), 9);
    }

    QString GetCampoLivreCodigoBarra(const TTitulo& titulo) const override
    {
        const TContaBancaria& conta = titulo.Cedente->ContaBancaria;
        // The widths 4 + 7 + 1 + 7 + 1 + 2 and three fixed zeros make 25 positions.
        return agencia4(titulo) + ajusta(conta.NumeroConta, 7, "NumeroConta") + ajusta(conta.DigitoConta, 1, "DigitoConta")
            + nossoNumero(titulo, 7) + digito(titulo) + ajusta(titulo.Carteira, 2, "Carteira") + QStringLiteral("000");
    }

    void FormatarBoleto(const TTitulo& titulo, TextosBoleto& textos) const override
    {
        const TContaBancaria& conta = titulo.Cedente->ContaBancaria;
        // The agency digit and the payee digit are added as stored, so an empty one leaves its
        // separator with nothing before or after it.
        textos.AgenciaCodigoCedente = agencia4(titulo) + u'-' + conta.DigitoAgencia + u'/'
            + ajusta(titulo.Cedente->CodigoCedente, 7, "CodigoCedente") + u'-' + titulo.Cedente->DigitoCodigoCedente;
        textos.NossoNumero = nossoNumero(titulo, 7) + u'-' + digito(titulo);
        textos.Carteira = ajusta(titulo.Carteira, 2, "Carteira");
        textos.EspecieDocumento = QStringLiteral("DM");
        textos.UsoBanco = Aparar(conta.UsoBanco);
    }
};

} // namespace

void registraCob004(RegistroBancos& registro)
{
    registra<TBanco004>(registro);
}

} // namespace boleto::regras
