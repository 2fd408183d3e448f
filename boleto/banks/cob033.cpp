/*
 * Gives the rules for bank 033 and registers them. The length of the nosso número selects a 7 or
 * 12 digit form, which numero() applies to the check digit, the free field and the printed text
 * alike.
 */
#include "boleto/banks/regras_comuns.h"

namespace boleto::regras {
namespace {

// Santander: a nosso número of more than seven characters takes the long form of 12 digits.
class TBanco033 final : public RegraComum {
public:
    static constexpr const char* kCodigo = "033";
    TBanco033() : RegraComum(kCodigo, "Santander", ArquivosBanco::Indisponivel) {}

    QString CalcularDigitoNossoNumero(const TTitulo& titulo) const override
    {
        return mod11(numero(titulo), 9);
    }

    QString GetCampoLivreCodigoBarra(const TTitulo& titulo) const override
    {
        // Five zeros bring the short form to 12 digits, so the free field has one width for both:
        // 1 + 7 + 12 + 1 + 1 + 3 = 25.
        const QString nn = formaLonga(titulo) ? numero(titulo) : QStringLiteral("00000") + numero(titulo);
        return u'9' + ajusta(titulo.Cedente->CodigoCedente, 7, "CodigoCedente") + nn + digito(titulo) + u'0'
            + ajusta(titulo.Carteira, 3, "Carteira");
    }

    void FormatarBoleto(const TTitulo& titulo, TextosBoleto& textos) const override
    {
        const QString& cedente = titulo.Cedente->CodigoCedente;
        // A payee code longer than seven characters is printed with nine positions, a shorter one
        // with seven.
        textos.AgenciaCodigoCedente = agencia4(titulo) + u'/' + ajusta(cedente, cedente.size() > 7 ? 9 : 7, "CodigoCedente");
        textos.NossoNumero = numero(titulo) + u'-' + digito(titulo);
        textos.Carteira = ajusta(titulo.Carteira, 3, "Carteira");
        textos.EspecieDocumento = QStringLiteral("DM");
        textos.UsoBanco = Aparar(titulo.Cedente->ContaBancaria->UsoBanco);
    }

private:
    // Measures the number as stored: seven characters stay short, eight already give the 12-digit
    // form.
    static bool formaLonga(const TTitulo& titulo) { return titulo.NossoNumero.size() > 7; }
    static QString numero(const TTitulo& titulo) { return nossoNumero(titulo, formaLonga(titulo) ? 12 : 7); }
};

} // namespace

void registraCob033(RegistroBancos& registro)
{
    registra<TBanco033>(registro);
}

} // namespace boleto::regras
