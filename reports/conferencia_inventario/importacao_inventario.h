#pragma once

#include "reports/conferencia_inventario/leitor_inventario.h"

#include <QString>
#include <QtGlobal>
#include <functional>

namespace quadrel::conferencia {

// Told after each committed line how many bytes of the file's `total` have been read; it
// returns false to stop the import there.
using ProgressoImportacao = std::function<bool(qint64 lidos, qint64 total)>;

// Empties the work table and loads the file into it, one row per line, each line committed
// with its insert. A file that cannot be opened leaves the table as it was and raises
// ArquivoInvalido with the cause. A bad line ends the import with ArquivoInvalido; the lines
// before it stay committed. Returns false when `progresso` stopped the import (the lines
// read until then stay committed), true when the whole file was loaded. The dates of the file
// that need the current year take it from one reading of `relogio` for the whole import.
bool ImportaArquivoInventario(const QString& arquivo, const ProgressoImportacao& progresso = {},
                              const platform::fmt::Today::Clock& relogio = &QDate::currentDate);

} // namespace quadrel::conferencia
