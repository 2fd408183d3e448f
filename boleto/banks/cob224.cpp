/*
 * Registers bank 224, which inherits its check digit and free field from RegraAgenciaCarteira and
 * defines only the printed texts.
 */
#include "boleto/banks/agencia_carteira.h"

namespace boleto::regras {
namespace {

class TBanco224 final : public RegraAgenciaCarteira {
public:
    static constexpr const char* kCodigo = "224";
    TBanco224() : RegraAgenciaCarteira(kCodigo, "BANCO FIBRA", ArquivosBanco::Falso) {}

    void FormatarBoleto(const TTitulo& titulo, TextosBoleto& textos) const override
    {
        const TContaBancaria& conta = titulo.Cedente->ContaBancaria;
        const QString nn = carteira3(titulo) + u'/' + nossoNumero(titulo, 10);
        // The payee code takes nine positions and its digit follows directly, with no separator.
        textos.AgenciaCodigoCedente = agencia4(titulo) + u'/'
            + ajusta(titulo.Cedente->CodigoCedente, 9, "CodigoCedente") + titulo.Cedente->DigitoCodigoCedente;
        textos.NossoNumero = agencia4(titulo) + u'/' + nn + u'-' + digito(titulo);
        // Copied as stored, without the Aparar that RegraAgenciaCincoPosicoes applies.
        textos.UsoBanco = conta.UsoBanco;
        textos.Carteira = carteira3(titulo);
        textos.EspecieDocumento = QStringLiteral("DM");
    }
};

} // namespace

void registraCob224(RegistroBancos& registro)
{
    registra<TBanco224>(registro);
}

} // namespace boleto::regras
