#pragma once

#include "forms/param_binding.h"

#include <QString>
#include <QVariant>

// The session routines that only the second library's forms and layouts call. The
// database routines run one statement on a query of their own and free it; the text
// routines touch no database.
namespace quadrel {

// The database user of the current connection.
QString UsuarioBanco();

// The first column of the first row of `tabela` whose `colunaChave` equals `valorChave`
// (bound as text), further restricted by `condicao` when it is not empty; Null when
// no row is found. The table and column names are fixed names of the caller, checked
// as identifiers; a value that `condicao` compares with is named there as a parameter
// and passed in `parametros`, never written into the text.
QVariant ConsultaCampo(const QString& tabela, const QString& coluna, const QString& colunaChave,
                       const QString& condicao, const QVariant& valorChave, const ParamValues& parametros = {});

// Column `coluna` of the first row of the product's configuration table; Null when empty.
QVariant ValorConfiguracao(const QString& coluna);

// The company's line of business; empty when the company is not found.
QString RamoAtividadeEmpresa(double codigoEmpresa);

// Every occurrence of `procurado` replaced by `substituto`, left to right, without
// searching the inserted text again; an empty `procurado` leaves the text as it is.
QString SubstituiTexto(const QString& texto, const QString& procurado, const QString& substituto);

// The text's lines, each trimmed of blanks and control characters, joined with single
// spaces (an empty line still adds its space), the whole trimmed the same way.
QString JuntaLinhas(const QString& texto);

// Throws std::invalid_argument unless `name` is a plain SQL name ("TABLE" or "SCHEMA.TABLE").
void checkIdentifier(const QString& name, const char* what);

} // namespace quadrel
