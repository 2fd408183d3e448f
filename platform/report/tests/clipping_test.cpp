#include "platform/format/tests/qstring_printer.h"
#include "platform/report/output.h"
#include "platform/report/tests/pdf_probe.h"
#include "platform/report/text_fit.h"
#include "platform/report/text_measurer.h"
#include "report_fixture.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace report_test;

namespace {

const QString kLongName = QStringLiteral("Fazenda Boa Esperança Agropecuária");
const FontSpec kDetailFont = font(6);

// One row; the name in a 32 mm box at 10 mm from the left margin, in the given mode.
struct OneNameReport {
    MemoryPipeline rows{QStringList{"NOME"}, {{kLongName}}};
    Report report;
    DataField* name = nullptr;
    explicit OneNameReport(Qt::Alignment alignment, bool autoSize = false, bool wordWrap = false, double width = 32)
    {
        report.page = PageSetup::a4Portrait(10.0);
        report.detail().heightMm = 8;
        name = &report.detail().add<DataField>("NOME", QRectF(10, 0, width, 3.2));
        name->font = kDetailFont;
        name->alignment = alignment;
        name->autoSize = autoSize;
        name->wordWrap = wordWrap;
        report.setPipeline(&rows);
    }
    std::vector<TextItem> texts()
    {
        const PageModel model = report.render();
        std::vector<TextItem> out;
        for (const auto& item : model.page(0).items)
            if (const auto* text = std::get_if<TextItem>(&item))
                out.push_back(*text);
        return out;
    }
};

constexpr double kBoxLeft = 20.0; // margin + component left
constexpr double kBoxRight = 52.0;

} // namespace

// A fixed box shows the whole characters that lie inside it; which ones depends on the alignment.
TEST(ReportClipping, FixedBoxKeepsOnlyTheCharactersInsideIt)
{
    TextMeasurer measurer;
    const double full = measurer.widthMm(kDetailFont, kLongName);
    ASSERT_GT(full, 32 + 3) << "the fixture needs a name wider than its box";

    struct Case {
        const char* name;
        Qt::Alignment alignment;
        bool keepsStart;
        bool keepsEnd;
    } cases[] = {{"left", Qt::AlignLeft, true, false}, {"right", Qt::AlignRight, false, true}, {"centre", Qt::AlignHCenter, false, false}};
    for (const Case& c : cases) {
        OneNameReport fixture(c.alignment);
        const auto texts = fixture.texts();
        ASSERT_EQ(texts.size(), 1u) << c.name;
        const TextItem& shown = texts[0];
        EXPECT_LT(shown.text.size(), kLongName.size()) << c.name;
        EXPECT_TRUE(kLongName.contains(shown.text)) << c.name;
        EXPECT_EQ(kLongName.startsWith(shown.text), c.keepsStart) << c.name << ": " << shown.text.toStdString();
        EXPECT_EQ(kLongName.endsWith(shown.text), c.keepsEnd) << c.name << ": " << shown.text.toStdString();
        // The item covers exactly the characters printed, inside the box, and one more would not fit.
        EXPECT_NEAR(shown.rect.width(), measurer.widthMm(kDetailFont, shown.text), 1e-6) << c.name;
        EXPECT_GE(shown.rect.left(), kBoxLeft - 0.01) << c.name;
        EXPECT_LE(shown.rect.right(), kBoxRight + 0.01) << c.name;
        EXPECT_GT(shown.rect.width(), 32 - 2 * measurer.widthMm(kDetailFont, "W")) << c.name;
    }
    // Left: the text starts at the box; the next character would cross its edge.
    OneNameReport left(Qt::AlignLeft);
    const TextItem shown = left.texts().at(0);
    EXPECT_NEAR(shown.rect.left(), kBoxLeft, 1e-6);
    EXPECT_GT(measurer.widthMm(kDetailFont, kLongName.left(shown.text.size() + 1)), 32);
}

TEST(ReportClipping, TextsThatFitAutoSizedAndWrappedAreNotCut)
{
    OneNameReport wide(Qt::AlignLeft, false, false, 80);
    EXPECT_EQ(wide.texts().at(0).text, kLongName);

    OneNameReport autoSized(Qt::AlignLeft, true);
    const TextItem grown = autoSized.texts().at(0);
    EXPECT_EQ(grown.text, kLongName);
    EXPECT_GT(grown.rect.right(), kBoxRight);

    OneNameReport wrapped(Qt::AlignLeft, false, true);
    wrapped.name->rect.setHeight(8); // two lines
    QStringList lines;
    for (const TextItem& line : wrapped.texts())
        lines << line.text;
    EXPECT_EQ(lines.join(' '), kLongName);
}

// Fonts of one size that differ only in family, weight or slant are measured each with its own
// metrics, however they take turns.
TEST(ReportClipping, FontsDifferingOnlyInFamilyWeightOrSlantAreMeasuredApart)
{
    const FontSpec fonts[] = {font(8), font(8, true), font(8, false, true), font(8, true, true),
                              FontSpec{QStringLiteral("DejaVu Sans"), 8.0, false, false}};
    const QString text = "Mmmm Wwww 1234";
    double alone[5];
    for (int i = 0; i < 5; ++i)
        alone[i] = TextMeasurer().widthMm(fonts[i], text);
    EXPECT_GT(alone[1], alone[0]); // bold is wider
    EXPECT_NE(alone[4], alone[0]);
    TextMeasurer shared;
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 5; ++i)
            EXPECT_DOUBLE_EQ(shared.widthMm(fonts[i], text), alone[i]) << "font " << i << ", round " << round;
}

TEST(ReportClipping, TextNoWiderThanTheBoxAndEmptyResults)
{
    TextMeasurer measurer;
    const VisibleText exact = measurer.visiblePart(kDetailFont, "Destino", measurer.widthMm(kDetailFont, "Destino"), Qt::AlignLeft);
    EXPECT_FALSE(exact.clipped);
    EXPECT_EQ(exact.length, 7);
    const VisibleText none = measurer.visiblePart(kDetailFont, "W", 0.1, Qt::AlignRight);
    EXPECT_TRUE(none.clipped);
    EXPECT_EQ(none.length, 0);
    // A character outside the first code pages, and one beyond 16 bits, are measured whole.
    const QString wide = QString::fromUtf8("Σ漢字𝄞𝄞𝄞𝄞𝄞𝄞");
    const double throughFirstClef = measurer.widthMm(kDetailFont, wide.left(5));
    const VisibleText part = measurer.visiblePart(kDetailFont, wide, throughFirstClef + 0.001, Qt::AlignLeft);
    EXPECT_EQ(wide.mid(part.start, part.length), wide.left(5));
    const VisibleText shorter = measurer.visiblePart(kDetailFont, wide, throughFirstClef - 0.1, Qt::AlignLeft);
    EXPECT_EQ(wide.mid(shorter.start, shorter.length), wide.left(3)); // never half of the clef's pair
    const VisibleText fromRight = measurer.visiblePart(kDetailFont, wide, measurer.widthMm(kDetailFont, wide.right(4)) + 0.001, Qt::AlignRight);
    EXPECT_EQ(wide.mid(fromRight.start, fromRight.length), wide.right(4));
    // Widths are the sum of the characters' advances, as Qt lays the line out.
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(qRound(720 / 0.0254));
    device.setDotsPerMeterY(qRound(720 / 0.0254));
    const QFontMetricsF qt(kDetailFont.toQFont(), &device);
    EXPECT_NEAR(measurer.widthMm(kDetailFont, kLongName), qt.horizontalAdvance(kLongName) * 25.4 / 720, 0.01);
}

// In the PDF a reader copies what the box shows: the clipped text, inside the box, in an embedded font.
TEST(ReportClipping, PdfTextLayerHoldsOnlyWhatTheBoxShows)
{
    QTemporaryDir dir;
    OneNameReport fixture(Qt::AlignLeft);
    const QString shown = fixture.texts().at(0).text;
    const QString path = dir.filePath("clipped.pdf");
    writePdf(fixture.report, path);

    const auto words = pdfWords(path);
    QStringList texts;
    for (const PdfWord& word : words) {
        texts << word.text;
        EXPECT_GE(word.box.left(), kBoxLeft * kPointsPerMm - 0.5) << word.text.toStdString();
        EXPECT_LE(word.box.right(), kBoxRight * kPointsPerMm + 0.5) << word.text.toStdString();
    }
    EXPECT_EQ(texts.join(' '), shown);
    const auto fonts = pdfFonts(path);
    ASSERT_FALSE(fonts.empty());
    for (const PdfFont& f : fonts)
        EXPECT_TRUE(f.embedded) << f.name.toStdString();
}

namespace {

const FontSpec kFigureFont = font(7);

// Figures in one right-aligned column as wide as "13.972.653,486" at 7 points: one digit short
// of the widest amount. The last row's figure does not fit even at half the size.
struct FigureColumn {
    MemoryPipeline rows{QStringList{"VALOR"}, {}};
    Report report;
    DataField* valor = nullptr;
    double widthMm = 0;
    explicit FigureColumn(const QStringList& values)
    {
        TextMeasurer measurer;
        widthMm = measurer.widthMm(kFigureFont, "13.972.653,486") + 0.05;
        for (const QString& value : values)
            rows.addRow({value});
        report.page = PageSetup::a4Portrait(10.0);
        report.detail().heightMm = 5;
        valor = &report.detail().add<DataField>("VALOR", QRectF(10, 0, widthMm, 4));
        valor->font = kFigureFont;
        valor->alignment = Qt::AlignRight;
        report.setPipeline(&rows);
    }
    double boxLeft() const { return 20.0; }
    double boxRight() const { return 20.0 + widthMm; }
};

} // namespace

// A figure wider than its box is drawn smaller, whole and on its row's baseline, never cut
// into another figure; one that cannot be read even at half the size shows "###" instead.
TEST(ReportFigures, AFigureWiderThanItsBoxShrinksWholeUntilItFits)
{
    const QStringList values{"113.972.653,486", "-220.219.348,723", "15/12/2026 08:30", "1.250,500",
                             "-123.456.789.012.345.678,000"};
    FigureColumn column(values);
    const PageModel model = column.report.render();
    const QStringList texts = model.pageTexts(0);
    EXPECT_EQ(texts, (QStringList{"113.972.653,486", "-220.219.348,723", "15/12/2026 08:30", "1.250,500", "###"}));

    TextMeasurer measurer;
    const double ascent7 = measurer.ascentMm(kFigureFont);
    for (int row = 0; row < 5; ++row) {
        const auto hit = model.findFirst(texts.value(row));
        ASSERT_TRUE(hit.has_value()) << row;
        const TextItem& item = *hit->item;
        const double rowTop = 10.0 + row * 5.0;
        EXPECT_NEAR(item.rect.top() + measurer.ascentMm(item.font), rowTop + ascent7, 1e-6) << "one baseline: " << row;
        EXPECT_LE(item.rect.right(), column.boxRight() + 0.01) << row;
        const double left = item.alignment & Qt::AlignRight ? item.rect.right() - measurer.widthMm(item.font, item.text)
                                                            : item.rect.left();
        EXPECT_GE(left, column.boxLeft() - 0.01) << "inside the box: " << row;
    }
    // The three that are too wide for 7 points are smaller, but no smaller than 4; the one that
    // fits keeps its size, and the mark keeps the font.
    for (const char* wide : {"113.972.653,486", "-220.219.348,723", "15/12/2026 08:30"}) {
        const auto hit = model.findFirst(wide);
        ASSERT_TRUE(hit.has_value()) << wide;
        const double size = hit->item->font.pointSize;
        EXPECT_LT(size, 7) << wide;
        EXPECT_GE(size, 4) << wide;
        EXPECT_GT(size, 5) << "the largest size that fits, not the smallest: " << wide;
    }
    ASSERT_TRUE(model.findFirst("1.250,500") && model.findFirst("###"));
    EXPECT_EQ(model.findFirst("1.250,500")->item->font.pointSize, 7);
    EXPECT_EQ(model.findFirst("###")->item->font.pointSize, 7);
    // Words keep being cut at the box, as before.
    EXPECT_TRUE(readsAsFigure("-1.234,56"));
    EXPECT_TRUE(readsAsFigure("(12%)"));
    EXPECT_FALSE(readsAsFigure("Página 1 de 2"));
    EXPECT_FALSE(readsAsFigure("---"));
}

// A reader of the PDF copies each figure whole, inside its box.
TEST(ReportFigures, ThePdfHoldsTheWholeFigureInsideItsBox)
{
    QTemporaryDir dir;
    FigureColumn column({"113.972.653,486", "-220.219.348,723", "-123.456.789.012.345.678,000"});
    const QString path = dir.filePath("figures.pdf");
    writePdf(column.report, path);
    QStringList texts;
    for (const PdfWord& word : pdfWords(path)) {
        texts << word.text;
        EXPECT_GE(word.box.left(), column.boxLeft() * kPointsPerMm - 0.5) << word.text.toStdString();
        EXPECT_LE(word.box.right(), column.boxRight() * kPointsPerMm + 0.5) << word.text.toStdString();
    }
    EXPECT_EQ(texts, (QStringList{"113.972.653,486", "-220.219.348,723", "###"}));
}
