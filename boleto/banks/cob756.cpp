/*
 * Implements bank 756: check digit, barcode free field and printed texts. The payee code is used
 * in two widths: nine positions plus its digit for the check digit, but six, through cedente6, in
 * the barcode and on the slip. The weighted sum is done here by Modulo11Pesos3197 instead of the
 * common mod11.
 */
#include "boleto/banks/regras_comuns.h"

namespace boleto::regras {
namespace {

// Sicoob: the check digit weighs agency, payee code and nosso número by 3, 1, 9, 7 from the left.
class TBanco756 final : public RegraComum {
public:
    static constexpr const char* kCodigo = "756";
    TBanco756() : RegraComum(kCodigo, "SICOOB", ArquivosBanco::Falso) {}

    QString CalcularDigitoNossoNumero(const TTitulo& titulo) const override
    {
        const TCedente& cedente = titulo.Cedente;
        return Modulo11Pesos3197(agencia4(titulo),
                                 ajusta(cedente.CodigoCedente, 9, "CodigoCedente")
                                     + ajusta(cedente.DigitoCodigoCedente, 1, "DigitoCodigoCedente"),
                                 titulo.NossoNumero);
    }

    // Positions 23 to 25 carry the instalment number right-aligned ("001" for the first).
    QString GetCampoLivreCodigoBarra(const TTitulo& titulo) const override
    {
        // Carteira appears twice, with one position and then with two: 1 gives 1 and 01. The parts
        // before the instalment add up to 1 + 4 + 2 + 6 + 1 + 7 + 1 = 22.
        return ajusta(titulo.Carteira, 1, "Carteira") + agencia4(titulo) + ajusta(titulo.Carteira, 2, "Carteira")
            + cedente6(titulo) + ajusta(titulo.Cedente->DigitoCodigoCedente, 1, "DigitoCodigoCedente")
            + nossoNumero(titulo, 7) + ajusta(digito(titulo), 1, "DigitoNossoNumero") + ajusta(titulo.Parcela, 3, "Parcela");
    }

    void FormatarBoleto(const TTitulo& titulo, TextosBoleto& textos) const override
    {
        const TContaBancaria& conta = titulo.Cedente->ContaBancaria;
        textos.AgenciaCodigoCedente = agencia4(titulo) + u'/' + cedente6(titulo) + titulo.Cedente->DigitoCodigoCedente;
        textos.NossoNumero = nossoNumero(titulo, 7);
        // The digit is printed on request, while the barcode carries it regardless.
        if (conta.ImprimirDigitoBoleto == 1)
            textos.NossoNumero += u'-' + digito(titulo);
        textos.Carteira = ajusta(titulo.Carteira, 1, "Carteira");
        textos.EspecieDocumento = QStringLiteral("DM");
        textos.UsoBanco = Aparar(conta.UsoBanco);
    }

private:
    static QString cedente6(const TTitulo& titulo)
    {
        // Leading zeros go first so that a code stored in a wider form fits: 000012345 becomes
        // 12345 and then 012345.
        return ajusta(RemoverZerosEsquerda(titulo.Cedente->CodigoCedente), 6, "CodigoCedente");
    }

    static QString Modulo11Pesos3197(const QString& agencia, const QString& cliente, const QString& nossoNumero)
    {
        static constexpr int pesos[] = {3, 1, 9, 7};
        // The widths are fixed at 4 + 10 + 7 because weights count from the left; one position
        // more or less would shift them all. Here nossoNumero is the parameter, which hides the
        // inherited method.
        const QString numero = ajusta(agencia, 4, "CodigoAgencia") + ajusta(cliente, 10, "CodigoCedente")
            + ajusta(nossoNumero, 7, "NossoNumero");
        int soma = 0;
        for (qsizetype i = 0; i < numero.size(); ++i)
            soma += ValorDigito(numero[i]) * pesos[i % 4];
        // Agency 0001, payee 0000000019 and number 0000021 sum to 7 + 3 + 9 + 14 + 3 = 36; the
        // remainder is 3 and the digit 8. Remainders 0 and 1 would give 11 and 10, which do not
        // fit one position, and become 0.
        const int digito = 11 - soma % 11;
        return QString::number(digito >= 10 ? 0 : digito);
    }
};

} // namespace

void registraCob756(RegistroBancos& registro)
{
    registra<TBanco756>(registro);
}

} // namespace boleto::regras
