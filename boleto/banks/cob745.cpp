/*
 * Implements bank 745: check digit, barcode free field and printed texts. The agreement code,
 * brought to nine positions by convenio, identifies the payee in both the barcode and the printed
 * line.
 */
#include "boleto/banks/regras_comuns.h"

namespace boleto::regras {
namespace {

class TBanco745 final : public RegraComum {
public:
    static constexpr const char* kCodigo = "745";
    TBanco745() : RegraComum(kCodigo, "CITIBANK", ArquivosBanco::Indisponivel) {}

    QString CalcularDigitoNossoNumero(const TTitulo& titulo) const override
    {
        return mod11(nossoNumero(titulo, 11), 9);
    }

    QString GetCampoLivreCodigoBarra(const TTitulo& titulo) const override
    {
        // Widths 1 + 3 + 9 + 11 + 1 fill the 25 positions.
        return u'3' + ajusta(titulo.Carteira, 3, "Carteira") + convenio(titulo) + nossoNumero(titulo, 11) + digito(titulo);
    }

    // The printed nosso número is the barcode's: ten positions, eleven when it needs them.
    void FormatarBoleto(const TTitulo& titulo, TextosBoleto& textos) const override
    {
        textos.AgenciaCodigoCedente = agencia4(titulo) + u'/' + convenio(titulo);
        textos.NossoNumero = ajustaEntre(titulo.NossoNumero, 10, 11, "NossoNumero") + u'-' + digito(titulo);
        // Two kinds of document set this text; for the others it keeps what the caller had in it.
        if (titulo.EspecieDocumento == TEspecieDocumento::edDuplicataMercantil)
            textos.EspecieDocumento = QStringLiteral("DM");
        else if (titulo.EspecieDocumento == TEspecieDocumento::edDuplicataMercantialIndicacao)
            textos.EspecieDocumento = QStringLiteral("DMI");
        textos.UsoBanco = Aparar(titulo.Cedente->ContaBancaria->UsoBanco);
    }

private:
    static QString convenio(const TTitulo& titulo)
    {
        // Aparar runs first, so blanks around the code do not count towards the nine positions.
        return ajusta(Aparar(titulo.Cedente->CodigoConvenio), 9, "CodigoConvenio");
    }
};

} // namespace

void registraCob745(RegistroBancos& registro)
{
    registra<TBanco745>(registro);
}

} // namespace boleto::regras
