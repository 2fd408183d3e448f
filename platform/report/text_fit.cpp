#include "platform/report/text_fit.h"

#include <algorithm>
#include <cmath>

namespace platform::report {
namespace {
constexpr double kSmallestShare = 0.5;   // of the font's own size
constexpr double kSmallestPoints = 4.0;  // below this a figure is no longer read safely on paper
constexpr double kToleranceMm = 1e-6;

// The whole characters of a text that fit a box, with "…" on each side that lost some, placed
// in the box by its alignment. Empty when not even the mark fits.
struct MarkedCut {
    QString text;
    double offsetMm = 0.0;
    double widthMm = 0.0;
};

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

// Rule 3: a text with a digit that cannot be drawn smaller.
std::optional<TextItem> keepSize(TextMeasurer& measurer, const FontSpec& font, const QString& text, const QRectF& box,
                                 Qt::Alignment alignment, bool fitsWhole, const QRectF& inner)
{
    if (fitsWhole)
        return TextItem{box, text, font, alignment};
    if (readsAsFigure(text)) {
        const VisibleText mark = measurer.visiblePart(font, FigureOverflowMark, inner.width(), alignment);
        if (mark.length == 0)
            return std::nullopt;
        return TextItem{QRectF(inner.left() + mark.offsetMm, box.top(), mark.widthMm, box.height()),
                        FigureOverflowMark.mid(mark.start, mark.length), font, Qt::AlignLeft};
    }
    const MarkedCut cut = cutWithEllipsis(measurer, font, text, inner.width(), alignment);
    if (cut.text.isEmpty())
        return std::nullopt;
    return TextItem{QRectF(inner.left() + cut.offsetMm, box.top(), cut.widthMm, box.height()), cut.text, font, Qt::AlignLeft};
}
} // namespace

std::optional<TextItem> fitToBox(TextMeasurer& measurer, const FontSpec& font, const QString& text, const QRectF& box,
                                 Qt::Alignment alignment)
{
    const VisibleText shown = measurer.visiblePart(font, text, box.width(), alignment);
    if (!holdsDigit(text)) { // rules 1 and 4
        if (!shown.clipped)
            return TextItem{box, text, font, alignment};
        if (shown.length == 0)
            return std::nullopt;
        return TextItem{QRectF(box.left() + shown.offsetMm, box.top(), shown.widthMm, box.height()),
                        text.mid(shown.start, shown.length), font, Qt::AlignLeft};
    }
    // The room between the open sides' spaces and the aligned edge.
    const double space = measurer.widthMm(font, QStringLiteral(" "));
    const bool right = alignment & Qt::AlignRight;
    const bool centre = !right && (alignment & Qt::AlignHCenter);
    const QRectF room = box.adjusted(right || centre ? space : 0, 0, right ? 0 : -space, 0);
    if (!shown.clipped && shown.widthMm <= room.width() + kToleranceMm) // rule 1
        return TextItem{box, text, font, alignment};
    if (const std::optional<FontSpec> smaller = shrinkToFit(measurer, font, text, room.width())) { // rule 2
        const double drop = measurer.ascentMm(font) - measurer.ascentMm(*smaller);
        return TextItem{room.translated(0, drop), text, *smaller, alignment};
    }
    return keepSize(measurer, font, text, box, alignment, !shown.clipped, box.adjusted(space, 0, -space, 0));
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

} // namespace platform::report
