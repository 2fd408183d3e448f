#include "platform/report/output.h"
#include "platform/report/tests/pdf_probe.h"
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
