#include "boleto/banks/conta_real.h"

namespace boleto::regras {
namespace {

class TBanco356 final : public RegraContaReal {
public:
    static constexpr const char* kCodigo = "356";
    TBanco356() : RegraContaReal(kCodigo, "Banco Real ABN AMRO", ArquivosBanco::Indisponivel) {}

    QString GetCampoLivreCodigoBarra(const TTitulo& titulo) const override
    {
        return agencia4(titulo) + conta7(titulo) + digitoGeralReal(titulo) + nossoNumero(titulo, 13);
    }

    // The printed digit and nosso número are the barcode's: the number is padded to seven
    // positions but never cut below the thirteen the barcode carries.
    void FormatarBoleto(const TTitulo& titulo, TextosBoleto& textos) const override
    {
        textos.AgenciaCodigoCedente = agencia4(titulo) + u'/' + conta7(titulo) + u'-' + digitoGeralReal(titulo);
        textos.NossoNumero = ajustaEntre(titulo.NossoNumero, 7, 13, "NossoNumero");
        textos.Carteira = ajusta(titulo.Carteira, 2, "Carteira");
        textos.EspecieDocumento = QStringLiteral("DM");
        textos.UsoBanco = Aparar(titulo.Cedente->ContaBancaria->UsoBanco);
    }
};

} // namespace

void registraCob356(RegistroBancos& registro)
{
    registra<TBanco356>(registro);
}

} // namespace boleto::regras
