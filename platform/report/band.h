#pragma once

#include "platform/report/components.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace platform::report {

class Band;

// Handed to a band's before-print and after-print callbacks. Changes made in before-print
// (component visibility or text, the band's height or visibility) apply to this print.
struct BandEvent {
    Band& band;
    const Row& row; // the current row (the group's last row in a group footer)
    int pageNumber;
};

class Band {
public:
    Band() = default;
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    double heightMm = 0.0;
    bool visible = true;
    std::function<void(BandEvent&)> beforePrint;
    std::function<void(BandEvent&)> afterPrint;

    template <class T, class... Args>
    T& add(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        components_.push_back(std::move(component));
        return ref;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    Component* find(const QString& name) const;

    template <class T>
    T& component(const QString& name) const
    {
        auto* found = dynamic_cast<T*>(find(name));
        if (!found)
            throw std::out_of_range("band has no component named " + name.toStdString() + " of that kind");
        return *found;
    }

    // The items a component added to a layout: `count` items from `first` on.
    struct ComponentItems {
        const Component* component = nullptr;
        std::size_t first = 0;
        std::size_t count = 0;
    };
    struct Layout {
        std::vector<PageItem> items; // relative to the band's top-left corner
        double heightMm = 0.0;
        std::vector<ComponentItems> pageCountItems; // the items of components that print the page count
    };
    // Lays out the visible components for the current row; the height grows with stretching memos.
    void layout(LayoutContext& context, Layout& out) const;
    // The same at a height already taken from height(): the items are added to `items`, and the
    // spans of the components that print the page count (counted in `items`) to `pageCountItems`.
    void layout(LayoutContext& context, double heightMm, std::vector<PageItem>& items,
                std::vector<ComponentItems>& pageCountItems) const;
    // The height the band takes for the current row, without laying out its items.
    double height(LayoutContext& context) const;

private:
    std::vector<std::unique_ptr<Component>> components_;
};

// Rows with the same key form a group, with a header before and a footer after them.
class Group {
public:
    explicit Group(QString breakField) : breakField(std::move(breakField)) {}
    explicit Group(std::function<QVariant(const Row&)> breakKey) : breakKey(std::move(breakKey)) {}
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

    QString breakField;
    std::function<QVariant(const Row&)> breakKey; // used instead of the field when set
    bool newPage = false;               // each group after the first starts on a new page
    bool reprintHeaderOnNewPage = true; // the header repeats on a page the group runs onto
    Band header;
    Band footer;

    QVariant keyOf(const Row& row) const { return breakKey ? breakKey(row) : row.value(breakField); }
};

} // namespace platform::report
