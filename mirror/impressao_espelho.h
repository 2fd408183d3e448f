#pragma once

#include "mirror/espelho_nota_saida.h"

// The invoice-mirror layouts of the five firms. Each prints the invoices the host selected
// through the host's invoice-mirror window, given as a reference to the host's variable
// that holds it; an error closes the print job and passes on to the caller.
namespace quadrel::espelho {

void ImprimeEspelhoCordalis(TF_Espelho_Nota_Saida*& janela);
void ImprimeEspelhoPradomar(TF_Espelho_Nota_Saida*& janela);
void ImprimeEspelhoTesqui(TF_Espelho_Nota_Saida*& janela);
void ImprimeEspelhoLumbrid(TF_Espelho_Nota_Saida*& janela);
void ImprimeEspelhoRavessa(TF_Espelho_Nota_Saida*& janela);

} // namespace quadrel::espelho
