#pragma once

#include "platform/report/font_style.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QStringList>
#include <memory>
#include <vector>

namespace platform::report {

// The part of a text that a box shows: whole characters from `start`, `length` of them, drawn
// `offsetMm` from the box's left edge and `widthMm` wide.
struct VisibleText {
    qsizetype start = 0;
    qsizetype length = 0;
    double offsetMm = 0.0;
    double widthMm = 0.0;
    bool clipped = false; // some characters fell outside the box
};

// Measures text in millimetres on a fixed high-resolution device, so layout does not
// depend on the screen or printer the report is later drawn on. A text is as wide as the
// sum of its characters' advances (fonts carry no kerning; see FontSpec::toQFont), so every
// device that draws the page model places each character where the layout put it.
class TextMeasurer {
public:
    TextMeasurer();

    double lineHeightMm(const FontSpec& font);
    double ascentMm(const FontSpec& font);
    double widthMm(const FontSpec& font, const QString& text);
    // Lines of `text` broken at spaces (or inside a word longer than the width) to fit `widthMm`;
    // line breaks in the text are kept.
    QStringList wrap(const FontSpec& font, const QString& text, double widthMm);
    // What a box `boxWidthMm` wide shows of a single line aligned in it (left, right or centre):
    // the characters that lie wholly inside the box.
    VisibleText visiblePart(const FontSpec& font, const QString& text, double boxWidthMm, Qt::Alignment alignment);

    // How many characters this measurer has asked the font for: each character of each font once.
    long charactersMeasured() const { return charactersMeasured_; }

private:
    struct Entry {
        FontSpec font;
        std::unique_ptr<QFontMetricsF> metrics;
        std::vector<double> latin; // advances of the first code points, in device pixels; < 0 not measured yet
        QHash<char32_t, double> other;
    };
    Entry& entry(const FontSpec& font);
    double advance(Entry& entry, const QString& text, qsizetype at, qsizetype& units);
    double measure(Entry& entry, QStringView character);

    QImage device_;
    std::vector<Entry> cache_;
    Entry* last_ = nullptr;
    long charactersMeasured_ = 0;
};

} // namespace platform::report
