/*
 * Turns the chosen filters into header texts; a settlement or driver code of 0 means all and
 * overrides the typed text.
 */
#include "reports/gratificacao/gratificacao_textos.h"

namespace quadrel::gratificacao {

TextosCabecalho textosCabecalho(const QString& empresa, const QString& dataInicial, const QString& dataFinal,
                                double apuracao, const QString& textoApuracao, double motorista,
                                const QString& textoMotorista, const QString& nomeMotorista)
{
    TextosCabecalho textos;
    textos.empresa = empresa;
    textos.periodo = dataInicial + QStringLiteral(" à ") + dataFinal;
    textos.apuracao = apuracao != 0 ? textoApuracao : QStringLiteral("0 - <Todas>");
    // Driver 23 typed as "23" with the name ANA gives "23 - ANA".
    textos.motorista = motorista != 0 ? textoMotorista + QStringLiteral(" - ") + nomeMotorista : QStringLiteral("0 - <Todos>");
    return textos;
}

} // namespace quadrel::gratificacao
