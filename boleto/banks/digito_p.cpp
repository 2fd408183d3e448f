/*
 * Works out the P check digit, the free field and the printed texts from the slip's own data.
 * Nosso número, carteira, agency and account pass through the shared fitting helpers, so an
 * oversized number raises BoletoError instead of shifting its neighbours.
 */
#include "boleto/banks/digito_p.h"

namespace boleto::regras {

QString RegraDigitoP::CalcularDigitoNossoNumero(const TTitulo& titulo) const
{
    return digitoP(carteira2(titulo) + nossoNumero(titulo, 11));
}

QString RegraDigitoP::GetCampoLivreCodigoBarra(const TTitulo& titulo) const
{
    // 4 + 2 + 11 + 7 + 1 gives 25 positions, whatever the lengths typed in.
    return agencia4(titulo) + carteira2(titulo) + nossoNumero(titulo, 11)
        + ajusta(titulo.Cedente->ContaBancaria->NumeroConta, 7, "NumeroConta") + u'0';
}

QString RegraDigitoP::agenciaCodigoCedente(const TTitulo& titulo)
{
    return agencia4(titulo) + u'-' + titulo.Cedente->ContaBancaria->DigitoAgencia + u'/'
        + ajustaMinimo(titulo.Cedente->CodigoCedente, 7, "CodigoCedente") + u'-' + titulo.Cedente->DigitoCodigoCedente;
}

void RegraDigitoP::usoBanco7(const TTitulo& titulo, TextosBoleto& textos)
{
    const QString& uso = titulo.Cedente->ContaBancaria->UsoBanco;
    if (!Aparar(uso).isEmpty())
        textos.UsoBanco = ajustaTexto(uso, 7);
}

void RegraDigitoPCarteira2::FormatarBoleto(const TTitulo& titulo, TextosBoleto& textos) const
{
    textos.AgenciaCodigoCedente = agenciaCodigoCedente(titulo);
    textos.NossoNumero = carteira2(titulo) + u'/' + nossoNumero(titulo, 11) + u'-' + digito(titulo);
    textos.Carteira = carteira2(titulo);
    textos.EspecieDocumento = QStringLiteral("DM");
    // Assigned even when blank, unlike in usoBanco7, so it replaces the caller's text.
    textos.UsoBanco = titulo.Cedente->ContaBancaria->UsoBanco;
}

} // namespace boleto::regras
