/*
 * Measures, moves and searches the items of rendered pages and turns barcodes into whole-dot bars.
 * The item functions visit the variant: a line has two end points and each of the other kinds has
 * a rect, so a new kind of item needs a rect or a branch of its own. Text searches hand out
 * pointers into the model's pages, which hold only while those pages and their items stay
 * unchanged.
 */
#include "platform/report/page_model.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace platform::report {

double itemTop(const PageItem& item)
{
    return std::visit(
        [](const auto& it) -> double {
            using T = std::decay_t<decltype(it)>;
            if constexpr (std::is_same_v<T, LineItem>)
                return std::min(it.from.y(), it.to.y());
            else
                return it.rect.top();
        },
        item);
}

double itemBottom(const PageItem& item)
{
    return std::visit(
        [](const auto& it) -> double {
            using T = std::decay_t<decltype(it)>;
            if constexpr (std::is_same_v<T, LineItem>)
                return std::max(it.from.y(), it.to.y());
            else
                return it.rect.bottom();
        },
        item);
}

void moveItem(PageItem& item, double dxMm, double dyMm)
{
    std::visit(
        [dxMm, dyMm](auto& it) {
            using T = std::decay_t<decltype(it)>;
            if constexpr (std::is_same_v<T, LineItem>) {
                it.from += QPointF(dxMm, dyMm);
                it.to += QPointF(dxMm, dyMm);
            } else {
                it.rect.translate(dxMm, dyMm);
            }
        },
        item);
}

// Walks the modules run by run, light ones included, since a light run also moves the position on.
// 95 modules over 30 mm at 100 dpi are about 1.24 dots each, so runs of 1, 2, 3 and 4 modules
// become 1, 2, 3 and 4 dots.
std::vector<BarRun> barRuns(const BarsItem& bars, double dotsPerMm)
{
    std::vector<BarRun> runs;
    const auto count = static_cast<qsizetype>(bars.modules.size());
    if (count == 0 || dotsPerMm <= 0)
        return runs;
    const double dotsPerModule = bars.rect.width() * dotsPerMm / static_cast<double>(count);
    // The small tolerance keeps a rounding error from costing a dot: 6.35 mm at 300 dpi is dot 75,
    // even if the product comes out a hair above it.
    double dot = std::ceil(bars.rect.left() * dotsPerMm - 1e-9); // in whole dots from the page's edge
    for (qsizetype start = 0; start < count;) {
        qsizetype end = start;
        while (end < count && bars.modules[end] == bars.modules[start])
            ++end;
        const double width = std::max(1.0, std::floor(static_cast<double>(end - start) * dotsPerModule + 1e-9));
        if (bars.modules[start])
            runs.push_back({dot / dotsPerMm, width / dotsPerMm});
        dot += width;
        start = end;
    }
    return runs;
}

const RenderedPage& PageModel::page(int pageIndex) const
{
    if (pageIndex < 0 || pageIndex >= pageCount())
        throw std::out_of_range("report has no page index " + std::to_string(pageIndex) + " (pages: "
                                + std::to_string(pageCount()) + ")");
    return pages[pageIndex];
}

std::vector<TextHit> PageModel::findText(const QString& text, bool wholeText) const
{
    std::vector<TextHit> hits;
    for (int p = 0; p < pageCount(); ++p)
        for (const auto& item : pages[p].items)
            if (const auto* textItem = std::get_if<TextItem>(&item))
                if (wholeText ? textItem->text == text : textItem->text.contains(text))
                    hits.push_back({p, textItem});
    return hits;
}

std::optional<TextHit> PageModel::findFirst(const QString& text, bool wholeText) const
{
    auto hits = findText(text, wholeText);
    if (hits.empty())
        return std::nullopt;
    return hits.front();
}

QStringList PageModel::pageTexts(int pageIndex) const
{
    std::vector<const TextItem*> texts;
    for (const auto& item : page(pageIndex).items)
        if (const auto* textItem = std::get_if<TextItem>(&item))
            texts.push_back(textItem);
    // Tops within 0.01 mm count as one line, so tiny differences in position do not upset the
    // left-to-right order; texts at the same place keep their item order.
    std::stable_sort(texts.begin(), texts.end(), [](const TextItem* a, const TextItem* b) {
        if (std::abs(a->rect.top() - b->rect.top()) > 0.01)
            return a->rect.top() < b->rect.top();
        return a->rect.left() < b->rect.left();
    });
    QStringList out;
    for (const auto* t : texts)
        out << t->text;
    return out;
}

} // namespace platform::report
