#pragma once

#include "platform/report/font_style.h"

#include <QFontMetricsF>
#include <QImage>
#include <QStringList>
#include <memory>
#include <vector>

namespace platform::report {

// Measures text in millimetres on a fixed high-resolution device, so layout does not
// depend on the screen or printer the report is later drawn on.
class TextMeasurer {
public:
    TextMeasurer();

    double lineHeightMm(const FontSpec& font);
    double widthMm(const FontSpec& font, const QString& text);
    // Lines of `text` broken at spaces (or inside a word longer than the width) to fit `widthMm`;
    // line breaks in the text are kept.
    QStringList wrap(const FontSpec& font, const QString& text, double widthMm);

private:
    const QFontMetricsF& metrics(const FontSpec& font);

    QImage device_;
    std::vector<std::pair<FontSpec, std::unique_ptr<QFontMetricsF>>> cache_;
};

} // namespace platform::report
