/*
 * Holds the check digit, free field and printed texts shared by banks that identify a slip by
 * agency, carteira and nosso número. The check digit covers those three parts, and the free field
 * repeats them around the agreement code. A bank class derives from one of the two classes and
 * overrides only what differs.
 */
#include "boleto/banks/agencia_carteira.h"

namespace boleto::regras {

QString RegraAgenciaCarteira::carteira3(const TTitulo& titulo)
{
    return ajusta(titulo.Carteira, 3, "Carteira");
}

QString RegraAgenciaCarteira::CalcularDigitoNossoNumero(const TTitulo& titulo) const
{
    return mod10(agencia4(titulo) + carteira3(titulo) + nossoNumero(titulo, 10));
}

QString RegraAgenciaCarteira::GetCampoLivreCodigoBarra(const TTitulo& titulo) const
{
    // The widths 4 + 3 + 7 + 10 + 1 fill the 25 positions of the barcode's free field.
    return agencia4(titulo) + carteira3(titulo) + ajusta(titulo.Cedente->CodigoConvenio, 7, "CodigoConvenio")
        + nossoNumero(titulo, 10) + digito(titulo);
}

void RegraAgenciaCincoPosicoes::FormatarBoleto(const TTitulo& titulo, TextosBoleto& textos) const
{
    const TContaBancaria& conta = titulo.Cedente->ContaBancaria;
    textos.AgenciaCodigoCedente = ajusta(conta.CodigoAgencia, 5, "CodigoAgencia") + u'/'
        + ajusta(titulo.Cedente->CodigoCedente, 8, "CodigoCedente") + titulo.Cedente->DigitoCodigoCedente;
    // The agency is printed here with four positions and its digit, but with five positions in the
    // text above.
    textos.NossoNumero = agencia4(titulo) + ajusta(conta.DigitoAgencia, 1, "DigitoAgencia") + u'/' + carteira3(titulo) + u'/'
        + nossoNumero(titulo, 10) + u'-' + digito(titulo);
    textos.UsoBanco = Aparar(conta.UsoBanco);
    textos.Carteira = carteira3(titulo);
    textos.EspecieDocumento = QStringLiteral("DM");
}

} // namespace boleto::regras
