#pragma once

#include "platform/report/font_style.h"
#include "platform/report/page_setup.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <optional>
#include <variant>
#include <vector>

namespace platform::report {

// What a rendered page is made of; every position is in millimetres from the paper's top-left corner.
struct TextItem {
    QRectF rect;
    QString text;
    FontSpec font;
    Qt::Alignment alignment = Qt::AlignLeft;
};

struct LineItem {
    QPointF from;
    QPointF to;
    double weightPt = 0.75;
};

struct RectItem {
    QRectF rect;
    QColor fill;            // invalid: not filled
    double penWeightPt = 0; // 0: no border
};

struct ImageItem {
    QRectF rect;
    QImage image; // implicitly shared: a logo on every page is stored once
    bool keepAspect = false;
};

// A row of bars (a barcode): one flag per module, true for a dark one, the modules spread
// evenly over the rect. A device draws each run of equal modules on a whole number of its dots,
// the same number for runs of the same length (see barRuns), so the symbol keeps its
// proportions and sharp edges at any resolution; it may come out slightly narrower than the rect.
struct BarsItem {
    QRectF rect;
    std::vector<bool> modules;
};

// The dark runs of a bars item on a device of `dotsPerMm`: each run's left edge and width in
// millimetres. A run of k modules is floor(k × module width) dots wide (at least one dot), and
// the symbol starts on the first whole dot inside the rect.
struct BarRun {
    double leftMm = 0.0;
    double widthMm = 0.0;
};
std::vector<BarRun> barRuns(const BarsItem& bars, double dotsPerMm);

using PageItem = std::variant<TextItem, LineItem, RectItem, ImageItem, BarsItem>;

double itemTop(const PageItem& item);
double itemBottom(const PageItem& item);
void moveItem(PageItem& item, double dxMm, double dyMm);

struct RenderedPage {
    int number = 0; // 1-based
    std::vector<PageItem> items;
};

struct TextHit {
    int pageIndex = 0; // 0-based
    const TextItem* item = nullptr;
};

// A report after rendering: read by the painter and by tests and tools.
class PageModel {
public:
    PageSetup setup;
    std::vector<RenderedPage> pages;

    int pageCount() const { return static_cast<int>(pages.size()); }
    const RenderedPage& page(int pageIndex) const;

    // Text items equal to `text` (or containing it), in page order.
    std::vector<TextHit> findText(const QString& text, bool wholeText = true) const;
    std::optional<TextHit> findFirst(const QString& text, bool wholeText = true) const;
    // The texts of one page, top to bottom and left to right.
    QStringList pageTexts(int pageIndex) const;
};

// Where finished pages go: a PageModel, or a device that draws them as they come.
class PageSink {
public:
    virtual ~PageSink() = default;
    virtual void addPage(RenderedPage&& page) = 0;
};

class PageModelSink : public PageSink {
public:
    explicit PageModelSink(PageModel& model) : model_(model) {}
    void addPage(RenderedPage&& page) override { model_.pages.push_back(std::move(page)); }

private:
    PageModel& model_;
};

} // namespace platform::report
