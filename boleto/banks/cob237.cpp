/*
 * Gives the rules for bank 237 and registers them. The account's correspondent bank steers each
 * method: it can change the digits under the check digit, the number and account in the free
 * field, and the printed form. A new correspondent therefore has to be considered in all three
 * methods.
 */
#include "boleto/banks/digito_p.h"
#include "boleto/relogio.h"

namespace boleto::regras {
namespace {

// Bradesco, also for accounts held through the correspondents 320, 422, 229 and 707.
class TBanco237 final : public RegraDigitoP {
public:
    static constexpr const char* kCodigo = "237";
    TBanco237() : RegraDigitoP(kCodigo, "BRADESCO S.A.", ArquivosBanco::Falso) {}

    QString CalcularDigitoNossoNumero(const TTitulo& titulo) const override
    {
        const TContaBancaria& conta = titulo.Cedente->ContaBancaria;
        // Two positions of the correspondent's agency and nine of the number take the place of the
        // usual eleven.
        if (conta.BancoCorrespondente == QLatin1String("320"))
            return digitoP(carteira2(titulo) + ajusta(conta.CodigoAgenciaCorrespondente, 2, "CodigoAgenciaCorrespondente")
                           + nossoNumero(titulo, 9));
        // The check digit covers the same composed number that the free field and the printed text
        // use for 422.
        if (conta.BancoCorrespondente == QLatin1String("422"))
            return digitoP(carteira2(titulo) + numero422(titulo));
        return RegraDigitoP::CalcularDigitoNossoNumero(titulo);
    }

    QString GetCampoLivreCodigoBarra(const TTitulo& titulo) const override
    {
        const TContaBancaria& conta = titulo.Cedente->ContaBancaria;
        const QString& correspondente = conta.BancoCorrespondente;
        const QString numero = correspondente == QLatin1String("422") ? numero422(titulo) : nossoNumero(titulo, 11);
        // For 229 and 707 the payee code takes the seven positions that otherwise hold the account
        // number.
        const QString conta7 = correspondente == QLatin1String("229") || correspondente == QLatin1String("707")
            ? ajusta(titulo.Cedente->CodigoCedente, 7, "CodigoCedente")
            : ajusta(conta.NumeroConta, 7, "NumeroConta");
        // Either kind of number has 11 digits, so the total is 4 + 2 + 11 + 7 + 1 = 25.
        return agencia4(titulo) + carteira2(titulo) + numero + conta7 + u'0';
    }

    void FormatarBoleto(const TTitulo& titulo, TextosBoleto& textos) const override
    {
        const TContaBancaria& conta = titulo.Cedente->ContaBancaria;
        textos.AgenciaCodigoCedente = agenciaCodigoCedente(titulo);
        textos.EspecieDocumento = QStringLiteral("DM");
        const QString dv = digito(titulo);
        // The standard form needs both no correspondent and the value 1 in NossoNumeroRegraPadrao.
        // Carteira 009 with 12345678901 prints as 009/1234/5678901 and the check digit.
        if (conta.BancoCorrespondente.isEmpty() && conta.NossoNumeroRegraPadrao == 1) {
            const QString carteira3 = ajusta(titulo.Carteira, 3, "Carteira");
            const QString nn11 = nossoNumero(titulo, 11);
            textos.NossoNumero = carteira3 + u'/' + nn11.left(4) + u'/' + nn11.mid(4) + u'-' + dv;
            textos.Carteira = carteira3;
            usoBanco7(titulo, textos);
        } else if (conta.BancoCorrespondente == QLatin1String("422")) {
            textos.NossoNumero = carteira2(titulo) + u'/' + numero422(titulo) + u'-' + dv;
            textos.Carteira = carteira2(titulo);
            const QString uso = Aparar(conta.UsoBanco);
            // The fixed text applies only when the account gives none of its own.
            textos.UsoBanco = uso.isEmpty() ? QStringLiteral("CIP130") : uso;
        } else {
            // Reached by the other correspondents and by accounts without one that do not use the
            // standard form.
            textos.NossoNumero = carteira2(titulo) + u'/' + nossoNumero(titulo, 11) + u'-' + dv;
            textos.Carteira = carteira2(titulo);
            textos.UsoBanco = conta.UsoBanco;
        }
    }

private:
    // The current year's two digits, the nosso número (8) and its alternative modulo 11 digit.
    static QString numero422(const TTitulo& titulo)
    {
        const QString nn8 = nossoNumero(titulo, 8);
        // The parts make 2 + 8 + 1 = 11 digits. The year is read from the clock at each call, so
        // the check digit, barcode and printed text of a slip agree only when made in the same
        // year.
        return agora().date().toString(QStringLiteral("yy")) + nn8 + Modulo11Alternativo(nn8, 9, false);
    }
};

} // namespace

void registraCob237(RegistroBancos& registro)
{
    registra<TBanco237>(registro);
}

} // namespace boleto::regras
