/*
 * Turns a report's elements into page items, placed in millimetres from the top-left corner of
 * their band. Text elements supply only their string through text(); one shared layout then sizes,
 * fits or wraps it and appends the items to the caller's list. Since layout takes the band's final
 * height, stretched heights have to be asked for first. Running totals keep state between rows:
 * reset, then accumulate for each row, then print.
 */
#include "platform/report/components.h"

#include "platform/format/variant_number.h"
#include "platform/report/text_fit.h"

#include <algorithm>

namespace platform::report {

// ---- text ----

void TextComponent::layout(LayoutContext& context, double, std::vector<PageItem>& out) const
{
    QString value = text(context);
    if (value.isEmpty())
        return;
    // With no right or centre flag set, the text is placed from the left.
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    if (!wordWrap) {
        if (autoSize) {
            QRectF box = rect;
            const double width = context.measurer.widthMm(font, value);
            // The box keeps the edge or centre its alignment names and moves the others: in a box
            // from 150 to 190, a right-aligned text 12 mm wide gets 178 to 190. A text wider than
            // the box reaches outside it.
            if (horizontal & Qt::AlignRight)
                box.setLeft(rect.right() - width);
            else if (horizontal & Qt::AlignHCenter)
                box = QRectF(rect.center().x() - width / 2, rect.top(), width, rect.height());
            else
                box.setWidth(width);
            out.emplace_back(std::in_place_type<TextItem>, box, std::move(value), font, horizontal);
            return;
        }
        if (std::optional<TextItem> fitted = fitToBox(context.measurer, font, value, rect, horizontal))
            out.emplace_back(std::move(*fitted));
        return;
    }
    const QStringList lines = context.measurer.wrap(font, value, rect.width());
    const double lineHeight = context.measurer.lineHeightMm(font);
    int count = static_cast<int>(lines.size());
    // The small addition keeps rounding from losing a line: a ratio of 2.9999999 would truncate to
    // 2, not 3. The clamp needs at least one wrapped line.
    if (!stretches()) // a fixed box shows the lines that fit, and at least the first
        count = std::clamp(static_cast<int>(rect.height() / lineHeight + 1e-6), 1, count);
    // Blank lines yield no item but still take up their height, as the position comes from the
    // index.
    for (int i = 0; i < count; ++i)
        if (!lines[i].isEmpty())
            out.emplace_back(std::in_place_type<TextItem>,
                             QRectF(rect.left(), rect.top() + i * lineHeight, rect.width(), lineHeight), lines[i], font,
                             horizontal);
}

// Wraps with the same font and width as layout, so the height matches the lines drawn there. Three
// lines of 3.5 mm in a 4 mm box give 10.5; a shorter text keeps the 4.
double TextComponent::stretchedHeightMm(LayoutContext& context) const
{
    if (!stretches())
        return rect.height();
    const QString value = text(context);
    if (value.isEmpty())
        return rect.height();
    const auto lines = context.measurer.wrap(font, value, rect.width());
    return std::max(rect.height(), lines.size() * context.measurer.lineHeightMm(font));
}

Label::Label(QString caption, QRectF rectMm, QString name)
    : TextComponent(std::move(name), rectMm), caption(std::move(caption))
{
}

DataField::DataField(QString field, QRectF rectMm, QString mask, QString name)
    : TextComponent(std::move(name), rectMm), field(std::move(field)), mask(std::move(mask))
{
}

QString DataField::text(const LayoutContext& context) const { return context.format(context.row.value(field), mask); }

Memo::Memo(QRectF rectMm, QString field, QString name) : TextComponent(std::move(name), rectMm), field(std::move(field))
{
    // Both flags are needed: stretches() is false if either is off.
    wordWrap = true;
    stretch = true;
}

QString Memo::text(const LayoutContext& context) const
{
    // A bound field wins over the fixed text, even when its value is empty.
    if (field.isEmpty())
        return lines;
    return context.row.value(field).toString();
}

SystemVariable::SystemVariable(SystemVariableKind kind, QRectF rectMm, QString name)
    : TextComponent(std::move(name), rectMm), kind(kind)
{
}

QString SystemVariable::text(const LayoutContext& context) const
{
    const QString count = context.pageCount > 0 ? QString::number(context.pageCount) : QStringLiteral("?");
    switch (kind) {
    case SystemVariableKind::PrintDateTime: return context.format(context.printDateTime, mask);
    case SystemVariableKind::PageNumber: return QString::number(context.pageNumber);
    case SystemVariableKind::PageCount: return count;
    // Each arg call fills the lowest-numbered marker left, so page 3 of 12 gives "Página 3 de 12",
    // or "Página 3 de ?" while the count is unknown.
    case SystemVariableKind::PageNOfM: return pageNOfMText.arg(context.pageNumber).arg(count);
    }
    return {};
}

CalcField::CalcField(CalcKind kind, QString field, QRectF rectMm, QString mask, QString name)
    : TextComponent(std::move(name), rectMm), kind(kind), field(std::move(field)), mask(std::move(mask))
{
}

void CalcField::reset()
{
    sum_ = 0.0;
    count_ = 0;
}

void CalcField::accumulate(const Row& row)
{
    // Counts rows, not values: a null field counts too, and neither the field nor the expression
    // is read.
    if (kind == CalcKind::Count) {
        ++count_;
        return;
    }
    const auto add = [this](const QVariant& value) {
        // Nulls add nothing, so a sum over no rows or only nulls is 0, not null.
        if (!value.isNull())
            sum_ += fmt::numberOf(value);
    };
    if (expression)
        add(expression(row));
    else
        add(row.value(field));
}

// Reading leaves the total unchanged, so printing it midway shows the rows accumulated so far.
QVariant CalcField::result() const
{
    return kind == CalcKind::Count ? QVariant(count_) : QVariant(sum_);
}

QString CalcField::text(const LayoutContext& context) const { return context.format(result(), mask); }

// ---- graphics ----

Rule::Rule(Qt::Orientation orientation, QRectF rectMm, double weightPt, QString name)
    : Component(std::move(name), rectMm), orientation(orientation), weightPt(weightPt)
{
}

void Rule::layout(LayoutContext&, double bandHeightMm, std::vector<PageItem>& out) const
{
    if (orientation == Qt::Horizontal) {
        out.push_back(LineItem{rect.topLeft(), rect.topRight(), weightPt});
        return;
    }
    // The band's height serves directly as the bottom coordinate because positions start at the
    // band's top.
    const double bottom = followBandHeight ? bandHeightMm : rect.bottom();
    out.push_back(LineItem{rect.topLeft(), QPointF(rect.left(), bottom), weightPt});
}

Shape::Shape(QRectF rectMm, QColor fill, double penWeightPt, QString name)
    : Component(std::move(name), rectMm), fill(std::move(fill)), penWeightPt(penWeightPt)
{
}

void Shape::layout(LayoutContext&, double bandHeightMm, std::vector<PageItem>& out) const
{
    QRectF box = rect;
    // Moves only the bottom edge: with its top at 2 in a 20 mm band, the box becomes 18 mm high.
    if (followBandHeight)
        box.setBottom(bandHeightMm);
    out.push_back(RectItem{box, fill, penWeightPt});
}

Image::Image(QRectF rectMm, QImage image, ImageFit fit, QString name)
    : Component(std::move(name), rectMm), image(std::move(image)), fit(fit)
{
}

void Image::layout(LayoutContext&, double, std::vector<PageItem>& out) const
{
    if (!image.isNull())
        out.push_back(ImageItem{rect, image, fit == ImageFit::KeepAspect});
}

} // namespace platform::report
