#pragma once

#include "platform/format/datetime.h"

#include <QString>
#include <stdexcept>

// The counted-stock file: fixed-width lines of 71 characters, loaded into the work table
// tolva_ven.temp_inventario before each run of the inventory-count report.
namespace quadrel::conferencia {

inline constexpr int TamanhoLinha = 71;

// One counted line, converted.
struct LinhaInventario {
    QString codigoProduto;        // positions 1-20, trimmed
    double quantidade = 0;        // positions 21-26
    double peso = 0;              // positions 36-48, four implied decimals; blank is 0
    platform::fmt::DateTime data; // positions 56-71, "dd/mm/yyyy hh:nn"
};

// A line the import cannot take. The message is meant for the user and names the file
// and the line.
class ArquivoInvalido : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Converts one line (without its line end); throws ArquivoInvalido naming `arquivo` and
// `numeroLinha` when its length or a field is wrong.
LinhaInventario converteLinha(const QString& linha, const QString& arquivo, int numeroLinha);

// Empties the work table and loads the file into it, one row per line, each line
// committed with its insert. A file that cannot be opened leaves the table as it was.
// A bad line ends the import with ArquivoInvalido; the lines before it stay committed.
void ImportaArquivoInventario(const QString& arquivo);

} // namespace quadrel::conferencia
