/*
 * Measures a band and turns its visible components into page items for the current row. The height
 * is settled first, because the items are then placed against it. The appending overload leaves
 * earlier entries alone, so one vector can collect several bands.
 */
#include "platform/report/band.h"

#include <algorithm>

namespace platform::report {

Component* Band::find(const QString& name) const
{
    for (const auto& component : components_)
        if (component->name == name)
            return component.get();
    return nullptr;
}

double Band::height(LayoutContext& context) const
{
    double height = heightMm;
    for (const auto& component : components_) {
        if (!component->visible || !component->stretches())
            continue;
        const QRectF& rect = component->rect;
        // Keeps the gap under a stretching component: in a 10 mm band, one from 2 to 7 mm
        // stretched to 12 needs 2 + 12 + 3 = 17 mm.
        const double spaceBelow = std::max(0.0, heightMm - rect.bottom());
        height = std::max(height, rect.top() + component->stretchedHeightMm(context) + spaceBelow);
    }
    return height;
}

void Band::layout(LayoutContext& context, Layout& out) const
{
    out.items.clear();
    out.items.reserve(components_.size());
    out.pageCountItems.clear();
    out.heightMm = height(context);
    layout(context, out.heightMm, out.items, out.pageCountItems);
}

void Band::layout(LayoutContext& context, double heightMm, std::vector<PageItem>& items,
                  std::vector<ComponentItems>& pageCountItems) const
{
    for (const auto& component : components_) {
        // Components outside the band's height are not printed: a band set to height 0 prints nothing.
        if (!component->visible || component->rect.top() >= heightMm)
            continue;
        // An index, unlike a pointer, survives the vector's growth.
        const std::size_t first = items.size();
        component->layout(context, heightMm, items);
        if (component->needsPageCount())
            pageCountItems.push_back({component.get(), first, items.size() - first});
    }
}

} // namespace platform::report
