#include "platform/report/text_fit.h"

#include <algorithm>
#include <cmath>

namespace platform::report {
namespace {
constexpr double kSmallestShare = 0.5;   // of the font's own size
constexpr double kSmallestPoints = 4.0;  // below this a figure is no longer read safely on paper
}

bool readsAsFigure(const QString& text)
{
    bool digit = false;
    for (const QChar c : text) {
        if (c.isDigit())
            digit = true;
        else if (c.isLetter())
            return false;
    }
    return digit;
}

std::optional<FontSpec> shrinkToFit(TextMeasurer& measurer, const FontSpec& font, const QString& text, double boxWidthMm)
{
    const double width = measurer.widthMm(font, text);
    if (width <= 0 || boxWidthMm <= 0)
        return std::nullopt;
    const int smallest = static_cast<int>(std::ceil(10 * std::min(font.pointSize, std::max(font.pointSize * kSmallestShare, kSmallestPoints)) - 1e-6));
    // A text's width follows its size: start at the size that would just fit and step down
    // a tenth of a point while the rounding of the glyphs' advances still leaves it too wide.
    int size = std::min(static_cast<int>(std::floor(10 * font.pointSize * boxWidthMm / width + 1e-6)),
                        static_cast<int>(std::floor(10 * font.pointSize + 1e-6)));
    FontSpec smaller = font;
    for (; size >= smallest; --size) {
        smaller.pointSize = size / 10.0;
        if (!measurer.visiblePart(smaller, text, boxWidthMm, Qt::AlignLeft).clipped)
            return smaller;
    }
    return std::nullopt;
}

} // namespace platform::report
