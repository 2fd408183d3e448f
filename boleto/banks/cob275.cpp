/*
 * Builds the barcode free field and the printed texts of bank 275 on top of RegraContaReal, which
 * supplies conta7.
 */
#include "boleto/banks/conta_real.h"

namespace boleto::regras {
namespace {

class TBanco275 final : public RegraContaReal {
public:
    static constexpr const char* kCodigo = "275";
    TBanco275() : RegraContaReal(kCodigo, "Banco Real S.A.", ArquivosBanco::Indisponivel) {}

    // Four, seven, one and thirteen positions make the 25 of the free field. The single digit is
    // the account's stored one, not a computed one.
    QString GetCampoLivreCodigoBarra(const TTitulo& titulo) const override
    {
        return agencia4(titulo) + conta7(titulo) + ajusta(titulo.Cedente->ContaBancaria->DigitoConta, 1, "DigitoConta")
            + nossoNumero(titulo, 13);
    }

    void FormatarBoleto(const TTitulo& titulo, TextosBoleto& textos) const override
    {
        const TContaBancaria& conta = titulo.Cedente->ContaBancaria;
        textos.AgenciaCodigoCedente = agencia4(titulo) + u'/' + conta7(titulo) + u'-' + conta.DigitoConta;
        // Printed with fifteen positions, two more than the barcode carries, so the two widths
        // must not be merged.
        textos.NossoNumero = nossoNumero(titulo, 15) + u'-' + digito(titulo);
        textos.Carteira = ajusta(titulo.Carteira, 1, "Carteira");
        textos.EspecieDocumento.clear();
        textos.UsoBanco = Aparar(conta.UsoBanco);
    }
};

} // namespace

void registraCob275(RegistroBancos& registro)
{
    registra<TBanco275>(registro);
}

} // namespace boleto::regras
