/*
 * Gives the rules for bank 104 and registers them. Remittance and return files are handed to the
 * arquivos functions, while the check digit, free field and printed texts are worked out here from
 * a 17-digit nosso número. The free field ends in a digit of its own, separate from that of the
 * nosso número.
 */
#include "boleto/arquivos/layouts.h"
#include "boleto/banks/regras_comuns.h"

namespace boleto::regras {
namespace {

// Caixa Econômica Federal: the 17-digit nosso número is spread over the free field after the
// payee code.
class TBanco104 final : public RegraComum {
public:
    static constexpr const char* kCodigo = "104";
    TBanco104() : RegraComum(kCodigo, "Caixa Econ. Federal", ArquivosBanco::Indisponivel) {}

    // CNAB 240 or CNAB 400, by the collection's layout or the return file's record length.
    bool GerarRemessa(TCobranca& cobranca, QStringList& remessa) const override
    {
        return arquivos::gerarRemessaCaixa(cobranca, remessa);
    }

    bool LerRetorno(TCobranca& cobranca, const arquivos::LinhasArquivo& retorno) const override
    {
        return arquivos::lerRetornoCaixa(cobranca, retorno);
    }

    QString CalcularDigitoNossoNumero(const TTitulo& titulo) const override
    {
        return mod11(nossoNumero(titulo, 17), 9);
    }

    QString GetCampoLivreCodigoBarra(const TTitulo& titulo) const override
    {
        const TCedente& cedente = titulo.Cedente;
        // Both branches give seven characters: a seven-position code fills them alone, a
        // six-position code is completed by its digit.
        const QString c = cedente.Cedente7posicoes
            ? ajusta(cedente.CodigoCedente, 7, "CodigoCedente")
            : ajusta(cedente.CodigoCedente, 6, "CodigoCedente") + ajusta(cedente.DigitoCodigoCedente, 1, "DigitoCodigoCedente");
        const QString nn = nossoNumero(titulo, 17);
        // The first two digits of the number are moved between the later groups. For
        // 12345678901234567 the order becomes 345, 1, 678, 2, 901234567; no digit is lost.
        const QString s = c + nn.mid(2, 3) + nn[0] + nn.mid(5, 3) + nn[1] + nn.mid(8, 9);
        // The digit covers the 7 + 17 = 24 characters before it and completes the 25.
        return s + mod11(s, 9);
    }

    void FormatarBoleto(const TTitulo& titulo, TextosBoleto& textos) const override
    {
        const TCedente& cedente = titulo.Cedente;
        // The width follows the same flag as the free field, but here the payee digit is printed
        // in both cases.
        textos.AgenciaCodigoCedente = agencia4(titulo) + u'/'
            + ajusta(cedente.CodigoCedente, cedente.Cedente7posicoes ? 7 : 6, "CodigoCedente") + u'-'
            + cedente.DigitoCodigoCedente;
        textos.NossoNumero = nossoNumero(titulo, 17) + u'-' + digito(titulo);
        textos.Carteira = ajustaDireita(titulo.Carteira, 2, u' ');
        textos.EspecieDocumento = siglaEspecie(titulo.EspecieDocumento);
        textos.UsoBanco = Aparar(cedente.ContaBancaria->UsoBanco);
    }
};

} // namespace

void registraCob104(RegistroBancos& registro)
{
    registra<TBanco104>(registro);
}

} // namespace boleto::regras
