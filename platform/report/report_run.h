#pragma once

#include "platform/report/report.h"
#include "platform/report/text_measurer.h"

namespace platform::report {

// One pass of a report over its pipeline: lays the bands out onto pages and hands each
// finished page to the sink. Keeps only the current and the previous row.
class ReportRun {
public:
    // A run that only counts pages (the first of two passes) lays out a band's items only where
    // they decide a page break: in a band taller than a whole page.
    ReportRun(Report& report, PageSink& sink, int knownPageCount, QDateTime printDateTime, bool countingPages = false);
    int run();

    // Lays out the page totals of the page header and footer with the count not known yet and notes
    // where they went; fillInPageTotals prints them into the kept pages once the pages are counted.
    // Only for reports whose page totals all sit in the page header and footer.
    void deferPageTotals() { deferPageTotals_ = true; }
    void fillInPageTotals(std::vector<RenderedPage>& pages, int pageCount);

private:
    // Items of a page total on a page, laid out again when the page count is known.
    struct PendingPageTotal {
        int pageNumber = 0;
        std::size_t firstItem = 0;
        std::size_t itemCount = 0;
        const Component* component = nullptr;
        double bandHeightMm = 0.0;
        double leftMm = 0.0;
        double topMm = 0.0;
    };
    // Notes the page totals among a band's items, the first of which is the page's item `firstItem`.
    void notePageTotals(const std::vector<Band::ComponentItems>& spans, std::size_t firstItem, double bandHeightMm,
                        double topMm);

    void beginPage(const Row& row);
    void endPage();
    void newPage(const Row& row);
    void printBand(Band& band, const Row& row);
    bool fitsBelowCursor(double heightMm) const;
    void layOutOnPage(const Band& band, LayoutContext& context, double heightMm);
    void place(Band::Layout& layout, const Row& row);
    void putOnPage(std::vector<PageItem>& items, double top);
    void printGroupHeader(int level, const Row& row, bool groupChanged);
    void printFooters(int downToLevel, const Row& row);
    LayoutContext context(const Row& row);

    Report& report_;
    PageSink& sink_;
    int knownPageCount_;
    bool countingPages_;
    bool deferPageTotals_ = false;
    std::vector<PendingPageTotal> pendingTotals_;
    QDateTime printDateTime_;
    std::vector<Group*> groups_;
    std::vector<CalcField*> calcs_;
    TextMeasurer measurer_;
    Row emptyRow_;
    const Row* lastRow_ = &emptyRow_;

    RenderedPage page_;
    int pageNumber_ = 0;
    std::size_t lastPageItemCount_ = 0;
    double cursorMm_ = 0.0;
    double bodyBottomMm_ = 0.0;
    double freshCapacityMm_ = 0.0;
    bool placedOnPage_ = false;
    bool settingUpPage_ = false;
    int openGroups_ = 0;
};

} // namespace platform::report
