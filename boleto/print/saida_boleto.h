#pragma once

// Where a filled slip goes: the printer or the preview window. The package's own operations use
// the system's printer and preview (saidaPadrao); tests hand in one of their own.
#include "platform/report/page_model.h"

namespace boleto {
class TTitulo;
}

namespace boleto::impressao {

class LayoutBoleto;

class SaidaBoleto {
public:
    virtual ~SaidaBoleto() = default;
    // One copy on the layout's printer (the default printer when it names none).
    virtual void imprimir(const platform::report::PageModel& paginas, const LayoutBoleto& layout) = 0;
    // Shows the pages and returns when the window is closed.
    virtual void visualizar(const platform::report::PageModel& paginas, const LayoutBoleto& layout) = 0;
};

SaidaBoleto& saidaPadrao();

// Chooses the slip's layout, fills it and prints or previews it; any error of the fill passes on
// and nothing is printed or shown.
void Imprimir(TTitulo& titulo, SaidaBoleto& saida);
void Visualizar(TTitulo& titulo, SaidaBoleto& saida);

} // namespace boleto::impressao
