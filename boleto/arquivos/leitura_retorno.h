#pragma once

// Reading a return file once its lines are at hand: what TCobranca::LerRetorno does after it
// has loaded the file.
#include "boleto/arquivos/linhas_arquivo.h"

namespace boleto {
class TCobranca;
}

namespace boleto::arquivos {

// Leaves out empty lines and an end-of-file mark after the last record; with fewer than three
// lines answers false. Otherwise classifies the file by its first line (CNAB 240 or CNAB 400
// return), and the bank the file names reads it. The collection takes what was read only when
// the whole file was read; any fault raises an error naming the file (cobranca.NomeArquivo).
// The lines are measured against the layout's records (LinhasArquivo::medeRegistrosDe) and stay
// with the caller, who may see the work their reading took.
bool lerRetornoDasLinhas(TCobranca& cobranca, LinhasArquivo& linhas);
inline bool lerRetornoDasLinhas(TCobranca& cobranca, LinhasArquivo&& linhas)
{
    return lerRetornoDasLinhas(cobranca, linhas);
}

} // namespace boleto::arquivos
