#pragma once

#include "mirror/nota_campos.h"

namespace quadrel::espelho {

// Prints a text at a column, one carriage-return-ended piece a line from the current line:
// line feeds are dropped and each piece keeps its carriage return. The current line and the
// body-line count advance once per carriage return; the caller advances past the last piece.
// Each line is checked against the last body line first.
void ImprimeTextoMultilinha(Grade& grade, const Linha& nf, const QString& texto, int coluna, int& linhaAtual,
                            int& linhasCorpo, int ultimaLinhaCorpo);

} // namespace quadrel::espelho
