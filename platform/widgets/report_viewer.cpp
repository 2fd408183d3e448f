/*
 * Draws one page of a rendered report on a canvas inside a scroll area. Page moves go through
 * showPage, and a change of pages, page, zoom or viewer size ends in relayout, which sizes the
 * canvas from scale() and repaints it. The canvas holds no page state: it reads the pages, the
 * index and the scale from the viewer as it paints, so its size and its drawing rest on the same
 * figures.
 */
#include "platform/widgets/report_viewer.h"

#include "platform/report/page_painter.h"

#include <QPainter>
#include <QScrollBar>

namespace platform::widgets {

class ReportViewer::PageCanvas : public QWidget {
public:
    explicit PageCanvas(ReportViewer& viewer)
        : viewer_(viewer)
    {
        setAutoFillBackground(true);
        QPalette colours = palette();
        colours.setColor(QPalette::Window, colours.color(QPalette::Dark));
        setPalette(colours);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (viewer_.pageCount() == 0)
            return;
        QPainter painter(this);
        const QSizeF page = viewer_.pageSizePixels();
        const QRectF paper(PageMargin, PageMargin, page.width(), page.height());
        painter.fillRect(paper, palette().color(QPalette::Base));
        // Moves the origin to the paper's corner, so the page is painted in its own coordinates
        // without the margin.
        painter.translate(paper.topLeft());
        platform::report::paintPage(painter, viewer_.pages_, viewer_.pageIndex_, viewer_.scale());
    }

private:
    ReportViewer& viewer_;
};

ReportViewer::ReportViewer(QWidget* parent)
    : QScrollArea(parent)
{
    canvas_ = new PageCanvas(*this);
    setWidget(canvas_);
    // relayout sets the canvas size; a resizable widget would be resized by the scroll area
    // instead.
    setWidgetResizable(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setStatus(QStringLiteral("..."));
}

void ReportViewer::setPages(platform::report::PageModel pages)
{
    pages_ = std::move(pages);
    pageIndex_ = 0;
    relayout();
    setStatus(QStringLiteral("%1 página(s)").arg(pageCount()));
    emit pageChanged(absolutePageNo());
}

void ReportViewer::showPage(int index)
{
    // Must come before the clamp, whose upper bound would be -1 with no pages, below its lower
    // bound.
    if (pageCount() == 0)
        return;
    // With five pages, gotoPage(9) asks for index 8 and gets 4; if that page is already shown, no
    // signal follows.
    index = std::clamp(index, 0, pageCount() - 1);
    if (index == pageIndex_)
        return;
    pageIndex_ = index;
    relayout();
    setStatus(QStringLiteral("Página %1 de %2").arg(absolutePageNo()).arg(pageCount()));
    emit pageChanged(absolutePageNo());
}

void ReportViewer::firstPage()
{
    showPage(0);
}

void ReportViewer::priorPage()
{
    showPage(pageIndex_ - 1);
}

void ReportViewer::nextPage()
{
    showPage(pageIndex_ + 1);
}

void ReportViewer::lastPage()
{
    showPage(pageCount() - 1);
}

void ReportViewer::gotoPage(int pageNo)
{
    showPage(pageNo - 1);
}

void ReportViewer::setZoomSetting(ZoomSetting setting)
{
    zoomSetting_ = setting;
    relayout();
}

void ReportViewer::setZoomPercentage(int percentage)
{
    percentage_ = std::max(1, percentage);
    zoomSetting_ = ZoomSetting::Percentage;
    relayout();
}

QSizeF ReportViewer::naturalPageSize() const
{
    // There are 25.4 mm to an inch: at 96 dots per inch a page 210 mm wide takes about 794 pixels.
    const double pixelsPerMm = logicalDpiX() / 25.4;
    return {pages_.setup.widthMm * pixelsPerMm, pages_.setup.heightMm * pixelsPerMm};
}

QSizeF ReportViewer::pageSizePixels() const
{
    return naturalPageSize() * scale();
}

double ReportViewer::scale() const
{
    const QSizeF natural = naturalPageSize();
    // Both margins come off first: a viewport 854 pixels wide leaves 794, which fits that page at
    // a scale of about 1.0. The floor of 0.05 keeps the scale positive when the viewport is
    // smaller than the margins.
    const QSize room = viewport()->size() - QSize(2 * PageMargin, 2 * PageMargin);
    switch (zoomSetting_) {
    case ZoomSetting::PageWidth:
        return std::max(0.05, room.width() / natural.width());
    case ZoomSetting::WholePage:
        return std::max(0.05, std::min(room.width() / natural.width(), room.height() / natural.height()));
    case ZoomSetting::Percentage:
        break;
    }
    return percentage_ / 100.0;
}

void ReportViewer::relayout()
{
    const QSizeF page = pageSizePixels();
    canvas_->resize(int(page.width()) + 2 * PageMargin, int(page.height()) + 2 * PageMargin);
    canvas_->update();
}

void ReportViewer::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    // The two fitting zooms depend on the viewport, so the canvas is sized again after the base
    // class has handled the resize.
    relayout();
}

void ReportViewer::setStatus(const QString& status)
{
    if (status == status_)
        return;
    status_ = status;
    emit statusChanged(status_);
}

} // namespace platform::widgets
