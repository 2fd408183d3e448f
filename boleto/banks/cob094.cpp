/*
 * Gives the rules for bank 094 on top of the shared RegraDigitoP base and registers them. The
 * check digit covers carteira and nosso número, and it appears in the printed text but not in the
 * free field.
 */
#include "boleto/banks/digito_p.h"

namespace boleto::regras {
namespace {

class TBanco094 final : public RegraDigitoP {
public:
    static constexpr const char* kCodigo = "094";
    TBanco094() : RegraDigitoP(kCodigo, "Banco FINAXIS", ArquivosBanco::Falso) {}

    QString CalcularDigitoNossoNumero(const TTitulo& titulo) const override
    {
        return digitoP(carteira2(titulo) + nossoNumero(titulo, 10));
    }

    QString GetCampoLivreCodigoBarra(const TTitulo& titulo) const override
    {
        // The widths 12 + 10 + 2 and the fixed final 3 make 25 positions, with the payee code in
        // place of agency and account.
        return ajusta(titulo.Cedente->CodigoCedente, 12, "CodigoCedente") + nossoNumero(titulo, 10) + carteira2(titulo)
            + u'3';
    }

    void FormatarBoleto(const TTitulo& titulo, TextosBoleto& textos) const override
    {
        textos.AgenciaCodigoCedente = agenciaCodigoCedente(titulo);
        // The same ten digits the check digit and the barcode use.
        textos.NossoNumero = nossoNumero(titulo, 10) + u'-' + digito(titulo);
        textos.Carteira = carteira2(titulo);
        textos.EspecieDocumento = QStringLiteral("DM");
        usoBanco7(titulo, textos);
    }
};

} // namespace

void registraCob094(RegistroBancos& registro)
{
    registra<TBanco094>(registro);
}

} // namespace boleto::regras
