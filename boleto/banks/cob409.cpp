/*
 * Implements bank 409 with a chain of two check digits. The first covers the ten-position nosso
 * número, and segundoDigito needs that result before it can run. The free field and the printed
 * texts both compute the first digit once as dv and pass it on, so the pair stays consistent.
 */
#include "boleto/banks/regras_comuns.h"

namespace boleto::regras {
namespace {

// Unibanco: two check digits, the second over "1", the nosso número and the first.
class TBanco409 final : public RegraComum {
public:
    static constexpr const char* kCodigo = "409";
    TBanco409() : RegraComum(kCodigo, "UNIBANCO", ArquivosBanco::Indisponivel) {}

    QString CalcularDigitoNossoNumero(const TTitulo& titulo) const override
    {
        return mod11(nossoNumero(titulo, 10), 9);
    }

    QString GetCampoLivreCodigoBarra(const TTitulo& titulo) const override
    {
        const QString dv = digito(titulo);
        // The due date goes in as year, month and day: 12/02/2025 gives 250212. It must be valid,
        // because QDate::toString returns an empty string otherwise and the field ends up six
        // positions short of 2 + 6 + 4 + 1 + 10 + 1 + 1 = 25.
        return QStringLiteral("04") + titulo.DataVencimento.date().toString(QStringLiteral("yyMMdd")) + agencia4(titulo)
            + ajusta(titulo.Cedente->ContaBancaria->DigitoAgencia, 1, "DigitoAgencia") + nossoNumero(titulo, 10) + dv
            + segundoDigito(titulo, dv);
    }

    void FormatarBoleto(const TTitulo& titulo, TextosBoleto& textos) const override
    {
        const TContaBancaria& conta = titulo.Cedente->ContaBancaria;
        const QString dv = digito(titulo);
        textos.AgenciaCodigoCedente = ajusta(conta.CodigoAgencia, 4, "CodigoAgencia", u' ') + u'-'
            + ajusta(conta.DigitoAgencia, 1, "DigitoAgencia") + u'/' + ajusta(titulo.Cedente->CodigoCedente, 6, "CodigoCedente")
            + u'-' + ajusta(titulo.Cedente->DigitoCodigoCedente, 1, "DigitoCodigoCedente");
        // The 1 in front is the same one segundoDigito puts before the number.
        textos.NossoNumero = QStringLiteral("1/") + nossoNumero(titulo, 10) + dv + u'/' + segundoDigito(titulo, dv);
        textos.Carteira = ajustaDireita(titulo.Carteira, 3, u' ');
        textos.EspecieDocumento = QStringLiteral("DM");
        textos.UsoBanco = Aparar(conta.UsoBanco);
    }

private:
    static QString segundoDigito(const TTitulo& titulo, const QString& dv)
    {
        // For number 1234567890 and first digit 5 the input is 112345678905.
        return mod11(u'1' + nossoNumero(titulo, 10) + dv, 9);
    }
};

} // namespace

void registraCob409(RegistroBancos& registro)
{
    registra<TBanco409>(registro);
}

} // namespace boleto::regras
