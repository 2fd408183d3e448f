#pragma once

#include <QString>
#include <QVariant>

// The session routines the invoice mirrors use: the product's configuration, the company's
// line of business, and two text routines. Each database routine runs one statement on a
// query of its own on the library's database and frees it.
namespace quadrel::espelho {

// That column of the configuration table's first row; Null when the table is empty.
QVariant ValorConfiguracao(const QString& coluna);
// Occurrences replaced left to right without overlap; an empty sought text is never found.
QString SubstituiTexto(const QString& texto, const QString& procurado, const QString& substituto);
// The text's lines (ended by CR LF, CR or LF) trimmed and joined with single spaces.
QString JuntaLinhas(const QString& texto);
// The company's line of business; empty when the company is not found.
QString RamoAtividadeEmpresa(double codigoEmpresa);

} // namespace quadrel::espelho
