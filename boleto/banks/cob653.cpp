/*
 * Implements bank 653: check digit, barcode free field, printed texts and CNAB 400 files. The file
 * methods hand their work to the layout functions and return their result unchanged. The barcode
 * identifies the payee by CodigoEmpresaBanco, whereas the slip prints the agency and
 * CodigoCedente.
 */
#include "boleto/arquivos/layouts.h"
#include "boleto/banks/regras_comuns.h"

namespace boleto::regras {
namespace {

class TBanco653 final : public RegraComum {
public:
    static constexpr const char* kCodigo = "653";
    TBanco653() : RegraComum(kCodigo, "Banco Indusval S. A. - Voiter", ArquivosBanco::Indisponivel) {}

    // The CNAB 400 layout it shares with bank 341.
    bool GerarRemessa(TCobranca& cobranca, QStringList& remessa) const override
    {
        // Code and name tell the common layout which bank the file is for.
        return arquivos::gerarRemessaCnab400Itau(cobranca, remessa, {codigo(), GetNomeBanco()});
    }

    bool LerRetorno(TCobranca& cobranca, const arquivos::LinhasArquivo& retorno) const override
    {
        return arquivos::lerRetornoCnab400Itau(cobranca, retorno, {codigo(), GetNomeBanco()});
    }

    QString CalcularDigitoNossoNumero(const TTitulo& titulo) const override
    {
        // Neither the free field nor the printed texts of this class include this digit; both show
        // the eight positions alone.
        return mod10(nossoNumero(titulo, 8));
    }

    QString GetCampoLivreCodigoBarra(const TTitulo& titulo) const override
    {
        // The constants at both ends keep the variable parts in place: 5 + 8 + 8 + 4 = 25
        // positions.
        return QStringLiteral("30000") + nossoNumero(titulo, 8)
            + ajusta(titulo.Cedente->CodigoEmpresaBanco, 8, "CodigoEmpresaBanco") + QStringLiteral("0000");
    }

    void FormatarBoleto(const TTitulo& titulo, TextosBoleto& textos) const override
    {
        textos.AgenciaCodigoCedente = agencia4(titulo) + u'/' + ajusta(titulo.Cedente->CodigoCedente, 9, "CodigoCedente")
            + u'-' + titulo.Cedente->DigitoCodigoCedente;
        textos.NossoNumero = nossoNumero(titulo, 8);
        textos.Carteira = ajusta(titulo.Carteira, 3, "Carteira");
        textos.EspecieDocumento = QStringLiteral("DM");
        textos.UsoBanco = Aparar(titulo.Cedente->ContaBancaria->UsoBanco);
    }
};

} // namespace

void registraCob653(RegistroBancos& registro)
{
    registra<TBanco653>(registro);
}

} // namespace boleto::regras
