#pragma once

#include "platform/report/font_style.h"
#include "platform/report/text_measurer.h"

#include <QString>
#include <optional>

namespace platform::report {

// A figure (a number, an amount, a date: digits with their signs and separators, no letters).
// Cut to its box, a figure would read as another figure, so it is never cut: see fitFigure.
bool readsAsFigure(const QString& text);

// The font, no larger than `font`, in which `text` fits a box `boxWidthMm` wide: the largest
// size in tenths of a point, down to half the font's size (and no smaller than 4 points, unless
// the font itself is). Nothing when the text does not fit even at that size.
std::optional<FontSpec> shrinkToFit(TextMeasurer& measurer, const FontSpec& font, const QString& text, double boxWidthMm);

// What a box shows of a figure that does not fit even in the smallest font.
inline const QString FigureOverflowMark = QStringLiteral("###");

} // namespace platform::report
