/*
 * Gives bank 604 its printed texts; the check digit and the free field are inherited from
 * RegraAgenciaCarteira. The slip shows the agency with its digit in both the payee line and the
 * nosso número.
 */
#include "boleto/banks/agencia_carteira.h"

namespace boleto::regras {
namespace {

class TBanco604 final : public RegraAgenciaCarteira {
public:
    static constexpr const char* kCodigo = "604";
    TBanco604() : RegraAgenciaCarteira(kCodigo, "BANCO INDUSTRIAL DO BRASIL", ArquivosBanco::IndisponivelRemessaNoRetorno) {}

    void FormatarBoleto(const TTitulo& titulo, TextosBoleto& textos) const override
    {
        const TContaBancaria& conta = titulo.Cedente->ContaBancaria;
        const QString nn = carteira3(titulo) + u'/' + nossoNumero(titulo, 10);
        textos.AgenciaCodigoCedente = agencia4(titulo) + ajusta(conta.DigitoAgencia, 1, "DigitoAgencia") + u'/'
            + ajusta(titulo.Cedente->CodigoCedente, 8, "CodigoCedente") + ajusta(titulo.Cedente->DigitoCodigoCedente, 1, "DigitoCodigoCedente");
        // Agency 1234 with digit 5, carteira 121, number 1 and check digit 7 print as
        // 12345/121/0000000001-7.
        textos.NossoNumero = agencia4(titulo) + ajusta(conta.DigitoAgencia, 1, "DigitoAgencia") + u'/' + nn + u'-' + digito(titulo);
        textos.UsoBanco = Aparar(conta.UsoBanco);
        textos.Carteira = carteira3(titulo);
        textos.EspecieDocumento = QStringLiteral("DM");
    }
};

} // namespace

void registraCob604(RegistroBancos& registro)
{
    registra<TBanco604>(registro);
}

} // namespace boleto::regras
