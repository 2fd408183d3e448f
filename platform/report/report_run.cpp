/*
 * Lays a report out in one walk over its rows and hands each finished page to the sink. run()
 * compares group keys, prints the footers of closed groups, the headers of opened ones and the
 * detail, all through printBand(), which draws straight onto the page or goes through place() for
 * breaking and splitting. These steps share the cursor, the bottom of the body, the number of open
 * groups and whether the page has body content yet. A counting run takes the same path but draws
 * only what it must split. For deferred totals, deferPageTotals() comes before run() and
 * fillInPageTotals() after it.
 */
#include "platform/report/report_run.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace platform::report {
namespace {
// Absorbs rounding in sums of millimetres: with 20 mm left, a band computed as 20.0000005 mm still
// fits.
constexpr double kEpsilonMm = 1e-6;
constexpr const char* kPageTotalOutsideHeaderAndFooter =
    "a page total outside the page header and footer cannot wait for the page count";

// Text and images move whole to the next page; lines and rectangles may be cut in two.
bool unsplittable(const PageItem& item)
{
    return std::holds_alternative<TextItem>(item) || std::holds_alternative<ImageItem>(item);
}

// The part of a rect or line below `cut`, moved up by `cut`; the part above stays in `item`.
PageItem splitOff(PageItem& item, double cut)
{
    // The rest starts as a copy, so it keeps the other properties and both variants hold the same
    // alternative in the visit. A rectangle from 10 to 50 cut at 30 leaves 10 to 30 here and gives
    // 0 to 20 in the rest.
    PageItem rest = item;
    std::visit(
        [cut](auto& above, auto& below) {
            using A = std::decay_t<decltype(above)>;
            using B = std::decay_t<decltype(below)>;
            if constexpr (std::is_same_v<A, LineItem> && std::is_same_v<B, LineItem>) {
                auto clampTo = [](QPointF& p, double lo, double hi) { p.setY(std::clamp(p.y(), lo, hi)); };
                clampTo(above.from, -1e9, cut);
                clampTo(above.to, -1e9, cut);
                clampTo(below.from, cut, 1e9);
                clampTo(below.to, cut, 1e9);
                below.from.ry() -= cut;
                below.to.ry() -= cut;
            } else if constexpr (std::is_same_v<A, RectItem> && std::is_same_v<B, RectItem>) {
                // setTop() and setBottom() move one edge and leave the opposite one, while
                // translate() moves both.
                below.rect.setTop(cut);
                below.rect.translate(0, -cut);
                above.rect.setBottom(cut);
            }
        },
        item, rest);
    return rest;
}
} // namespace

// Groups and calculated fields are gathered once as plain pointers, so bands must not gain or lose
// them during the run.
ReportRun::ReportRun(Report& report, PageSink& sink, int knownPageCount, QDateTime printDateTime, bool countingPages)
    : report_(report), sink_(sink), knownPageCount_(knownPageCount), countingPages_(countingPages),
      printDateTime_(std::move(printDateTime))
{
    for (const auto& group : report.groups())
        groups_.push_back(group.get());
    calcs_ = report.calcFields();
}

LayoutContext ReportRun::context(const Row& row)
{
    return LayoutContext{row, pageNumber_, knownPageCount_, printDateTime_, report_.valueFormatter(), measurer_};
}

int ReportRun::run()
{
    // The fields belong to the report, not to the run; without this a second pass would start from
    // the totals of the first.
    for (auto* calc : calcs_)
        calc->reset();

    Pipeline* pipeline = report_.pipeline();
    std::shared_ptr<const FieldIndex> fields;
    if (pipeline) {
        fields = std::make_shared<FieldIndex>(pipeline->fieldNames());
        pipeline->first();
    }
    // Two buffers take turns, because a group's footer needs the previous row after the next one
    // has been read.
    Row rows[2] = {Row(fields), Row(fields)};
    int current = 0;
    const bool hasRows = pipeline && !pipeline->eof();
    // Read before the first page begins, so the page header and title can show its values; the
    // loop then skips reading it again.
    if (hasRows)
        rows[current].readFrom(*pipeline);

    beginPage(hasRows ? rows[current] : emptyRow_);
    printBand(report_.title(), hasRows ? rows[current] : emptyRow_);

    const int groupCount = static_cast<int>(groups_.size());
    std::vector<QVariant> keys[2] = {std::vector<QVariant>(groupCount), std::vector<QVariant>(groupCount)};
    bool firstRow = true;
    while (pipeline && !pipeline->eof()) {
        Row& row = rows[current];
        if (!firstRow)
            row.readFrom(*pipeline);
        auto& rowKeys = keys[current];
        for (int i = 0; i < groupCount; ++i)
            rowKeys[i] = groups_[i]->keyOf(row);

        // The outermost group whose key changed; groupCount means none did. With keys (A, 1, x)
        // followed by (A, 2, x) it is 1: the footers of levels 2 and 1 print, then the headers of
        // 1 and 2, although x is the same. The first row opens every level.
        int breakLevel = firstRow ? 0 : groupCount;
        if (!firstRow) {
            const auto& previousKeys = keys[1 - current];
            for (int i = 0; i < groupCount; ++i)
                if (rowKeys[i] != previousKeys[i]) {
                    breakLevel = i;
                    break;
                }
            // Runs before the new row is accumulated, so the footers show totals of the closing
            // group alone.
            printFooters(breakLevel, rows[1 - current]);
        }
        for (int i = breakLevel; i < groupCount; ++i)
            printGroupHeader(i, row, !firstRow);
        // Comes after the headers have reset their fields and before the detail, so a running
        // total in the detail includes its own row.
        for (auto* calc : calcs_)
            calc->accumulate(row);
        printBand(report_.detail(), row);

        firstRow = false;
        current = 1 - current;
        pipeline->next();
    }
    // The loop swaps buffers after each row, so the last row read is in the other one.
    const Row& lastRow = hasRows ? rows[1 - current] : emptyRow_;
    if (hasRows)
        printFooters(0, lastRow);
    printBand(report_.summary(), lastRow);
    endPage();
    return pageNumber_;
}

void ReportRun::printGroupHeader(int level, const Row& row, bool groupChanged)
{
    Group& group = *groups_[level];
    for (auto* calc : calcs_)
        if (calc->resetGroup == &group)
            calc->reset();
    // The group does not count as open yet, so a page break here reprints only the headers of the
    // groups around it.
    openGroups_ = level;
    // The first row never breaks, so its header can follow the title, and a page without body
    // content is not left behind.
    if (group.newPage && groupChanged && placedOnPage_)
        newPage(row);
    printBand(group.header, row);
    openGroups_ = level + 1;
}

void ReportRun::printFooters(int downToLevel, const Row& row)
{
    // Innermost first. A group stays open while its footer prints, so a break there still reprints
    // its header.
    for (int i = static_cast<int>(groups_.size()) - 1; i >= downToLevel; --i) {
        openGroups_ = i + 1;
        printBand(groups_[i]->footer, row);
        openGroups_ = i;
    }
}

void ReportRun::beginPage(const Row& row)
{
    const PageSetup& setup = report_.page;
    page_ = RenderedPage{++pageNumber_, {}};
    page_.items.reserve(lastPageItemCount_);
    cursorMm_ = setup.marginTopMm;
    const Band& footer = report_.pageFooter();
    // Reserves the footer's set height, not its laid-out one. On a 297 mm page with a 10 mm margin
    // and a 15 mm footer, the body ends at 272.
    bodyBottomMm_ = setup.heightMm - setup.marginBottomMm - (footer.visible ? footer.heightMm : 0.0);
    // Keeps the header bands from breaking the page; a header too tall for it would otherwise
    // begin new pages without end.
    settingUpPage_ = true;
    printBand(report_.pageHeader(), row);
    for (int i = 0; i < openGroups_; ++i)
        if (groups_[i]->reprintHeaderOnNewPage)
            printBand(groups_[i]->header, row);
    settingUpPage_ = false;
    // Reprinted headers are not body content. place() relies on this to tell a fresh page from one
    // that a further break could relieve.
    placedOnPage_ = false;
    freshCapacityMm_ = bodyBottomMm_ - cursorMm_;
}

void ReportRun::endPage()
{
    Band& footer = report_.pageFooter();
    // The footer shows the row of the last band printed, not the row whose band caused the break.
    BandEvent event{footer, *lastRow_, pageNumber_};
    if (footer.beforePrint)
        footer.beforePrint(event);
    // Counting skips the drawing but not the events. The body's bottom was fixed in beginPage(),
    // so the footer's layout cannot change the page count.
    if (footer.visible && !countingPages_) {
        Band::Layout layout;
        auto ctx = context(*lastRow_);
        footer.layout(ctx, layout);
        const PageSetup& setup = report_.page;
        const double top = setup.heightMm - setup.marginBottomMm - layout.heightMm;
        // Must precede putOnPage(): the current item count is the index at which the footer's
        // items will start.
        notePageTotals(layout.pageCountItems, page_.items.size(), layout.heightMm, top);
        putOnPage(layout.items, top);
    }
    if (footer.visible && footer.afterPrint)
        footer.afterPrint(event);
    lastPageItemCount_ = page_.items.size();
    sink_.addPage(std::move(page_));
    page_ = RenderedPage{};
}

void ReportRun::newPage(const Row& row)
{
    endPage();
    beginPage(row);
}

void ReportRun::printBand(Band& band, const Row& row)
{
    BandEvent event{band, row, pageNumber_};
    if (band.beforePrint)
        band.beforePrint(event);
    // Checked after beforePrint, so the event can hide the band. A hidden band takes no space and
    // gets no afterPrint.
    if (!band.visible)
        return;
    auto ctx = context(row);
    const double height = band.height(ctx);
    if (!countingPages_ && (settingUpPage_ || fitsBelowCursor(height))) {
        layOutOnPage(band, ctx, height);
    } else {
        Band::Layout layout;
        layout.heightMm = height;
        // A run that counts pages needs the items only to split a band taller than a page.
        if (!countingPages_ || (height > freshCapacityMm_ + kEpsilonMm && !settingUpPage_))
            band.layout(ctx, height, layout.items, layout.pageCountItems);
        if (!countingPages_ && deferPageTotals_ && !layout.pageCountItems.empty())
            throw std::logic_error(kPageTotalOutsideHeaderAndFooter);
        place(layout, row);
    }
    // Set only after placing, so a page closed on the way still prints its footer with the earlier
    // band's row.
    lastRow_ = &row;
    if (band.afterPrint) {
        // A new event, since placing the band may have moved on to another page number.
        BandEvent after{band, row, pageNumber_};
        band.afterPrint(after);
    }
}

bool ReportRun::fitsBelowCursor(double heightMm) const { return heightMm <= bodyBottomMm_ - cursorMm_ + kEpsilonMm; }

// A band that fits below the cursor, or that sets the page up, is laid out straight onto the page.
void ReportRun::layOutOnPage(const Band& band, LayoutContext& context, double heightMm)
{
    // An index, not an iterator, because the layout appends to this vector and may reallocate it.
    const std::size_t first = page_.items.size();
    std::vector<Band::ComponentItems> pageCountItems;
    band.layout(context, heightMm, page_.items, pageCountItems);
    if (deferPageTotals_ && !pageCountItems.empty()) {
        // Only a band that cannot break the page lands where it was laid out, item for item.
        if (!settingUpPage_)
            throw std::logic_error(kPageTotalOutsideHeaderAndFooter);
        // The spans already count from the start of the page's items, hence 0. The cursor must
        // still be at the band's top.
        notePageTotals(pageCountItems, 0, heightMm, cursorMm_);
    }
    // A band with neither height nor items does not count as content on the page.
    if (heightMm <= kEpsilonMm && page_.items.size() == first)
        return;
    const double left = report_.page.marginLeftMm;
    for (auto item = page_.items.begin() + static_cast<std::ptrdiff_t>(first); item != page_.items.end(); ++item)
        moveItem(*item, left, cursorMm_);
    cursorMm_ += heightMm;
    placedOnPage_ = true;
}

void ReportRun::notePageTotals(const std::vector<Band::ComponentItems>& spans, std::size_t firstItem, double bandHeightMm,
                               double topMm)
{
    if (!deferPageTotals_)
        return;
    for (const auto& span : spans)
        pendingTotals_.push_back(PendingPageTotal{pageNumber_, firstItem + span.first, span.count, span.component,
                                                  bandHeightMm, report_.page.marginLeftMm, topMm});
}

void ReportRun::fillInPageTotals(std::vector<RenderedPage>& pages, int pageCount)
{
    // context() hands out the run's own count and page number, so both are set before a component
    // is laid out again.
    knownPageCount_ = pageCount;
    // The last first, so the item numbers of those before it on its page still hold.
    for (auto pending = pendingTotals_.rbegin(); pending != pendingTotals_.rend(); ++pending) {
        pageNumber_ = pending->pageNumber;
        auto ctx = context(emptyRow_);
        std::vector<PageItem> items;
        pending->component->layout(ctx, pending->bandHeightMm, items);
        for (auto& item : items)
            moveItem(item, pending->leftMm, pending->topMm);
        // Expects the pages in order from number 1, so page 3 is at index 2.
        auto& pageItems = pages.at(static_cast<std::size_t>(pending->pageNumber - 1)).items;
        const auto first = pageItems.begin() + static_cast<std::ptrdiff_t>(pending->firstItem);
        // erase() returns the position after the removed items, so the new ones take the same
        // place in the drawing order, even if their number differs.
        const auto at = pageItems.erase(first, first + static_cast<std::ptrdiff_t>(pending->itemCount));
        pageItems.insert(at, std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
    }
    pendingTotals_.clear();
}

void ReportRun::putOnPage(std::vector<PageItem>& items, double top)
{
    const double left = report_.page.marginLeftMm;
    for (auto& item : items) {
        moveItem(item, left, top);
        page_.items.push_back(std::move(item));
    }
    items.clear();
}

void ReportRun::place(Band::Layout& layout, const Row& row)
{
    if (layout.heightMm <= kEpsilonMm && layout.items.empty())
        return;
    // Evaluated anew at each call, as the cursor, the body's bottom and the remaining height
    // change along the way.
    auto fits = [&] { return layout.heightMm <= bodyBottomMm_ - cursorMm_ + kEpsilonMm; };
    // A band that does not fit moves whole to the next page when it fits a page at all.
    if (!settingUpPage_ && !fits() && placedOnPage_ && layout.heightMm <= freshCapacityMm_ + kEpsilonMm)
        newPage(row);
    // Taller than a page: split at a line boundary, the rest continues on the following pages.
    while (!settingUpPage_ && !fits()) {
        const double available = bodyBottomMm_ - cursorMm_;
        if (available <= kEpsilonMm) {
            if (!placedOnPage_)
                break; // the page has no room at all (headers fill it); print over the footer
            newPage(row);
            continue;
        }
        // Starts at the space left and rises to the top of a text or image that crosses it. With
        // 50 mm left and lines at 40 to 48 and 48 to 56, the cut is at 48.
        double cut = available;
        for (const auto& item : layout.items)
            if (unsplittable(item) && itemTop(item) < cut - kEpsilonMm && itemBottom(item) > cut + kEpsilonMm)
                cut = std::min(cut, itemTop(item));
        if (cut <= kEpsilonMm) {
            // The crossing item starts at the very top of what is left, so a fresh page is tried
            // before cutting through it.
            if (placedOnPage_) {
                newPage(row);
                continue;
            }
            cut = available; // a single line taller than the page: print it, cut
        }
        std::vector<PageItem> here;
        std::vector<PageItem> rest;
        for (auto& item : layout.items) {
            if (itemBottom(item) <= cut + kEpsilonMm) {
                here.push_back(std::move(item));
            } else if (itemTop(item) >= cut - kEpsilonMm) {
                // Positions in the rest count from the cut: with a cut at 48, an item at 48 to 56
                // becomes 0 to 8.
                moveItem(item, 0, -cut);
                rest.push_back(std::move(item));
            } else if (unsplittable(item)) {
                // Text or an image that still crosses the cut prints whole here and runs past it.
                here.push_back(std::move(item));
            } else {
                rest.push_back(splitOff(item, cut));
                here.push_back(std::move(item));
            }
        }
        putOnPage(here, cursorMm_);
        cursorMm_ += cut;
        placedOnPage_ = true;
        layout.items = std::move(rest);
        // The cut is above zero here, so the rest shrinks each time around and the loop comes to
        // an end.
        layout.heightMm -= cut;
        newPage(row);
    }
    // Prints the whole band if it was never split, otherwise its last part.
    putOnPage(layout.items, cursorMm_);
    cursorMm_ += layout.heightMm;
    placedOnPage_ = true;
}

} // namespace platform::report
