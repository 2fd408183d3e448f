#include "boleto/banks/agencia_carteira.h"

namespace boleto::regras {
namespace {

class TBanco246 final : public RegraAgenciaCarteira {
public:
    static constexpr const char* kCodigo = "246";
    TBanco246() : RegraAgenciaCarteira(kCodigo, "ABC do Brasil", ArquivosBanco::Indisponivel) {}

    void FormatarBoleto(const TTitulo& titulo, TextosBoleto& textos) const override
    {
        const TContaBancaria& conta = titulo.Cedente.ContaBancaria;
        const QString nn = carteira3(titulo) + u'/' + nossoNumero(titulo, 10);
        textos.AgenciaCodigoCedente = ajusta(conta.CodigoAgencia, 5, "CodigoAgencia") + u'/'
            + ajusta(titulo.Cedente.CodigoCedente, 8, "CodigoCedente") + titulo.Cedente.DigitoCodigoCedente;
        textos.NossoNumero = agencia4(titulo) + ajusta(conta.DigitoAgencia, 1, "DigitoAgencia") + u'/' + nn + u'-' + digito(titulo);
        textos.UsoBanco = Aparar(conta.UsoBanco);
        textos.Carteira = carteira3(titulo);
        textos.EspecieDocumento = QStringLiteral("DM");
    }
};

} // namespace

void registraCob246(RegistroBancos& registro)
{
    registra<TBanco246>(registro);
}

} // namespace boleto::regras
