#pragma once

#include <QStringList>

// The statements of the gross-billing report for driver gratification, in the dialect
// of the system's database. Each takes its values as bound parameters only.
namespace quadrel::gratificacao {

// The companies the session's user may see, plus the row 0 that stands for all.
QStringList sqlEmpresas();

// One row per trip of each settlement driver, with the page-break key QUEBRA and the
// gratification counted once per settlement, category, driver and company.
// Parameters: CODIGO_EMPRESA, CODIGO_MOTORISTA, APURACAO_GRATIFICACAO (0 or null: all),
// DATA_INICIO, DATA_FIM.
QStringList sqlAnalitico();

// One row per settlement, driver, goal category and plate, with the neighbouring
// lines' driver and settlement. Same parameters as sqlAnalitico().
QStringList sqlSintetico();

// The drivers of the settlements of a period, for the search dialog.
// Parameters: data_inicial, data_final, apuracao_gratificacao, codigo_empresa.
QString sqlPesquisaMotorista();

// The settlements of a period and company, for the search dialog.
// Parameters: data_inicial, data_final, codigo_empresa.
QString sqlPesquisaApuracao();

// The driver typed in the form; with `comApuracao` only when the settlement has them.
// Parameters: codigo_funcionario and, with `comApuracao`, apuracao_gratificacao.
QStringList sqlMotorista(bool comApuracao);

// The settlement typed in the form, shown as its period.
// Parameters: data_inicial, data_final, codigo_empresa, apuracao_gratificacao.
QStringList sqlApuracao();

} // namespace quadrel::gratificacao
