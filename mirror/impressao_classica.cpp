// Cordalis, Pradomar and Tesqui: one invoice a page on their pre-printed forms.
#include "mirror/fluxo_impressao.h"
#include "mirror/formulario_classico.h"
#include "mirror/impressao_espelho.h"

namespace quadrel::espelho {

void ImprimeEspelhoCordalis(TF_Espelho_Nota_Saida*& janela)
{
    imprimeNotasSelecionadas(*janela, std::nullopt, [&] { escreveNotaClassica(*janela, formularioCordalis()); });
}

void ImprimeEspelhoPradomar(TF_Espelho_Nota_Saida*& janela)
{
    imprimeNotasSelecionadas(*janela, std::nullopt, [&] { escreveNotaClassica(*janela, formularioPradomar()); });
}

// Tesqui prints on a longer form at eight lines per inch; the geometry stays on the host's
// component after the call.
void ImprimeEspelhoTesqui(TF_Espelho_Nota_Saida*& janela)
{
    imprimeNotasSelecionadas(*janela, Geometria{100, 165, 8, "S20cpp"}, [&] { escreveNotaClassica(*janela, formularioTesqui()); });
}

} // namespace quadrel::espelho
