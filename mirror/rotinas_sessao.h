#pragma once

#include "runtime/session_routines2.h"

// The session routines the invoice mirrors use: the product's configuration, the company's
// line of business, and two text routines, from the second library's session routines.
namespace quadrel::espelho {

using quadrel::JuntaLinhas;
using quadrel::RamoAtividadeEmpresa;
using quadrel::SubstituiTexto;
using quadrel::ValorConfiguracao;

} // namespace quadrel::espelho
