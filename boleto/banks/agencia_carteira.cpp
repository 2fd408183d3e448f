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
    return agencia4(titulo) + carteira3(titulo) + ajusta(titulo.Cedente.CodigoConvenio, 7, "CodigoConvenio")
        + nossoNumero(titulo, 10) + digito(titulo);
}

} // namespace boleto::regras
