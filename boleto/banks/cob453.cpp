#include "boleto/banks/regras_comuns.h"

namespace boleto::regras {
namespace {

// Banco Rural: the check digit weighs agency, contract and nosso número by a fixed string.
class TBanco453 final : public RegraComum {
public:
    static constexpr const char* kCodigo = "453";
    TBanco453() : RegraComum(kCodigo, "BANCO RURAL", ArquivosBanco::Indisponivel) {}

    QString CalcularDigitoNossoNumero(const TTitulo& titulo) const override
    {
        const int m = Modulo10Pesos(agencia4(titulo) + contrato(titulo) + nossoNumero(titulo, 7)).toInt();
        return QString::number(m == 0 ? 0 : 10 - m);
    }

    // The agency enters the check digit with four positions, its first one weighing nothing, and
    // the free field with the last three.
    QString GetCampoLivreCodigoBarra(const TTitulo& titulo) const override
    {
        return u'0' + agencia4(titulo).mid(1) + contrato(titulo)
            + nossoNumero(titulo, 7) + ajusta(digito(titulo), 1, "DigitoNossoNumero") + QStringLiteral("000");
    }

    void FormatarBoleto(const TTitulo& titulo, TextosBoleto& textos) const override
    {
        const TContaBancaria& conta = titulo.Cedente->ContaBancaria;
        textos.AgenciaCodigoCedente = agencia4(titulo) + u' ' + ajusta(conta.TipoConta, 2, "TipoConta") + u'.'
            + ajusta(conta.NumeroConta, 7, "NumeroConta") + u'-' + conta.DigitoConta;
        textos.NossoNumero = nossoNumero(titulo, 7) + u'-' + digito(titulo);
        textos.Carteira = QStringLiteral("CV");
        textos.EspecieDocumento = QStringLiteral("DM");
        textos.UsoBanco = ajustaTexto(conta.UsoBanco, 10);
    }

private:
    // Contract type (2), number (7) and digit (1).
    static QString contrato(const TTitulo& titulo)
    {
        const TContaBancaria& conta = titulo.Cedente->ContaBancaria;
        return ajusta(conta.TipoContrato, 2, "TipoContrato") + ajusta(conta.NumeroContrato, 7, "NumeroContrato")
            + ajusta(conta.DigitoContrato, 1, "DigitoContrato");
    }
};

} // namespace

void registraCob453(RegistroBancos& registro)
{
    registra<TBanco453>(registro);
}

} // namespace boleto::regras
