// What a report costs, counted as work done rather than timed: conversions of the rows' values,
// masks read, characters measured.
#include "platform/format/mask_reads.h"
#include "platform/report/report.h"
#include "platform/report/text_measurer.h"

#include <gtest/gtest.h>

using namespace platform::report;

namespace {

// Rows whose dates are held as text, as a query holds them, and converted only when read; every
// conversion is counted.
class HeldDateRows : public Pipeline {
public:
    explicit HeldDateRows(int rows) : rows_(rows) {}
    void first() override { position_ = 0; }
    void next() override { ++position_; }
    bool eof() const override { return position_ >= rows_; }
    QStringList fieldNames() const override { return {"GRUPO", "CODIGO", "NOME", "DATA", "VALOR"}; }
    QVariant value(const QString& field) const override { return fromHeld(heldValue(int(fieldNames().indexOf(field)))); }
    QVariant heldValue(int column) const override
    {
        switch (column) {
        case 0: return position_ / 4;
        case 1: return position_ + 1;
        case 2: return QStringLiteral("Item %1").arg(position_ + 1);
        case 3: return QStringLiteral("2026-12-%1").arg(position_ % 28 + 1, 2, 10, QLatin1Char('0'));
        case 4: return position_ * 1.5;
        default: return {};
        }
    }
    QVariant fromHeld(const QVariant& held) const override
    {
        ++conversions;
        const QDate date = held.typeId() == QMetaType::QString ? QDate::fromString(held.toString(), Qt::ISODate) : QDate();
        return date.isValid() ? QVariant(date) : held;
    }
    mutable int conversions = 0;

private:
    int rows_;
    int position_ = 0;
};

} // namespace

// A value is converted the first time its row is read, however many components, group keys and
// totals read it afterwards: DATA is a group key and printed by three components, VALOR printed and
// summed, NOME printed; CODIGO and GRUPO are never read.
TEST(ReportCountedWork, EachValueReadIsConvertedOncePerRow)
{
    HeldDateRows rows(10);
    Report report;
    report.detail().heightMm = 5;
    report.detail().add<DataField>("DATA", QRectF(0, 0, 20, 5), "dd/mm/yyyy");
    report.detail().add<DataField>("DATA", QRectF(20, 0, 20, 5), "dd/mm");
    report.detail().add<DataField>("NOME", QRectF(40, 0, 30, 5));
    report.detail().add<DataField>("VALOR", QRectF(70, 0, 30, 5), "#,0.00");
    auto& group = report.addGroup("DATA");
    group.footer.heightMm = 5;
    group.footer.add<DataField>("DATA", QRectF(0, 0, 20, 5), "dd/mm/yyyy");
    group.footer.add<CalcField>(CalcKind::Sum, "VALOR", QRectF(70, 0, 30, 5), "#,0.00");
    report.setPipeline(&rows);

    const PageModel model = report.render();
    EXPECT_EQ(rows.conversions, 30); // 10 rows x DATA, NOME, VALOR
    EXPECT_EQ(model.pageTexts(0).mid(0, 6), (QStringList{"01/12/2026", "01/12", "Item 1", "0,00", "01/12/2026", "0,00"}));
}

// A report reads each of its masks once, not once for every value it prints: here a date mask, an
// empty date mask (the short date), the money mask of the detail, the group total and the summary,
// and the print date-time's mask. A second run of the same report reads none again.
TEST(ReportCountedWork, EachMaskIsReadOncePerReport)
{
    HeldDateRows rows(200);
    Report report;
    report.setPrintDateTime(QDateTime(QDate(2026, 12, 18), QTime(10, 45)));
    report.detail().heightMm = 5;
    report.detail().add<DataField>("CODIGO", QRectF(0, 0, 10, 5));
    report.detail().add<DataField>("DATA", QRectF(10, 0, 20, 5), "dd/mm/yyyy");
    report.detail().add<DataField>("DATA", QRectF(30, 0, 20, 5));
    report.detail().add<DataField>("VALOR", QRectF(50, 0, 30, 5), QStringLiteral("#,0.00;-#,0.00"));
    auto& group = report.addGroup("GRUPO");
    group.footer.heightMm = 5;
    group.footer.add<CalcField>(CalcKind::Sum, "VALOR", QRectF(50, 0, 30, 5), QStringLiteral("#,0.00;-#,0.00"));
    report.summary().heightMm = 5;
    report.summary().add<CalcField>(CalcKind::Sum, "VALOR", QRectF(50, 0, 30, 5), QStringLiteral("#,0.00;-#,0.00"));
    report.pageFooter().heightMm = 5;
    report.pageFooter().add<SystemVariable>(SystemVariableKind::PrintDateTime, QRectF(0, 0, 40, 5));
    report.setPipeline(&rows);

    const std::uint64_t before = platform::fmt::masksReadOnThisThread();
    const PageModel model = report.render();
    EXPECT_GT(model.pageCount(), 4);
    EXPECT_EQ(platform::fmt::masksReadOnThisThread() - before, 4u);
    EXPECT_EQ(model.pageTexts(0).mid(0, 5), (QStringList{"1", "01/12/2026", "01/12/2026", "0,00", "2"}));
    report.render();
    EXPECT_EQ(platform::fmt::masksReadOnThisThread() - before, 4u);
}

// The font is asked for each character of each font once; every later text, its visible part and its
// wrapping add the widths kept.
TEST(ReportCountedWork, EachCharacterIsMeasuredOncePerFont)
{
    TextMeasurer measurer;
    const FontSpec regular = font(8);
    const FontSpec bold = font(8, true);
    struct Step {
        const char* what;
        std::function<void()> measure;
        long measured; // characters asked of the font so far
    };
    const Step steps[] = {
        {"Alcatra: A l c a t r", [&] { measurer.widthMm(regular, "Alcatra"); }, 6},
        {"Alcatra again", [&] { measurer.widthMm(regular, "Alcatra"); }, 6},
        {"Picanha: P i n h are new", [&] { measurer.widthMm(regular, "Picanha"); }, 10},
        {"R$ 1.234,50: eleven new", [&] { measurer.widthMm(regular, "R$ 1.234,50"); }, 21},
        {"Açúcar €: ç ú € are new", [&] { measurer.widthMm(regular, QStringLiteral("Açúcar €")); }, 24},
        {"two of one character beyond the 16-bit range", [&] { measurer.widthMm(regular, QStringLiteral("😀😀")); }, 25},
        {"the visible part of a clipped text",
         [&] { measurer.visiblePart(regular, QStringLiteral("Picanha Alcatra 😀"), 5.0, Qt::AlignRight); }, 25},
        {"a text wrapped", [&] { measurer.wrap(regular, QStringLiteral("Alcatra Picanha Açúcar"), 12.0); }, 25},
        {"Alcatra in bold: six new", [&] { measurer.widthMm(bold, "Alcatra"); }, 31},
        {"back to the regular font", [&] { measurer.widthMm(regular, "Picanha Alcatra"); }, 31},
    };
    for (const Step& step : steps) {
        step.measure();
        EXPECT_EQ(measurer.charactersMeasured(), step.measured) << step.what;
    }
}
