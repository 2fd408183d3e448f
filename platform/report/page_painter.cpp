/*
 * Draws a page's items in their stored order, later ones over earlier ones, by visiting each with
 * a single ItemPainter. Millimetres become device pixels by one factor, but fonts stay in points
 * and take only the zoom, because the device's resolution sizes them. Text uses whatever pen is
 * set, so the drawing of lines and rects puts the black pen back, and drawPage restores the
 * caller's painter state at the end.
 */
#include "platform/report/page_painter.h"

#include <QPaintDevice>
#include <QFontMetricsF>
#include <QPainter>
#include <optional>

namespace platform::report {
namespace {

struct ItemPainter {
    QPainter& painter;
    double pxPerMm;
    double fontScale;
    // Points into the page being drawn, so an ItemPainter must not outlive that page.
    const FontSpec* currentFont = nullptr;
    std::optional<QFontMetricsF> metrics;
    double pxPerPt() const { return pxPerMm * 25.4 / 72.0; }

    QRectF px(const QRectF& mm) const
    {
        return QRectF(mm.left() * pxPerMm, mm.top() * pxPerMm, mm.width() * pxPerMm, mm.height() * pxPerMm);
    }
    QPointF px(const QPointF& mm) const { return mm * pxPerMm; }
    QPen pen(double weightPt) const
    {
        QPen pen(Qt::black);
        // At least one pixel wide: 0.75 pt is 1 pixel at 96 dpi, and at half zoom its 0.5 is
        // raised to 1.
        pen.setWidthF(std::max(1.0, weightPt * pxPerPt()));
        pen.setCapStyle(Qt::FlatCap);
        return pen;
    }

    void operator()(const TextItem& item)
    {
        if (!currentFont || !(*currentFont == item.font)) {
            painter.setFont(item.font.toQFont(fontScale));
            currentFont = &item.font;
            metrics.emplace(painter.font(), painter.device());
        }
        // One line from its baseline: much cheaper than laying out a text box on every device.
        const QRectF box = px(item.rect);
        double x = box.left();
        // Left is the default; a right edge at 500 and a width of 120 start right-aligned text at
        // 380. Text is neither wrapped nor clipped to its box.
        if (item.alignment & (Qt::AlignRight | Qt::AlignHCenter)) {
            const double width = metrics->horizontalAdvance(item.text);
            x = (item.alignment & Qt::AlignRight) ? box.right() - width : box.center().x() - width / 2;
        }
        painter.drawText(QPointF(x, box.top() + metrics->ascent()), item.text);
    }
    void operator()(const LineItem& item) const
    {
        painter.setPen(pen(item.weightPt));
        painter.drawLine(px(item.from), px(item.to));
        painter.setPen(Qt::black);
    }
    void operator()(const RectItem& item) const
    {
        painter.setPen(item.penWeightPt > 0 ? pen(item.penWeightPt) : QPen(Qt::NoPen));
        painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
        painter.drawRect(px(item.rect));
        painter.setBrush(Qt::NoBrush);
        painter.setPen(Qt::black);
    }
    void operator()(const BarsItem& item) const
    {
        // Whole device pixels, without smoothing: a narrow bar stays one solid column.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        for (const BarRun& run : barRuns(item, pxPerMm)) {
            // The runs were cut at this same pxPerMm, so rounding here only removes floating-point
            // error from their left edges and widths.
            const QRect pixels(qRound(run.leftMm * pxPerMm), qRound(item.rect.top() * pxPerMm), qRound(run.widthMm * pxPerMm),
                               qRound(item.rect.height() * pxPerMm));
            painter.fillRect(pixels, Qt::black);
        }
        painter.restore();
    }
    void operator()(const ImageItem& item) const
    {
        QRectF target = px(item.rect);
        if (item.keepAspect && item.image.width() > 0 && item.image.height() > 0) {
            // A 200 × 100 image in a 40 × 40 box becomes 40 × 20 and stays at the top-left corner.
            const QSizeF fitted = QSizeF(item.image.size()).scaled(target.size(), Qt::KeepAspectRatio);
            target = QRectF(target.topLeft(), fitted);
        }
        painter.drawImage(target, item.image);
    }
};

} // namespace

void drawPage(QPainter& painter, const RenderedPage& page, double pixelsPerMm, double fontScale)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setPen(Qt::black);
    ItemPainter itemPainter{painter, pixelsPerMm, fontScale, nullptr, std::nullopt};
    for (const auto& item : page.items)
        std::visit(itemPainter, item);
    painter.restore();
}

void paintPage(QPainter& painter, const PageModel& model, int pageIndex, double scale)
{
    const QPaintDevice* device = painter.device();
    // A painter that is not active has no device; 96 dpi is assumed then.
    const double dpi = device ? device->logicalDpiX() : 96.0;
    drawPage(painter, model.page(pageIndex), dpi / 25.4 * scale, scale);
}

} // namespace platform::report
