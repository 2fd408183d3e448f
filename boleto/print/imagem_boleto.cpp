#include "boleto/print/imagem_boleto.h"

#include "boleto/cobranca.h"
#include "boleto/print/layout_boleto.h"
#include "boleto/print/preenchimento.h"
#include "platform/format/number_conversion.h"
#include "platform/format/number_format.h"
#include "platform/report/output.h"

#include <cmath>

namespace boleto::impressao {

namespace {

// Twice the layout's design resolution: the one-bit picture keeps its small texts legible and
// draws each barcode module two pixels wide.
constexpr int kEscala = 2;
constexpr int kPontosPorPolegada = 96 * kEscala;

struct Preparado {
    std::unique_ptr<LayoutBoleto> layout;
    platform::report::PageModel paginas;
};

Preparado preparaTBoleto(TTitulo& titulo)
{
    Preparado p{criaLayout(TipoLayout::TBoleto), {}};
    PreencherBoleto(titulo, *p.layout);
    p.paginas = p.layout->prepara();
    return p;
}

} // namespace

QImage ImagemBoleto(TTitulo& titulo)
{
    const Preparado p = preparaTBoleto(titulo);
    return platform::report::renderPageImage(p.paginas, 0, kPontosPorPolegada).convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
}

QImage ImagemFichaCompensacao(TTitulo& titulo)
{
    const Preparado p = preparaTBoleto(titulo);
    const LayoutBoleto::Posicao onde = p.layout->posicaoCompensacao();
    const QImage pagina =
        platform::report::renderPageImage(p.paginas, onde.pagina, kPontosPorPolegada).convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    // From 5 design pixels above the form to the foot of the page, 727 design pixels wide from
    // 3 pixels left of the form's frame.
    const int esquerda = static_cast<int>(std::lround(10.0 * 96 / 25.4 - 3) * kEscala);
    const int topo = std::max(0, static_cast<int>(std::lround((onde.topo - 5) * kEscala)));
    return pagina.copy(esquerda, topo, 727 * kEscala, pagina.height() - topo);
}

QString ModuloHsbc(const QString& valor1, const QString& valor2, const QString& valor3)
{
    const long double soma = static_cast<long double>(platform::fmt::strToFloat(valor1))
                             + static_cast<long double>(platform::fmt::strToFloat(valor2))
                             + static_cast<long double>(platform::fmt::strToFloat(valor3));
    return platform::fmt::floatToStr(static_cast<double>(soma));
}

} // namespace boleto::impressao
