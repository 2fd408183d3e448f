/*
 * Sets up a report's page and adds labels, fields and sums to a band. Each add function returns a
 * reference to the new component, so the caller can go on to change what was set here.
 */
#include "reports/common/report_layout.h"

namespace quadrel::layout {

using namespace platform::report;

void setupPage(Report& report, bool landscape)
{
    report.page = landscape ? PageSetup::a4Landscape(6.35) : PageSetup::a4Portrait(6.35);
    // The total number of pages is known after a full layout, hence the second pass.
    report.setTwoPass(true);
}

Label& addLabel(Band& band, const QString& text, QRectF rect, FontSpec font, bool right)
{
    auto& label = band.add<Label>(text, rect);
    label.font = font;
    label.alignment = right ? Qt::AlignRight : Qt::AlignLeft;
    return label;
}

DataField& addField(Band& band, const QString& field, QRectF rect, FontSpec font, bool right, const QString& mask)
{
    auto& data = band.add<DataField>(field, rect, mask, field);
    data.font = font;
    data.alignment = right ? Qt::AlignRight : Qt::AlignLeft;
    return data;
}

CalcField& addSum(Band& band, const QString& field, QRectF rect, const Group* reset, FontSpec font, const QString& mask)
{
    auto& sum = band.add<CalcField>(CalcKind::Sum, field, rect, mask);
    // Kept as a pointer, so the group must live as long as the sum uses it.
    sum.resetGroup = reset;
    sum.font = font;
    sum.alignment = Qt::AlignRight;
    return sum;
}

} // namespace quadrel::layout
