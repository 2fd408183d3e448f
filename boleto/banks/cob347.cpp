/*
 * Implements bank 347: a check digit, the barcode free field and the printed texts. The free field
 * and the printed payee line share a second digit, worked out by digitoCampoLivre from number,
 * agency and payee code. Both go through that helper and cedente7, so the slip and its barcode
 * show the same values.
 */
#include "boleto/banks/regras_comuns.h"

namespace boleto::regras {
namespace {

class TBanco347 final : public RegraComum {
public:
    static constexpr const char* kCodigo = "347";
    TBanco347() : RegraComum(kCodigo, "SUDAMERIS", ArquivosBanco::IndisponivelRemessaNoRetorno) {}

    // Neither the free field nor the printed texts use this digit. It takes the last 6 digits of a
    // number the free field carries in 13.
    QString CalcularDigitoNossoNumero(const TTitulo& titulo) const override
    {
        return mod11(ajusta(titulo.Carteira, 2, "Carteira") + nossoNumero(titulo, 13).right(6), 9);
    }

    QString GetCampoLivreCodigoBarra(const TTitulo& titulo) const override
    {
        // Widths 4 + 7 + 1 + 13 fill the 25 positions.
        return agencia4(titulo) + cedente7(titulo) + digitoCampoLivre(titulo) + nossoNumero(titulo, 13);
    }

    void FormatarBoleto(const TTitulo& titulo, TextosBoleto& textos) const override
    {
        textos.NossoNumero = nossoNumero(titulo, 13);
        textos.AgenciaCodigoCedente = agencia4(titulo) + u'.' + cedente7(titulo) + u'.' + digitoCampoLivre(titulo);
        textos.Carteira = ajustaDireita(titulo.Carteira, 2, u' ');
        textos.UsoBanco = Aparar(titulo.Cedente->ContaBancaria->UsoBanco);
        using E = TEspecieDocumento;
        // This bank prints a two-digit code for the kind of document. A kind without a case gets
        // an empty text, which also wipes whatever the caller had left there.
        switch (titulo.EspecieDocumento) {
        case E::edDuplicataMercantil:
        case E::edDuplicataMercantialIndicacao: textos.EspecieDocumento = QStringLiteral("01"); break;
        case E::edDuplicataServico:
        case E::edDuplicataServicoIndicacao: textos.EspecieDocumento = QStringLiteral("08"); break;
        case E::edNotaSeguro: textos.EspecieDocumento = QStringLiteral("03"); break;
        case E::edRecibo: textos.EspecieDocumento = QStringLiteral("05"); break;
        default: textos.EspecieDocumento.clear(); break;
        }
    }

private:
    static QString cedente7(const TTitulo& titulo) { return ajusta(titulo.Cedente->CodigoCedente, 7, "CodigoCedente"); }
    static QString digitoCampoLivre(const TTitulo& titulo)
    {
        // The number comes first here although it comes last in the free field; swapping the
        // pieces changes the mod10 weights and so the digit.
        return mod10(nossoNumero(titulo, 13) + agencia4(titulo) + cedente7(titulo));
    }
};

} // namespace

void registraCob347(RegistroBancos& registro)
{
    registra<TBanco347>(registro);
}

} // namespace boleto::regras
