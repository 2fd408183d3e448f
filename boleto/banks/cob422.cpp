/*
 * Implements bank 422: check digit, barcode free field and printed texts. All three read the nosso
 * número with eight positions, so the digit matches the number beside it. agencia5 and
 * digitoCedente serve both the barcode and the printed payee line, and a change to either shows up
 * in both.
 */
#include "boleto/banks/regras_comuns.h"

namespace boleto::regras {
namespace {

class TBanco422 final : public RegraComum {
public:
    static constexpr const char* kCodigo = "422";
    TBanco422() : RegraComum(kCodigo, "Banco Safra", ArquivosBanco::Indisponivel) {}

    QString CalcularDigitoNossoNumero(const TTitulo& titulo) const override
    {
        return Modulo11Alternativo(nossoNumero(titulo, 8), 9, false);
    }

    QString GetCampoLivreCodigoBarra(const TTitulo& titulo) const override
    {
        // Widths 1 + 5 + 8 + 1 + 8 + 1 + 1 fill the 25 positions. The check digit is forced to one
        // position so that the closing 2 stays in the last place.
        return u'7' + agencia5(titulo) + ajusta(titulo.Cedente->ContaBancaria->NumeroConta, 8, "NumeroConta")
            + digitoCedente(titulo) + nossoNumero(titulo, 8) + ajusta(digito(titulo), 1, "DigitoNossoNumero") + u'2';
    }

    void FormatarBoleto(const TTitulo& titulo, TextosBoleto& textos) const override
    {
        textos.AgenciaCodigoCedente = agencia5(titulo) + u'/' + ajusta(titulo.Cedente->CodigoCedente, 8, "CodigoCedente")
            + u'-' + digitoCedente(titulo);
        textos.NossoNumero = nossoNumero(titulo, 8) + u'-' + digito(titulo);
        textos.Carteira = ajusta(titulo.Carteira, 2, "Carteira");
        textos.EspecieDocumento = QStringLiteral("DM");
        textos.UsoBanco = Aparar(titulo.Cedente->ContaBancaria->UsoBanco);
    }

private:
    // Five positions, where most banks here use agencia4: agency 1234 becomes 01234.
    static QString agencia5(const TTitulo& titulo) { return ajusta(titulo.Cedente->ContaBancaria->CodigoAgencia, 5, "CodigoAgencia"); }
    static QString digitoCedente(const TTitulo& titulo)
    {
        return ajusta(titulo.Cedente->DigitoCodigoCedente, 1, "DigitoCodigoCedente");
    }
};

} // namespace

void registraCob422(RegistroBancos& registro)
{
    registra<TBanco422>(registro);
}

} // namespace boleto::regras
