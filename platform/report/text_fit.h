#pragma once

#include "platform/report/font_style.h"
#include "platform/report/page_model.h"
#include "platform/report/text_measurer.h"

#include <QRectF>
#include <QString>
#include <optional>

namespace platform::report {

// How a single line of text is fitted to its fixed box: a text component that neither sizes
// itself to its text nor wraps it. The whole rule is here, and only here.
//
// Boxes of neighbouring columns touch. A box's open side is the side its text is not aligned
// to (both sides of a centred box): there the next column's text may stand, and a value that
// ran into it would read, and be copied from a PDF, as one value with it. The room a value
// keeps from an open side is a space of the box's font.
//
// 1. A text that fits its box is drawn whole, as it is, unless it holds a digit and comes
//    closer than a space to an open side.
// 2. A text with a digit (a figure, a quantity with its unit, a code, a date) that does not fit
//    so would lose digits or its sign to a cut and read as another value. It is drawn smaller,
//    whole, on the baseline of the box's own font: at the largest size, in tenths of a point,
//    at which it keeps a space from each open side, down to half the font's size (and no
//    smaller than 4 points, unless the font itself is). Its aligned side stays on the box's
//    edge, where the full-size values of its column end, so that their decimal commas line up.
// 3. Such a text that is too long even for that keeps its size: one that fits its box (a box
//    too narrow to leave room around it) is drawn whole as it is; a figure (digits with their
//    signs and separators, no letter) shows "###" (as many of the three as fit); any other
//    shows the whole characters that fit with "…" on each side where characters were left out,
//    never a blank between a mark and what it marks, or nothing when not even "…" fits. The
//    marks and the cut text keep a space from both edges of the box and sit in it by its
//    alignment.
// 4. A text without a digit (a caption, a name) that does not fit shows the characters that
//    lie wholly inside the box, by its alignment: what every device draws, and what a reader
//    copies from a PDF, is what the box shows.
//
// The item to draw for `text` in `box` (the box's coordinates), or nothing.
std::optional<TextItem> fitToBox(TextMeasurer& measurer, const FontSpec& font, const QString& text, const QRectF& box,
                                 Qt::Alignment alignment);

// The parts of the rule, open to tests.

// A figure: digits with their signs and separators, no letter.
bool readsAsFigure(const QString& text);
// Any text with a digit in it.
bool holdsDigit(const QString& text);
// The smaller font of rule 2 for a room `boxWidthMm` wide; nothing below the smallest size.
std::optional<FontSpec> shrinkToFit(TextMeasurer& measurer, const FontSpec& font, const QString& text, double boxWidthMm);

inline const QString FigureOverflowMark = QStringLiteral("###");
inline const QString CutMark = QStringLiteral("…");

} // namespace platform::report
