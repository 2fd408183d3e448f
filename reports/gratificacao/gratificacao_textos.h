#pragma once

#include <QString>

namespace quadrel::gratificacao {

// The four filter descriptions of the page header.
struct TextosCabecalho {
    QString empresa;
    QString periodo;
    QString apuracao;
    QString motorista;
};

// Company as the list shows it; period "start à end"; the settlement's typed text, or
// "0 - <Todas>" for all; the driver's typed text and name, or "0 - <Todos>" for all.
TextosCabecalho textosCabecalho(const QString& empresa, const QString& dataInicial, const QString& dataFinal,
                                double apuracao, const QString& textoApuracao, double motorista,
                                const QString& textoMotorista, const QString& nomeMotorista);

} // namespace quadrel::gratificacao
