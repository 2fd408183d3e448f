#pragma once

#include "platform/gridprint/grid_fitting.h"
#include "platform/gridprint/grid_print_component.h"

#include <QString>
#include <vector>

namespace quadrel::espelho {

// The print component as the layouts write into it: each value of a page is given with what
// it is (a text, a figure, a figure aligned in its column), the page is kept until it is
// whole and then written so that no character lands on another (the rule is the grid's,
// platform::gridprint::fitPage). Fonts are the font-set bits. A page not yet written when an
// invoice fails is dropped with it.
class Grade {
public:
    explicit Grade(platform::gridprint::GridPrintComponent& rdprint) : rdprint_(rdprint) {}

    // A text from its column.
    void texto(int linha, int coluna, const QString& texto, int fonte = 0);
    // A text that ends in a leader of `guia` characters, which gives way to the figure after it.
    void textoComGuia(int linha, int coluna, const QString& texto, QChar guia, int fonte = 0);
    // A number from its column.
    void figura(int linha, int coluna, const QString& texto, int fonte = 0);
    // A number as the form pads it to `largura` characters from its column: it ends where
    // they end.
    void alinhada(int linha, int coluna, int largura, const QString& texto, int fonte = 0);
    // A caption and a number padded to `largura` characters after it, in one write.
    void legendaEAlinhada(int linha, int coluna, const QString& legenda, int largura, const QString& texto);

    // Writes the page and starts the next one.
    void novaPagina();
    // Writes the page; the layout calls it when its invoice is whole.
    void conclui();

private:
    void guarda(platform::gridprint::GridValue valor);

    platform::gridprint::GridPrintComponent& rdprint_;
    std::vector<platform::gridprint::GridValue> pagina_;
};

} // namespace quadrel::espelho
