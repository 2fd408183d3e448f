#include "platform/report/text_measurer.h"

namespace platform::report {
namespace {
constexpr double kMeasureDpi = 720.0;
constexpr double kMmPerPixel = 25.4 / kMeasureDpi;
}

TextMeasurer::TextMeasurer() : device_(1, 1, QImage::Format_RGB32)
{
    const int dotsPerMeter = qRound(kMeasureDpi / 0.0254);
    device_.setDotsPerMeterX(dotsPerMeter);
    device_.setDotsPerMeterY(dotsPerMeter);
}

const QFontMetricsF& TextMeasurer::metrics(const FontSpec& font)
{
    for (const auto& [fontSpec, metrics] : cache_)
        if (fontSpec == font)
            return *metrics;
    cache_.emplace_back(font, std::make_unique<QFontMetricsF>(font.toQFont(), &device_));
    return *cache_.back().second;
}

double TextMeasurer::lineHeightMm(const FontSpec& font) { return metrics(font).lineSpacing() * kMmPerPixel; }

double TextMeasurer::widthMm(const FontSpec& font, const QString& text)
{
    return metrics(font).horizontalAdvance(text) * kMmPerPixel;
}

QStringList TextMeasurer::wrap(const FontSpec& font, const QString& text, double widthMm)
{
    const QFontMetricsF& fm = metrics(font);
    const double maxWidth = widthMm / kMmPerPixel;
    QStringList lines;
    QString normalized = text;
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    for (const QString& paragraph : normalized.split(u'\n')) {
        QString line;
        const QStringList words = paragraph.split(u' ', Qt::SkipEmptyParts);
        if (words.isEmpty()) {
            lines << QString();
            continue;
        }
        for (QString word : words) {
            const QString candidate = line.isEmpty() ? word : line + u' ' + word;
            if (fm.horizontalAdvance(candidate) <= maxWidth) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty()) {
                lines << line;
                line.clear();
            }
            // A word wider than the column is cut where it reaches the edge.
            while (fm.horizontalAdvance(word) > maxWidth && word.size() > 1) {
                int fits = 1;
                while (fits < word.size() && fm.horizontalAdvance(word.left(fits + 1)) <= maxWidth)
                    ++fits;
                lines << word.left(fits);
                word.remove(0, fits);
            }
            line = word;
        }
        lines << line;
    }
    return lines;
}

} // namespace platform::report
