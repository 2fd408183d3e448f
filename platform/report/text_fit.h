#pragma once

#include "platform/report/font_style.h"
#include "platform/report/text_measurer.h"

#include <QString>
#include <optional>

namespace platform::report {

// A figure (a number, an amount, a date: digits with their signs and separators, no letters).
// Cut to its box, a figure would read as another figure, so it is never cut: see shrinkToFit.
bool readsAsFigure(const QString& text);

// Any text with a digit in it: a figure, a quantity with its unit, a code, a number with an
// exponent. Whatever part of it a box showed would read as another value.
bool holdsDigit(const QString& text);

// The room a text made to fit its box keeps from each edge of the box: a space of the box's
// font. The boxes of neighbouring columns touch, and a text filling its box to the edge would
// run into the next one and be read (and copied from a PDF) as one value with it.
double fittedTextMarginMm(TextMeasurer& measurer, const FontSpec& font);

// The font, no larger than `font`, in which `text` fits a box `boxWidthMm` wide: the largest
// size in tenths of a point, down to half the font's size (and no smaller than 4 points, unless
// the font itself is). Nothing when the text does not fit even at that size.
std::optional<FontSpec> shrinkToFit(TextMeasurer& measurer, const FontSpec& font, const QString& text, double boxWidthMm);

// What a box shows of a text that does not fit it and may not be cut silently: the whole
// characters that fit, with an ellipsis on each side where characters were left out, drawn
// `offsetMm` from the box's left edge and `widthMm` wide. Empty when not even the ellipsis fits.
struct MarkedCut {
    QString text;
    double offsetMm = 0.0;
    double widthMm = 0.0;
};
MarkedCut cutWithEllipsis(TextMeasurer& measurer, const FontSpec& font, const QString& text, double boxWidthMm,
                          Qt::Alignment alignment);

// What a box shows of a figure that does not fit even in the smallest font.
inline const QString FigureOverflowMark = QStringLiteral("###");
inline const QString CutMark = QStringLiteral("…");

} // namespace platform::report
