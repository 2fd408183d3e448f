/*
 * Draws text at a fixed pitch whatever the width of the font's own glyphs. The constructor sizes
 * the font from the line height and measures its natural advance; draw places glyphs at multiples
 * of that advance and lets a horizontal scale stretch them to the wanted pitch. Characters the raw
 * font lacks go through the QFont under the same scale, so both kinds stay on one grid.
 */
#include "platform/gridprint/grid_face.h"

#include "platform/gridprint/grid_print_component.h"

#include <QGlyphRun>
#include <QList>
#include <QPainter>
#include <algorithm>
#include <utility>
#include <vector>

namespace platform::gridprint {

GridFace::GridFace(int fontSet, const GridGeometry& geometry, double dotsPerInchX, double dotsPerInchY)
    : fontSet_(fontSet)
    , font_(QStringLiteral("DejaVu Sans Mono"))
    , advance_(characterWidthInches(fontSet, geometry.defaultPitch) * dotsPerInchX)
{
    // The height follows the line spacing alone: 600 dots per inch at 6 lines per inch gives 100
    // dots a line and a size of 85.
    const double pixelSize = std::max(1.0, dotsPerInchY / geometry.linesPerInch * 0.85);
    font_.setStyleHint(QFont::Monospace);
    font_.setPixelSize(std::max(1, int(pixelSize)));
    font_.setBold(fontSet & fonte::Negrito);
    font_.setItalic(fontSet & fonte::Italico);
    font_.setUnderline(fontSet & fonte::Sublinhado);
    font_.setKerning(false);
    raw_ = QRawFont::fromFont(font_);
    raw_.setPixelSize(pixelSize);
    natural_ = 0;
    const QChar m(u'M');
    quint32 glyph = 0;
    int glyphs = 1;
    if (raw_.isValid() && raw_.glyphIndexesForChars(&m, 1, &glyph, &glyphs) && glyphs == 1) {
        const QList<QPointF> advances = raw_.advancesForGlyphIndexes(QList<quint32>{glyph});
        if (!advances.isEmpty())
            natural_ = advances.first().x();
    }
    // Without a measured advance the scale in draw becomes 1, and its division never meets zero.
    if (natural_ <= 0)
        natural_ = advance_;
}

void GridFace::draw(QPainter& painter, const QPointF& origin, const QString& text) const
{
    // The glyphs are laid out at the font's own advance and the whole run is scaled to the
    // pitch, so each glyph fills its cell and starts exactly on it.
    QList<quint32> glyphs;
    QList<QPointF> positions;
    std::vector<std::pair<int, QString>> missing;  // drawn through the font's fallbacks
    glyphs.reserve(text.size());
    positions.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        QString cell(text.at(i));
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            cell += text.at(i + 1);
        const int cellIndex = i;
        // A surrogate pair is one character but uses two cells: a pair at index 3 is drawn at cell
        // 3 and the next character at cell 5.
        i += int(cell.size()) - 1;
        if (cell.size() == 1 && (cell.at(0).unicode() < 32 || cell.at(0).unicode() == 127))
            cell = QStringLiteral(" ");
        quint32 glyph = 0;
        int count = 1;
        if (raw_.isValid())
            raw_.glyphIndexesForChars(cell.constData(), int(cell.size()), &glyph, &count);
        // Index 0 means the font has no such glyph; it is also what remains when the raw font is
        // invalid, so then all but blanks take the fallback.
        if (glyph == 0 && cell != QLatin1String(" ")) {
            missing.emplace_back(cellIndex, cell);
            continue;
        }
        glyphs.append(glyph);
        positions.append(QPointF(cellIndex * natural_, 0));
    }

    painter.save();
    painter.translate(origin);
    // Scaling comes after the translation so that the origin itself is not stretched. With a
    // natural advance of 50 and a pitch of 60, cell 3 lies at 150 and lands 180 from the origin.
    painter.scale(advance_ / natural_, 1.0);
    if (!glyphs.isEmpty()) {
        QGlyphRun run;
        run.setRawFont(raw_);
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        run.setUnderline(fontSet_ & fonte::Sublinhado);
        painter.drawGlyphRun(QPointF(0, 0), run);
    }
    if (!missing.empty()) {
        painter.setFont(font_);
        for (const auto& [cellIndex, cell] : missing)
            painter.drawText(QPointF(cellIndex * natural_, 0), cell);
    }
    painter.restore();
}

} // namespace platform::gridprint
