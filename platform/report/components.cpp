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
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    if (!wordWrap) {
        QRectF box = rect;
        if (autoSize) {
            const double width = context.measurer.widthMm(font, value);
            if (horizontal & Qt::AlignRight)
                box.setLeft(rect.right() - width);
            else if (horizontal & Qt::AlignHCenter)
                box = QRectF(rect.center().x() - width / 2, rect.top(), width, rect.height());
            else
                box.setWidth(width);
            out.emplace_back(std::in_place_type<TextItem>, box, std::move(value), font, horizontal);
            return;
        }
        // A fixed box clips: only the characters wholly inside it are printed, so what every
        // device draws (and what a reader copies from a PDF) is what the box shows.
        const VisibleText shown = context.measurer.visiblePart(font, value, rect.width(), horizontal);
        if (!shown.clipped && !crowdsNeighbour(context, value, shown.widthMm, horizontal)) {
            out.emplace_back(std::in_place_type<TextItem>, box, std::move(value), font, horizontal);
            return;
        }
        if (holdsDigit(value)) {
            layoutWideValue(context, value, horizontal, !shown.clipped, out);
            return;
        }
        if (shown.length > 0) {
            box = QRectF(rect.left() + shown.offsetMm, rect.top(), shown.widthMm, rect.height());
            out.emplace_back(std::in_place_type<TextItem>, box, value.mid(shown.start, shown.length), font, Qt::AlignLeft);
        }
        return;
    }
    const QStringList lines = context.measurer.wrap(font, value, rect.width());
    const double lineHeight = context.measurer.lineHeightMm(font);
    int count = static_cast<int>(lines.size());
    if (!stretches()) // a fixed box shows the lines that fit, and at least the first
        count = std::clamp(static_cast<int>(rect.height() / lineHeight + 1e-6), 1, count);
    for (int i = 0; i < count; ++i)
        if (!lines[i].isEmpty())
            out.emplace_back(std::in_place_type<TextItem>,
                             QRectF(rect.left(), rect.top() + i * lineHeight, rect.width(), lineHeight), lines[i], font,
                             horizontal);
}

// Whether a value that fits its box comes closer than a space to an edge it is not aligned to,
// where the next column's text may stand: touching it, the two would read as one value.
bool TextComponent::crowdsNeighbour(LayoutContext& context, const QString& value, double widthMm,
                                    Qt::Alignment horizontal) const
{
    const double margin = fittedTextMarginMm(context.measurer, font);
    const int openSides = (horizontal & Qt::AlignHCenter) ? 2 : 1;
    return widthMm > rect.width() - openSides * margin + 1e-6 && holdsDigit(value);
}

// A value wider than its box (a figure, a code, a quantity with its unit) would lose digits
// or its sign to the cut and read as another value: it is drawn smaller, on the baseline of its
// box's own font and a space away from both of the box's edges, so it never runs into the next
// column. So is a value that would fit but come closer than a space to its open side.
// A value too long for that even in the smallest font keeps its size: a value that fits its box
// (in a box too narrow to leave room around it) is drawn whole in it as it is, a figure that does
// not fit shows the overflow mark instead, and any other value is cut with an ellipsis where
// characters were left out.
void TextComponent::layoutWideValue(LayoutContext& context, const QString& value, Qt::Alignment horizontal,
                                    bool fitsWhole, std::vector<PageItem>& out) const
{
    const double margin = fittedTextMarginMm(context.measurer, font);
    const QRectF inner = rect.adjusted(margin, 0, -margin, 0);
    if (const std::optional<FontSpec> smaller = shrinkToFit(context.measurer, font, value, inner.width())) {
        const double drop = context.measurer.ascentMm(font) - context.measurer.ascentMm(*smaller);
        out.emplace_back(std::in_place_type<TextItem>, inner.translated(0, drop), value, *smaller, horizontal);
        return;
    }
    if (fitsWhole) {
        out.emplace_back(std::in_place_type<TextItem>, rect, value, font, horizontal);
        return;
    }
    if (readsAsFigure(value)) {
        const VisibleText mark = context.measurer.visiblePart(font, FigureOverflowMark, inner.width(), horizontal);
        if (mark.length > 0)
            out.emplace_back(std::in_place_type<TextItem>,
                             QRectF(inner.left() + mark.offsetMm, rect.top(), mark.widthMm, rect.height()),
                             FigureOverflowMark.mid(mark.start, mark.length), font, Qt::AlignLeft);
        return;
    }
    const MarkedCut cut = cutWithEllipsis(context.measurer, font, value, inner.width(), horizontal);
    if (!cut.text.isEmpty())
        out.emplace_back(std::in_place_type<TextItem>, QRectF(inner.left() + cut.offsetMm, rect.top(), cut.widthMm, rect.height()),
                         cut.text, font, Qt::AlignLeft);
}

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
    wordWrap = true;
    stretch = true;
}

QString Memo::text(const LayoutContext& context) const
{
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
    if (kind == CalcKind::Count) {
        ++count_;
        return;
    }
    const auto add = [this](const QVariant& value) {
        if (!value.isNull())
            sum_ += fmt::numberOf(value);
    };
    if (expression)
        add(expression(row));
    else
        add(row.value(field));
}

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
