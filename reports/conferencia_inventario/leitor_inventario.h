#pragma once

#include "platform/files/text_lines.h"
#include "platform/format/datetime.h"
#include "platform/format/today.h"

#include <QString>
#include <optional>
#include <stdexcept>

class QIODevice;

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

// A file or a line the import cannot take. The message is meant for the user and names the
// file (and the line, when a line is at fault).
class ArquivoInvalido : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Converts one line (without its line end); throws ArquivoInvalido naming `arquivo` and
// `numeroLinha` when its length or a field is wrong. A date with two digits of its year or none
// takes the year of `hoje`.
LinhaInventario converteLinha(const QString& linha, const QString& arquivo, int numeroLinha, platform::fmt::Today& hoje);

// Reads the counted-stock file line by line, as platform::files::TextLines reads a text file,
// and converts each line, holding one line at a time: the file is never read whole, and a line is
// read no further once it is longer than any valid line can be, so one endless line costs no more
// than a short one.
class LeitorInventario {
public:
    // `entrada` is open for reading and outlives the reader; `arquivo` names the file in messages.
    // The reader reads `relogio` once at most, for the first date that needs the current year:
    // every line of the file is dated by the same year.
    LeitorInventario(QIODevice& entrada, QString arquivo, platform::fmt::Today::Clock relogio = &QDate::currentDate);
    ~LeitorInventario();

    // The next line, converted; nothing at the end of the file. A bad line raises
    // ArquivoInvalido naming the file and the line.
    std::optional<LinhaInventario> proxima();

    // The number of the line read last (0 before the first).
    int numeroLinha() const;
    // The bytes of the file read through the line read last, its line end included.
    qint64 posicao() const;

private:
    platform::files::TextLines linhas_;
    QString arquivo_;
    platform::fmt::Today hoje_;
};

} // namespace quadrel::conferencia
