/*
 * Implements bank 341: check digit, barcode free field, printed texts and CNAB 400 files. The file
 * methods delegate to layout functions, while the rest is assembled here from fixed-width pieces.
 * conta5 and carteira3 set those widths once, so the check digit is computed over the same digits
 * the barcode carries.
 */
#include "boleto/arquivos/layouts.h"
#include "boleto/banks/regras_comuns.h"

namespace boleto::regras {
namespace {

class TBanco341 final : public RegraComum {
public:
    static constexpr const char* kCodigo = "341";
    TBanco341() : RegraComum(kCodigo, "Banco Itaú S.A.", ArquivosBanco::Indisponivel) {}

    // The CNAB 400 layout it shares with bank 653.
    bool GerarRemessa(TCobranca& cobranca, QStringList& remessa) const override
    {
        // The layout functions serve more than one bank, so they are told which one is calling.
        return arquivos::gerarRemessaCnab400Itau(cobranca, remessa, {codigo(), GetNomeBanco()});
    }

    bool LerRetorno(TCobranca& cobranca, const arquivos::LinhasArquivo& retorno) const override
    {
        return arquivos::lerRetornoCnab400Itau(cobranca, retorno, {codigo(), GetNomeBanco()});
    }

    QString CalcularDigitoNossoNumero(const TTitulo& titulo) const override
    {
        // The order matters, as mod10 sees one string of twenty digits: agency 1234, account
        // 56789, carteira 109 and number 12345 give 12345678910900012345.
        return mod10(agencia4(titulo) + conta5(titulo) + carteira3(titulo) + nossoNumero(titulo, 8));
    }

    QString GetCampoLivreCodigoBarra(const TTitulo& titulo) const override
    {
        // Agency and account get a digit of their own, apart from that of the nosso número. The
        // widths 3 + 8 + 1 + 4 + 5 + 1 + 3 fill the 25 positions.
        const QString agenciaConta = agencia4(titulo) + conta5(titulo);
        return carteira3(titulo) + nossoNumero(titulo, 8) + digito(titulo) + agenciaConta + mod10(agenciaConta)
            + QStringLiteral("000");
    }

    void FormatarBoleto(const TTitulo& titulo, TextosBoleto& textos) const override
    {
        // The printed text shows the payee code, whereas the barcode carries the account number.
        textos.AgenciaCodigoCedente = agencia4(titulo) + u'/' + ajusta(titulo.Cedente->CodigoCedente, 5, "CodigoCedente")
            + u'-' + titulo.Cedente->DigitoCodigoCedente;
        textos.NossoNumero = carteira3(titulo) + u'/' + nossoNumero(titulo, 8) + u'-' + digito(titulo);
        textos.Carteira = carteira3(titulo);
        textos.EspecieDocumento = QStringLiteral("DM");
        textos.UsoBanco = Aparar(titulo.Cedente->ContaBancaria->UsoBanco);
    }

private:
    static QString conta5(const TTitulo& titulo) { return ajusta(titulo.Cedente->ContaBancaria->NumeroConta, 5, "NumeroConta"); }
    static QString carteira3(const TTitulo& titulo) { return ajusta(titulo.Carteira, 3, "Carteira"); }
};

} // namespace

void registraCob341(RegistroBancos& registro)
{
    registra<TBanco341>(registro);
}

} // namespace boleto::regras
