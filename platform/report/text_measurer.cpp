#include "platform/report/text_measurer.h"

namespace platform::report {
namespace {
constexpr double kMeasureDpi = 720.0;
constexpr double kMmPerPixel = 25.4 / kMeasureDpi;
constexpr char32_t kLatinCodePoints = 0x800;
constexpr double kToleranceMm = 0.01;

// The fonts of a report's components are copies of a few: the same family text is found
// without comparing its characters.
bool sameFont(const FontSpec& a, const FontSpec& b)
{
    if (a.pointSize != b.pointSize || a.bold != b.bold || a.italic != b.italic)
        return false;
    return (a.family.constData() == b.family.constData() && a.family.size() == b.family.size()) || a.family == b.family;
}
} // namespace

TextMeasurer::TextMeasurer() : device_(1, 1, QImage::Format_RGB32)
{
    const int dotsPerMeter = qRound(kMeasureDpi / 0.0254);
    device_.setDotsPerMeterX(dotsPerMeter);
    device_.setDotsPerMeterY(dotsPerMeter);
    cache_.reserve(32);
}

TextMeasurer::Entry& TextMeasurer::entry(const FontSpec& font)
{
    if (last_ && sameFont(last_->font, font))
        return *last_;
    for (auto& cached : cache_)
        if (sameFont(cached.font, font))
            return *(last_ = &cached);
    if (cache_.size() == cache_.capacity()) {
        cache_.clear(); // keeps the references handed out stable; a report uses a handful of fonts
        last_ = nullptr;
    }
    cache_.push_back(Entry{font, std::make_unique<QFontMetricsF>(font.toQFont(), &device_),
                           std::vector<double>(kLatinCodePoints, -1.0), {}});
    return *(last_ = &cache_.back());
}

// The advance of one character (one code point: one or two UTF-16 units) as the font has it, in
// device pixels.
double TextMeasurer::measure(Entry& entry, QStringView character)
{
    ++charactersMeasured_;
    return character.size() == 1 ? entry.metrics->horizontalAdvance(character.front())
                                 : entry.metrics->horizontalAdvance(character.toString());
}

// The advance of the character (one code point: one or two UTF-16 units) at `at`.
double TextMeasurer::advance(Entry& entry, const QString& text, qsizetype at, qsizetype& units)
{
    const QChar c = text[at];
    if (c.isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate()) {
        units = 2;
        const char32_t code = QChar::surrogateToUcs4(c, text[at + 1]);
        if (const auto it = entry.other.constFind(code); it != entry.other.constEnd())
            return it.value();
        return entry.other[code] = measure(entry, QStringView(text).mid(at, 2));
    }
    units = 1;
    const char32_t code = c.unicode();
    if (code < kLatinCodePoints) {
        double& cached = entry.latin[code];
        if (cached < 0)
            cached = measure(entry, QStringView(&c, 1));
        return cached;
    }
    if (const auto it = entry.other.constFind(code); it != entry.other.constEnd())
        return it.value();
    return entry.other[code] = measure(entry, QStringView(&c, 1));
}

double TextMeasurer::lineHeightMm(const FontSpec& font) { return entry(font).metrics->lineSpacing() * kMmPerPixel; }

double TextMeasurer::ascentMm(const FontSpec& font) { return entry(font).metrics->ascent() * kMmPerPixel; }

double TextMeasurer::widthMm(const FontSpec& font, const QString& text)
{
    Entry& e = entry(font);
    double width = 0.0;
    const QChar* units = text.constData();
    const qsizetype size = text.size();
    qsizetype i = 0;
    // Most texts are made of characters already measured: their advances are summed straight
    // from the table; the first other character hands the rest over to advance().
    for (; i < size && units[i].unicode() < kLatinCodePoints; ++i) {
        const double cached = e.latin[units[i].unicode()];
        if (cached < 0)
            break;
        width += cached;
    }
    qsizetype step = 1;
    for (; i < size; i += step)
        width += advance(e, text, i, step);
    return width * kMmPerPixel;
}

VisibleText TextMeasurer::visiblePart(const FontSpec& font, const QString& text, double boxWidthMm, Qt::Alignment alignment)
{
    const double whole = widthMm(font, text);
    if (whole <= boxWidthMm + kToleranceMm) {
        const double origin = (alignment & Qt::AlignRight)     ? boxWidthMm - whole
                              : (alignment & Qt::AlignHCenter) ? (boxWidthMm - whole) / 2
                                                               : 0.0;
        return VisibleText{0, text.size(), origin, whole, false};
    }
    Entry& e = entry(font);
    // Start of each character, in millimetres from the text's own start; the last is the text's width.
    thread_local std::vector<double> starts;
    starts.clear();
    starts.reserve(text.size() + 1);
    double x = 0.0;
    qsizetype units = 1;
    for (qsizetype i = 0; i < text.size(); i += units) {
        starts.push_back(x * kMmPerPixel);
        x += advance(e, text, i, units);
        if (units == 2)
            starts.push_back(-1.0); // the low surrogate: never a cut
    }
    const double width = x * kMmPerPixel;
    starts.push_back(width);

    double origin = 0.0;
    if (alignment & Qt::AlignRight)
        origin = boxWidthMm - width;
    else if (alignment & Qt::AlignHCenter)
        origin = (boxWidthMm - width) / 2;

    // Characters whose whole advance lies inside [0, boxWidthMm] once the text sits at `origin`.
    qsizetype first = -1;
    qsizetype last = -1; // one past the last visible unit
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (starts[i] < 0)
            continue;
        qsizetype end = i + 1;
        while (end < text.size() && starts[end] < 0)
            ++end;
        const double left = origin + starts[i];
        const double right = origin + starts[end];
        if (left >= -kToleranceMm && right <= boxWidthMm + kToleranceMm) {
            if (first < 0)
                first = i;
            last = end;
        } else if (first >= 0) {
            break;
        }
    }
    if (first < 0)
        return VisibleText{0, 0, 0.0, 0.0, true};
    return VisibleText{first, last - first, origin + starts[first], starts[last] - starts[first], true};
}

QStringList TextMeasurer::wrap(const FontSpec& font, const QString& text, double widthMm)
{
    const double maxWidth = widthMm + kToleranceMm;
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
            if (this->widthMm(font, candidate) <= maxWidth) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty()) {
                lines << line;
                line.clear();
            }
            // A word wider than the column is cut where it reaches the edge.
            while (this->widthMm(font, word) > maxWidth && word.size() > 1) {
                const VisibleText fits = visiblePart(font, word, widthMm, Qt::AlignLeft);
                const qsizetype keep = std::max<qsizetype>(fits.length, 1);
                lines << word.left(keep);
                word.remove(0, keep);
            }
            line = word;
        }
        lines << line;
    }
    return lines;
}

} // namespace platform::report
