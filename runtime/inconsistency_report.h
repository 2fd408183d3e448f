#pragma once

#include "platform/report/report.h"

namespace quadrel {

// The printed list of accounting inconsistencies ("Relatorio"): A4 portrait, the
// company and period in the header, one stretching line per inconsistency.
// pplbEmpresa and pplbPeriodo are labels of the page header.
void MontaRelatorioInconsistencias(platform::report::Report& relatorio);

} // namespace quadrel
