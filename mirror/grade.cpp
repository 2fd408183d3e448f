/*
 * Gathers the values of a page in memory and sends them to the print component in one go. The
 * writing methods append a GridValue to pagina_; conclui hands the page to fitPage with the
 * component's current geometry and prints what comes back, and novaPagina does this before it
 * moves the component on. A layout must therefore end with conclui, or its last values stay
 * unprinted.
 */
#include "mirror/grade.h"

#include <utility>

namespace quadrel::espelho {

using platform::gridprint::GridValue;
using platform::gridprint::ValueKind;

namespace {
GridValue valor(int linha, int coluna, const QString& texto, int fonte, ValueKind tipo = ValueKind::Text, int largura = 0)
{
    GridValue v;
    v.line = linha;
    v.column = coluna;
    v.text = texto;
    v.font = fonte;
    v.kind = tipo;
    v.width = largura;
    return v;
}
} // namespace

void Grade::guarda(GridValue v)
{
    pagina_.push_back(std::move(v));
}

void Grade::texto(int linha, int coluna, const QString& texto, int fonte)
{
    guarda(valor(linha, coluna, texto, fonte));
}

void Grade::textoComGuia(int linha, int coluna, const QString& texto, QChar guia, int fonte)
{
    GridValue v = valor(linha, coluna, texto, fonte);
    v.leader = guia;
    guarda(std::move(v));
}

void Grade::figura(int linha, int coluna, const QString& texto, int fonte)
{
    guarda(valor(linha, coluna, texto, fonte, ValueKind::Figure));
}

void Grade::alinhada(int linha, int coluna, int largura, const QString& texto, int fonte)
{
    guarda(valor(linha, coluna, texto, fonte, ValueKind::AlignedFigure, largura));
}

void Grade::legendaEAlinhada(int linha, int coluna, const QString& legenda, int largura, const QString& texto)
{
    this->texto(linha, coluna, legenda);
    // The number's field starts where the caption ends: 29 characters from column 10 put it at
    // column 39. joinsPrevious refers to the value stored just before, so the caption must go in
    // first.
    GridValue v = valor(linha, coluna + int(legenda.size()), texto, 0, ValueKind::AlignedFigure, largura);
    v.joinsPrevious = true;
    guarda(std::move(v));
}

void Grade::conclui()
{
    platform::gridprint::GridGeometry geometria;
    geometria.lines = rdprint_.TamanhoQteLinhas();
    geometria.columns = rdprint_.TamanhoQteColunas();
    geometria.defaultPitch = platform::gridprint::pitchOfName(QByteArray(rdprint_.FonteTamanhoPadrao()));
    const auto escritas = platform::gridprint::fitPage(pagina_, geometria);
    // Emptied so that the same Grade can take the next page without repeating this one.
    pagina_.clear();
    for (const auto& escrita : escritas) {
        const QByteArray texto = escrita.text.toUtf8();
        if (escrita.font == 0)
            rdprint_.Imp(escrita.line, escrita.column, texto.constData());
        else
            rdprint_.ImpF(escrita.line, escrita.column, texto.constData(), escrita.font);
    }
}

void Grade::novaPagina()
{
    conclui();
    rdprint_.Novapagina();
}

} // namespace quadrel::espelho
