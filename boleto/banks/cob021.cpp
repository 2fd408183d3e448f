/*
 * Computes the two-digit ASBACE check and uses it to close the free field of bank 021. The modulo
 * 10 digit comes first, and the modulo 11 step may then change it, so the pair is valid only once
 * both steps have run. The nosso número has its own, separate pair of modulo 11 digits.
 */
#include "boleto/banks/cob021.h"

#include "boleto/banks/regras_comuns.h"

namespace boleto::regras {

// Weights alternate 2, 1, 2 from the right, and taking 9 from a product above 9 equals adding its
// digits. For "25": 5 x 2 = 10 counts as 1, 2 x 1 = 2, the sum is 3 and the digit is 7.
int Modulo10Asbace(const QString& numero)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = numero.size() - 1; i >= 0; --i) {
        const int produto = ValorDigito(numero[i]) * peso;
        soma += produto > 9 ? produto - 9 : produto;
        // Switches the weight between 2 and 1.
        peso = 3 - peso;
    }
    const int m = soma % 10;
    return m == 0 ? 0 : 10 - m;
}

int Modulo11Asbace(const QString& numero, int& primeiroDigito)
{
    // A remainder of 1 would give 11 - 1 = 10, which is not a single digit. The first digit is
    // then raised by one, 9 wrapping to 0, and the remainder taken again; the caller's variable is
    // changed in place.
    for (;;) {
        const int r = resto11(numero + QString::number(primeiroDigito), 7);
        if (r != 1)
            return r == 0 ? 0 : 11 - r;
        primeiroDigito = (primeiroDigito + 1) % 10;
    }
}

QString DigitoAsbace(const QString& chave)
{
    int primeiro = Modulo10Asbace(chave);
    // Must run before `primeiro` is turned into text, since the call may change it.
    const int segundo = Modulo11Asbace(chave, primeiro);
    return QString::number(primeiro) + QString::number(segundo);
}

namespace {

// Banestes: a two-digit check of the nosso número, and the ASBACE key as the free field.
class TBanco021 final : public RegraComum {
public:
    static constexpr const char* kCodigo = "021";
    TBanco021() : RegraComum(kCodigo, "BANESTES", ArquivosBanco::Indisponivel) {}

    QString CalcularDigitoNossoNumero(const TTitulo& titulo) const override
    {
        const QString nn8 = nossoNumero(titulo, 8);
        const QString d1 = mod11(nn8, 9);
        // The second digit also covers the first, so the order of the two steps matters.
        return d1 + mod11(nn8 + d1, 10);
    }

    QString GetCampoLivreCodigoBarra(const TTitulo& titulo) const override
    {
        const TContaBancaria& conta = titulo.Cedente->ContaBancaria;
        // The key has 8 + 11 + 4 = 23 characters, and the two check digits bring the free field to
        // 25.
        const QString chave = nossoNumero(titulo, 8) + ajusta(conta.NumeroConta + conta.DigitoConta, 11, "NumeroConta")
            + QStringLiteral("4021");
        return chave + DigitoAsbace(chave);
    }

    void FormatarBoleto(const TTitulo& titulo, TextosBoleto& textos) const override
    {
        textos.AgenciaCodigoCedente = agencia4(titulo) + u'/' + ajusta(titulo.Cedente->CodigoCedente, 11, "CodigoCedente")
            + u'-' + titulo.Cedente->DigitoCodigoCedente;
        textos.NossoNumero = nossoNumero(titulo, 8) + u'-' + digito(titulo);
        textos.Carteira = ajusta(titulo.Carteira, 2, "Carteira");
        textos.EspecieDocumento = QStringLiteral("DM");
        textos.UsoBanco = Aparar(titulo.Cedente->ContaBancaria->UsoBanco);
    }
};

} // namespace

void registraCob021(RegistroBancos& registro)
{
    registra<TBanco021>(registro);
}

} // namespace boleto::regras
