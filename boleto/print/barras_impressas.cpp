/*
 * Prints a barcode picture as bars when its first row describes the whole picture, and otherwise
 * leaves it to the base Image. colunasEscuras makes that decision and layout emits the matching
 * page item.
 */
#include "boleto/print/barras_impressas.h"

#include <optional>
#include <vector>

namespace boleto::impressao {

using namespace platform::report;

namespace {

// The dark columns of the picture, when every column is dark or light from top to bottom.
std::optional<std::vector<bool>> colunasEscuras(const QImage& imagem)
{
    const QImage cinza = imagem.convertToFormat(QImage::Format_Grayscale8);
    // One flag per column, taken from row 0: grey 127 counts as dark, 128 as light.
    std::vector<bool> escuras(static_cast<std::size_t>(cinza.width()));
    const uchar* topo = cinza.constScanLine(0);
    for (int x = 0; x < cinza.width(); ++x)
        escuras[static_cast<std::size_t>(x)] = topo[x] < 128;
    for (int y = 1; y < cinza.height(); ++y) {
        const uchar* linha = cinza.constScanLine(y);
        for (int x = 0; x < cinza.width(); ++x)
            if ((linha[x] < 128) != escuras[static_cast<std::size_t>(x)])
                return std::nullopt;
    }
    return escuras;
}

} // namespace

void ImagemBarras::layout(LayoutContext& context, double bandHeightMm, std::vector<PageItem>& out) const
{
    if (image.isNull())
        return;
    auto escuras = colunasEscuras(image);
    if (!escuras) {
        Image::layout(context, bandHeightMm, out);
        return;
    }
    out.push_back(BarsItem{rect, std::move(*escuras)});
}

} // namespace boleto::impressao
