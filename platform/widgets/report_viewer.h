#pragma once

#include "platform/report/page_model.h"

#include <QScrollArea>

namespace platform::widgets {

// Shows the pages of a rendered report one at a time, on a background with a margin
// around the page, at a zoom: the page's width, the whole page, or a percentage of
// its natural size.
class ReportViewer : public QScrollArea {
    Q_OBJECT
public:
    enum class ZoomSetting { PageWidth, WholePage, Percentage };
    static constexpr int PageMargin = 30; // pixels around the page

    explicit ReportViewer(QWidget* parent = nullptr);

    void setPages(platform::report::PageModel pages);
    const platform::report::PageModel& pages() const { return pages_; }

    int pageCount() const { return pages_.pageCount(); }
    int absolutePageNo() const { return pageCount() == 0 ? 0 : pageIndex_ + 1; }

    void firstPage();
    void priorPage();
    void nextPage();
    void lastPage();
    // Goes to a 1-based page; a number outside the report is clamped to it.
    void gotoPage(int pageNo);

    ZoomSetting zoomSetting() const { return zoomSetting_; }
    void setZoomSetting(ZoomSetting setting);
    void setZoomPercentage(int percentage);
    // The scale the page is drawn at: 1.0 is its natural size on the screen.
    double scale() const;

    QString statusText() const { return status_; }

    // The page's size on the screen at its natural size, and at the current scale.
    QSizeF naturalPageSize() const;
    QSizeF pageSizePixels() const;

signals:
    void pageChanged(int pageNo);
    void statusChanged(const QString& status);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class PageCanvas;
    void showPage(int index);
    void relayout();
    void setStatus(const QString& status);

    platform::report::PageModel pages_;
    int pageIndex_ = 0;
    ZoomSetting zoomSetting_ = ZoomSetting::PageWidth;
    int percentage_ = 100;
    QString status_;
    PageCanvas* canvas_ = nullptr;
};

} // namespace platform::widgets
