#pragma once

#include "platform/format/datetime.h"

#include <QImage>
#include <QString>
#include <QVariant>
#include <optional>

// Session routines: what the forms and layouts learn about the current database
// session. Each database routine runs one statement on its own query and frees it.
namespace quadrel {

// Name of the single-window form shown last; empty once one is destroyed.
extern QString FormularioAtual;
// Whether a single-window form has been created since the load.
extern bool FormularioCriado;

// The company's legal name with a to z in capitals, "<Todas>" for codes <= 0,
// empty when the company does not exist.
QString NomeDaEmpresa(double codigoEmpresa);

// The current company's logo, or nothing when there is none or it is not a bitmap.
// Never throws.
std::optional<QImage> LogoDaEmpresa();

// The session's current company code (an integer; 0 when none is set).
QVariant EmpresaCorrente();

// The database server's current date and time.
platform::fmt::DateTime DataServidor();

// Reads the host's hand-over rows into "name=value" lines, each ended by CR LF,
// and deletes them.
void ParametrosDaSessao(QString& Lines);

// Upper-cases a to z only, leaving accented letters as they are.
QString UpperCaseAscii(const QString& text);

} // namespace quadrel
