/*
 * Gives bank 329 its printed texts; the check digit and the free field are inherited from
 * RegraDigitoP.
 */
#include "boleto/banks/digito_p.h"

namespace boleto::regras {
namespace {

class TBanco329 final : public RegraDigitoP {
public:
    static constexpr const char* kCodigo = "329";
    TBanco329() : RegraDigitoP(kCodigo, "QI SCD", ArquivosBanco::Falso) {}

    void FormatarBoleto(const TTitulo& titulo, TextosBoleto& textos) const override
    {
        // Seven is a minimum width here, unlike the fixed widths elsewhere in this method. Agency
        // 1234, payee code 567 and digit 8 print as 1234/0000567-8.
        textos.AgenciaCodigoCedente = agencia4(titulo) + u'/'
            + ajustaMinimo(titulo.Cedente->CodigoCedente, 7, "CodigoCedente") + u'-' + titulo.Cedente->DigitoCodigoCedente;
        // The same eleven digits the check digit and the barcode use.
        textos.NossoNumero = nossoNumero(titulo, 11) + u'-' + digito(titulo);
        textos.Carteira = ajusta(titulo.Carteira, 3, "Carteira");
        textos.EspecieDocumento = QStringLiteral("DM");
        usoBanco7(titulo, textos);
    }
};

} // namespace

void registraCob329(RegistroBancos& registro)
{
    registra<TBanco329>(registro);
}

} // namespace boleto::regras
