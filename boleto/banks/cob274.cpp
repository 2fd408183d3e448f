#include "boleto/banks/digito_p.h"

namespace boleto::regras {
namespace {

class TBanco274 final : public RegraDigitoP {
public:
    static constexpr const char* kCodigo = "274";
    TBanco274() : RegraDigitoP(kCodigo, "Banco BMP", ArquivosBanco::Falso) {}

    void FormatarBoleto(const TTitulo& titulo, TextosBoleto& textos) const override
    {
        textos.AgenciaCodigoCedente = agenciaCodigoCedente(titulo);
        textos.NossoNumero = carteira2(titulo) + u'/' + nossoNumero(titulo, 11) + u'-' + digito(titulo);
        textos.Carteira = carteira2(titulo);
        textos.EspecieDocumento = QStringLiteral("DM");
        textos.UsoBanco = titulo.Cedente.ContaBancaria.UsoBanco;
    }
};

} // namespace

void registraCob274(RegistroBancos& registro)
{
    registra<TBanco274>(registro);
}

} // namespace boleto::regras
