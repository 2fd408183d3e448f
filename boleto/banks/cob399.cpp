/*
 * Implements bank 399 and the day number that its unregistered slips carry. CobrancaRegistrada
 * selects the path: registered slips build the free field from number, agency and account,
 * unregistered ones from payee code, shortened number and DataJuliana. The check digit follows the
 * same switch, with a different last argument to mod11.
 */
#include "boleto/banks/cob399.h"

#include "boleto/banks/regras_comuns.h"

namespace boleto::regras {

int DataJuliano(platform::fmt::DateTime data)
{
    // 31/12/2024 is day 366, so the result is 3664. An early day has fewer digits: 01/01/2030
    // gives 10, and the free field brings DataJuliana to four positions. An invalid QDate reports
    // 0 for both parts, giving 0.
    const QDate dia = data.date();
    return dia.dayOfYear() * 10 + dia.year() % 10;
}

namespace {

// HSBC: registered slips (CobrancaRegistrada not 0) and unregistered ones follow different rules.
class TBanco399 final : public RegraComum {
public:
    static constexpr const char* kCodigo = "399";
    TBanco399() : RegraComum(kCodigo, "HSBC", ArquivosBanco::Indisponivel) {}

    QString CalcularDigitoNossoNumero(const TTitulo& titulo) const override
    {
        if (titulo.CobrancaRegistrada != 0)
            return mod11(nossoNumero(titulo, 10), 7);
        // The number goes in as stored here, with no fixed width.
        return mod11(titulo.NossoNumero, 9);
    }

    QString GetCampoLivreCodigoBarra(const TTitulo& titulo) const override
    {
        if (titulo.CobrancaRegistrada != 0) {
            const QString nn10 = nossoNumero(titulo, 10);
            // contaCompleta yields seven digits plus the hyphen in both its shapes, so removing
            // the hyphen leaves 10 + 1 + 4 + 7 + 3 = 25 positions.
            return nn10 + mod11(nn10, 7) + agencia4(titulo) + contaCompleta(titulo).remove(u'-') + QStringLiteral("001");
        }
        const QString& nn = titulo.NossoNumero;
        // The last three characters of the number are left out: 12345678 enters as 12345, filled
        // to thirteen. With three characters or fewer nothing remains of it. The widths are 7 + 13
        // + 4 + 1 = 25.
        return ajusta(titulo.Cedente->CodigoCedente, 7, "CodigoCedente")
            + ajusta(nn.size() > 3 ? nn.left(nn.size() - 3) : QString(), 13, "NossoNumero")
            + ajusta(titulo.DataJuliana, 4, "DataJuliana") + u'2';
    }

    void FormatarBoleto(const TTitulo& titulo, TextosBoleto& textos) const override
    {
        textos.EspecieDocumento.clear();
        // For other values the remaining texts keep what the caller had in them.
        if (titulo.CobrancaRegistrada != 1)
            return;
        textos.AgenciaCodigoCedente = agencia4(titulo) + u'/' + contaCompleta(titulo);
        textos.NossoNumero = nossoNumero(titulo, 10) + u'-' + digito(titulo);
        textos.UsoBanco = Aparar(titulo.Cedente->ContaBancaria->UsoBanco);
    }

private:
    // Account "-" digit: six and one positions for the correspondent 637 with a one-character
    // digit, five and two otherwise.
    static QString contaCompleta(const TTitulo& titulo)
    {
        const TContaBancaria& conta = titulo.Cedente->ContaBancaria;
        if (conta.BancoCorrespondente == QLatin1String("637") && conta.DigitoConta.size() == 1)
            return ajusta(conta.NumeroConta, 6, "NumeroConta") + u'-' + conta.DigitoConta;
        return ajusta(conta.NumeroConta, 5, "NumeroConta") + u'-' + ajusta(conta.DigitoConta, 2, "DigitoConta");
    }
};

} // namespace

void registraCob399(RegistroBancos& registro)
{
    // Unlike the plain registrations of the other banks, this one also names the operation
    // DataJuliano.
    registra<TBanco399>(registro, {Operacao::DataJuliano});
}

} // namespace boleto::regras
