/*
 * Gives the check digit, free field and printed texts for bank 001 and registers them. All three
 * rest on one choice, the length of the agreement code, which sets the nosso número to 17 or 11
 * digits. numero() makes that choice for the check digit and the printed text, while the free
 * field makes it through convenio7().
 */
#include "boleto/banks/regras_comuns.h"

namespace boleto::regras {
namespace {

// Banco do Brasil: an agreement code of seven characters makes the nosso número 17 digits long.
class TBanco001 final : public RegraComum {
public:
    static constexpr const char* kCodigo = "001";
    TBanco001() : RegraComum(kCodigo, "Banco do Brasil SA", ArquivosBanco::Indisponivel) {}

    QString CalcularDigitoNossoNumero(const TTitulo& titulo) const override
    {
        return mod11(numero(titulo), 9);
    }

    QString GetCampoLivreCodigoBarra(const TTitulo& titulo) const override
    {
        // The long number leaves no room for agency and payee code: 6 zeros + 17 + 2 make the 25
        // positions.
        if (convenio7(titulo))
            return QStringLiteral("000000") + nossoNumero(titulo, 17) + carteira2(titulo);
        // The short form also makes 25: 11 + 4 + 8 + 2.
        return nossoNumero(titulo, 11) + agencia4(titulo) + cedente8(titulo) + carteira2(titulo);
    }

    void FormatarBoleto(const TTitulo& titulo, TextosBoleto& textos) const override
    {
        const TContaBancaria& conta = titulo.Cedente->ContaBancaria;
        textos.AgenciaCodigoCedente = agencia4(titulo) + u'-' + conta.DigitoAgencia + u'/' + cedente8(titulo) + u'-'
            + titulo.Cedente->DigitoCodigoCedente;
        textos.NossoNumero = numero(titulo);
        // The digit is optional on the slip, and neither free field form includes it.
        if (conta.ImprimirDigitoBoleto == 1)
            textos.NossoNumero += u'-' + digito(titulo);
        textos.Carteira = carteira2(titulo);
        textos.EspecieDocumento = QStringLiteral("DM");
        textos.UsoBanco = Aparar(conta.UsoBanco);
    }

private:
    // Counts characters of the code as stored, so blanks around it count towards the seven.
    static bool convenio7(const TTitulo& titulo) { return titulo.Cedente->CodigoConvenio.size() == 7; }
    static QString numero(const TTitulo& titulo) { return nossoNumero(titulo, convenio7(titulo) ? 17 : 11); }
    static QString carteira2(const TTitulo& titulo) { return ajusta(titulo.Carteira, 2, "Carteira"); }
    static QString cedente8(const TTitulo& titulo) { return ajusta(titulo.Cedente->CodigoCedente, 8, "CodigoCedente"); }
};

} // namespace

void registraCob001(RegistroBancos& registro)
{
    registra<TBanco001>(registro);
}

} // namespace boleto::regras
