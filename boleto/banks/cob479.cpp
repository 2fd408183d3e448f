/*
 * Implements bank 479: check digit, barcode free field and printed texts. The barcode carries the
 * full fourteen positions of the nosso número, although the digit next to it covers just the last
 * eight.
 */
#include "boleto/banks/regras_comuns.h"

namespace boleto::regras {
namespace {

class TBanco479 final : public RegraComum {
public:
    static constexpr const char* kCodigo = "479";
    TBanco479() : RegraComum(kCodigo, "Bank Boston", ArquivosBanco::Indisponivel) {}

    // The last 8 digits of a number the free field carries in 14.
    QString CalcularDigitoNossoNumero(const TTitulo& titulo) const override
    {
        // The width is set before the cut, so a short number still gives eight digits: 12345
        // becomes 00000000012345 and then 00012345.
        return mod11(nossoNumero(titulo, 14).right(8), 9);
    }

    QString GetCampoLivreCodigoBarra(const TTitulo& titulo) const override
    {
        // Widths 9 + 14 + 1 + 1 fill the 25 positions.
        return ajusta(titulo.Cedente->CodigoCedente, 9, "CodigoCedente") + nossoNumero(titulo, 14) + digito(titulo) + u'8';
    }

    void FormatarBoleto(const TTitulo& titulo, TextosBoleto& textos) const override
    {
        const TContaBancaria& conta = titulo.Cedente->ContaBancaria;
        textos.AgenciaCodigoCedente = conta.CodigoAgencia + u'/' + titulo.Cedente->CodigoCedente;
        // The number is filled with spaces on paper, unlike in the barcode.
        textos.NossoNumero = ajusta(titulo.NossoNumero, 14, "NossoNumero", u' ') + u'-' + digito(titulo);
        textos.Carteira = ajustaDireita(titulo.Carteira, 3, u' ');
        textos.EspecieDocumento = QStringLiteral("DM");
        textos.UsoBanco = Aparar(conta.UsoBanco);
    }
};

} // namespace

void registraCob479(RegistroBancos& registro)
{
    registra<TBanco479>(registro);
}

} // namespace boleto::regras
