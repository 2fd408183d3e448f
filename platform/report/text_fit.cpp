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

bool holdsDigit(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

double fittedTextMarginMm(TextMeasurer& measurer, const FontSpec& font)
{
    return measurer.widthMm(font, QStringLiteral(" "));
}

std::optional<FontSpec> shrinkToFit(TextMeasurer& measurer, const FontSpec& font, const QString& text, double boxWidthMm)
{
    const double width = measurer.widthMm(font, text);
    if (width <= 0 || boxWidthMm <= 0)
        return std::nullopt;
    const int smallest = static_cast<int>(std::ceil(10 * std::min(font.pointSize, std::max(font.pointSize * kSmallestShare, kSmallestPoints)) - 1e-6));
    // A text's width follows its size, but only nearly: the glyphs' advances are rounded at each
    // size. Start a little above the size that would just fit and step down a tenth of a point
    // while the text is still too wide.
    int size = std::min(static_cast<int>(std::floor(10 * font.pointSize * boxWidthMm / width + 1e-6)) + 2,
                        static_cast<int>(std::floor(10 * font.pointSize + 1e-6)));
    FontSpec smaller = font;
    for (; size >= smallest; --size) {
        smaller.pointSize = size / 10.0;
        if (!measurer.visiblePart(smaller, text, boxWidthMm, Qt::AlignLeft).clipped)
            return smaller;
    }
    return std::nullopt;
}

MarkedCut cutWithEllipsis(TextMeasurer& measurer, const FontSpec& font, const QString& text, double boxWidthMm,
                          Qt::Alignment alignment)
{
    const bool right = alignment & Qt::AlignRight;
    const bool centre = !right && (alignment & Qt::AlignHCenter);
    const double mark = measurer.widthMm(font, CutMark);
    // Room for the characters once the marks of the sides that lose some have theirs.
    const double room = boxWidthMm - (centre ? 2 : 1) * mark;
    QString shown;
    bool cutBefore = true;
    bool cutAfter = true;
    if (room > 0) {
        const VisibleText part = measurer.visiblePart(font, text, room, right ? Qt::AlignRight : centre ? Qt::AlignHCenter : Qt::AlignLeft);
        shown = text.mid(part.start, part.length);
        cutBefore = part.start > 0;
        cutAfter = part.start + part.length < text.size();
    }
    // A blank next to a cut would part the mark from what it marks.
    while (cutBefore && shown.startsWith(u' '))
        shown.remove(0, 1);
    while (cutAfter && shown.endsWith(u' '))
        shown.chop(1);
    if (shown.isEmpty()) {
        shown = CutMark;
    } else {
        if (cutBefore)
            shown.prepend(CutMark);
        if (cutAfter)
            shown.append(CutMark);
    }
    const double width = measurer.widthMm(font, shown);
    if (width > boxWidthMm + 0.01)
        return {};
    const double offset = right ? boxWidthMm - width : centre ? (boxWidthMm - width) / 2 : 0.0;
    return MarkedCut{shown, offset, width};
}

} // namespace platform::report
