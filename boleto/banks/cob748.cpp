/*
 * Implements bank 748, whose barcode holds two check digits that depend on each other. The first
 * covers agency, post, payee and number, and becomes part of the free field; the second covers
 * everything before it in that field. agenciaPostoCedente feeds both, so a change there alters the
 * two digits as well as the barcode.
 */
#include "boleto/banks/regras_comuns.h"

namespace boleto::regras {
namespace {

// Sicredi: the free field closes with its own modulo 11 digit.
class TBanco748 final : public RegraComum {
public:
    static constexpr const char* kCodigo = "748";
    TBanco748() : RegraComum(kCodigo, "SICREDI", ArquivosBanco::Falso) {}

    QString CalcularDigitoNossoNumero(const TTitulo& titulo) const override
    {
        return mod11(agenciaPostoCedente(titulo) + nossoNumero(titulo, 8), 9);
    }

    QString GetCampoLivreCodigoBarra(const TTitulo& titulo) const override
    {
        // Number and digit are joined before the width is set: 24200001 with digit 5 gives
        // 242000015. The string then has 1 + 1 + 9 + 11 + 2 = 24 positions.
        const QString t = (titulo.CobrancaRegistrada == 1 ? u'1' : u'3') + ajusta(titulo.Carteira, 1, "Carteira")
            + ajusta(titulo.NossoNumero + digito(titulo), 9, "NossoNumero") + agenciaPostoCedente(titulo)
            + QStringLiteral("10");
        // The closing digit is the 25th position and must come last, since it reads the whole of
        // t.
        return t + mod11(t, 9);
    }

    // The nosso número is printed as the check digit reads it: year (2) "/" sequence (6).
    void FormatarBoleto(const TTitulo& titulo, TextosBoleto& textos) const override
    {
        const TContaBancaria& conta = titulo.Cedente->ContaBancaria;
        const QString nn8 = nossoNumero(titulo, 8);
        textos.AgenciaCodigoCedente = agencia4(titulo) + u'.' + conta.PostoAgencia + u'.' + cedente5(titulo);
        // 24200001 with digit 5 prints as 24/200001-5.
        textos.NossoNumero = nn8.left(2) + u'/' + nn8.mid(2) + u'-' + digito(titulo);
        textos.Carteira = ajusta(titulo.Carteira, 3, "Carteira");
        textos.EspecieDocumento = QStringLiteral("DM");
        // A blank value leaves the text as the caller had it.
        if (!Aparar(conta.UsoBanco).isEmpty())
            textos.UsoBanco = ajustaTexto(conta.UsoBanco, 7);
    }

private:
    static QString cedente5(const TTitulo& titulo) { return ajusta(titulo.Cedente->CodigoCedente, 5, "CodigoCedente"); }
    // Agency (4), post (2) and the payee code (5), or the account (5) when there is no payee code.
    static QString agenciaPostoCedente(const TTitulo& titulo)
    {
        const TContaBancaria& conta = titulo.Cedente->ContaBancaria;
        const QString cedente = cedente5(titulo);
        return agencia4(titulo) + ajusta(conta.PostoAgencia, 2, "PostoAgencia")
            + (cedente == QLatin1String("00000") ? ajusta(conta.NumeroConta, 5, "NumeroConta") : cedente);
    }
};

} // namespace

void registraCob748(RegistroBancos& registro)
{
    registra<TBanco748>(registro);
}

} // namespace boleto::regras
