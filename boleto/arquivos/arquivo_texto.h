#pragma once

// Remittance and return files on disk: one record a line, CR LF after every line, the last
// one included, in the single-byte Latin-1 code page and without a byte-order mark.
#include <QString>
#include <QStringList>

namespace boleto::arquivos {

// Replaces the file `nome` with the lines; the old file stays whole if the writing fails.
void gravaLinhas(const QString& nome, const QStringList& linhas);

// The lines of a file read as text, as platform::files::TextLines reads it: a byte-order mark
// names the encoding of the whole file; without one each line is UTF-8 when its bytes are, and
// otherwise Windows-1252. LF, CR LF and CR each end a line; a final line end adds no empty line.
QStringList linhasDoTexto(const QByteArray& bytes);
QStringList leLinhas(const QString& nome);

} // namespace boleto::arquivos

namespace boleto {
class TCobranca;
}

namespace boleto::arquivos {

// Replaces the file `nome` with the collection's report (TCobranca::GerarRelatorio), in UTF-8
// with LF after every line; the lines go to the file as they are made, so a large return's
// report takes little memory beside the slips. The old file stays whole if the writing fails.
void gravaRelatorio(const TCobranca& cobranca, const QString& nome);

} // namespace boleto::arquivos
