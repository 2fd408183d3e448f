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
    // The three that are too wide for 7 points are smaller, but no smaller than 4. They end on
    // the box's right edge, where the full-size figures of the column end, and keep a space
    // (0.686 mm at 7 points) from its left edge, the side a neighbour may stand. Each has the
    // largest size, in tenths of a point, at which it fits so: a tenth more would not.
    const double spaceAt7 = 7 * 0.2778 * 25.4 / 72;
    const double room = column.widthMm - spaceAt7;
    for (const char* wide : {"113.972.653,486", "-220.219.348,723", "15/12/2026 08:30"}) {
        const auto hit = model.findFirst(wide);
        ASSERT_TRUE(hit.has_value()) << wide;
        const TextItem& item = *hit->item;
        const double size = item.font.pointSize;
        EXPECT_LT(size, 7) << wide;
        EXPECT_GE(size, 4) << wide;
        const double width = measurer.widthMm(item.font, item.text);
        EXPECT_LE(width, room + 0.01) << wide;
        EXPECT_DOUBLE_EQ(item.rect.right(), column.boxRight()) << wide;
        EXPECT_TRUE(item.alignment & Qt::AlignRight) << wide;
        EXPECT_GE(item.rect.right() - width, column.boxLeft() + spaceAt7 - 0.01) << wide;
        FontSpec larger = item.font;
        larger.pointSize = size + 0.1;
        EXPECT_GT(measurer.widthMm(larger, item.text), room + 0.01) << "not the largest size that fits: " << wide << " at " << size;
    }
    ASSERT_TRUE(model.findFirst("1.250,500") && model.findFirst("###"));
    EXPECT_EQ(model.findFirst("1.250,500")->item->font.pointSize, 7);
    EXPECT_DOUBLE_EQ(model.findFirst("1.250,500")->item->rect.right(), column.boxRight());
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

// The floor of the fitting rule: half the font's size, but not below 4 points (unless the font
// itself is smaller), reached inclusively; above it, the largest size in tenths of a point.
TEST(ReportFigures, ShrinkingStopsAtHalfTheSizeAndNeverBelowFourPoints)
{
    TextMeasurer measurer;
    const QString figure = QStringLiteral("-1.234.567.890,12");
    struct Case {
        double fontPoints;
        double fitsAt;                  // the box is as wide as the figure at this size
        std::optional<double> expected; // the size the figure is given, or none
    } cases[] = {
        {10, 8.7, 8.7}, // the largest size that fits, not a smaller one
        {10, 5.0, 5.0}, // half of 10 points: still allowed
        {10, 4.9, std::nullopt},
        {7, 4.0, 4.0},  // half of 7 is 3.5, but 4 points is the floor
        {7, 3.9, std::nullopt},
        {3, 3.0, 3.0},  // a font below 4 points keeps its size
        {3, 2.9, std::nullopt},
    };
    for (const Case& c : cases) {
        const FontSpec original = font(c.fontPoints, true);
        FontSpec at = original;
        at.pointSize = c.fitsAt;
        const double box = measurer.widthMm(at, figure) + 0.001;
        at.pointSize = c.fitsAt + 0.1;
        ASSERT_GT(measurer.widthMm(at, figure), box + 0.01) << "a tenth of a point more must not fit";
        const std::optional<FontSpec> fitted = shrinkToFit(measurer, original, figure, box);
        ASSERT_EQ(fitted.has_value(), c.expected.has_value()) << c.fontPoints << " pt in a box for " << c.fitsAt;
        if (fitted) {
            EXPECT_DOUBLE_EQ(fitted->pointSize, *c.expected) << c.fontPoints << " pt in a box for " << c.fitsAt;
            EXPECT_TRUE(fitted->bold);
        }
    }
}

namespace {

// One line of touching boxes from the left margin (10 mm), in the given texts and alignments.
struct TouchingBoxes {
    Report report;
    MemoryPipeline rows{QStringList{"UNICA"}, {{1}}};
    explicit TouchingBoxes(const std::vector<std::pair<QString, Qt::Alignment>>& texts, double widthMm = 20)
    {
        report.page = PageSetup::a4Portrait(10.0);
        report.detail().heightMm = 5;
        double left = 0;
        for (const auto& [text, alignment] : texts) {
            auto& label = report.detail().add<Label>(text, QRectF(left, 0, widthMm, 4));
            label.font = kFigureFont;
            label.alignment = alignment;
            left += widthMm;
        }
        report.setPipeline(&rows);
    }
};

// What a box from 10 mm to 10 + `widthMm` shows of a text, and where its characters lie.
struct Placed {
    QStringList shown;
    TextItem item;
    double left = 0;
    double right = 0;
};

Placed placeInBox(const QString& text, Qt::Alignment alignment, double widthMm)
{
    TouchingBoxes box({{text, alignment}}, widthMm);
    const PageModel model = box.report.render();
    Placed placed;
    placed.shown = model.pageTexts(0);
    if (placed.shown.size() != 1)
        return placed;
    placed.item = *model.findFirst(placed.shown[0])->item;
    const double width = TextMeasurer().widthMm(placed.item.font, placed.item.text);
    const Qt::Alignment drawn = placed.item.alignment;
    placed.left = drawn & Qt::AlignRight     ? placed.item.rect.right() - width
                  : drawn & Qt::AlignHCenter ? placed.item.rect.center().x() - width / 2
                                             : placed.item.rect.left();
    placed.right = placed.left + width;
    return placed;
}

// The text's aligned side (its middle when centred) lies at `at`, inside the box; a smaller
// text keeps `space` from the box's open sides.
void expectPlacement(const Placed& placed, Qt::Alignment alignment, double widthMm, double at, bool smaller, double space,
                     const std::string& where)
{
    const double aligned = alignment & Qt::AlignRight     ? placed.right
                           : alignment & Qt::AlignHCenter ? (placed.left + placed.right) / 2
                                                          : placed.left;
    EXPECT_NEAR(aligned, at, 0.005) << where;
    EXPECT_GE(placed.left, 10 - 0.005) << where;
    EXPECT_LE(placed.right, 10 + widthMm + 0.005) << where;
    EXPECT_EQ(placed.item.font.pointSize < 7, smaller) << where;
    if (!smaller)
        return;
    const double openLeft = alignment & Qt::AlignLeft ? 0 : space;
    const double openRight = alignment & Qt::AlignRight ? 0 : space;
    EXPECT_GE(placed.left, 10 + openLeft - 0.005) << where;
    EXPECT_LE(placed.right, 10 + widthMm - openRight + 0.005) << where;
}

} // namespace

// Figures that fill touching boxes stay apart: a reader of the PDF, and of the preview, sees
// each as its own word, a space or more away from the next, wherever a box's open side faces
// its neighbour. (Where a right-aligned box meets a left-aligned one, their aligned sides meet,
// for full-size figures as for smaller ones: a layout leaves room between such columns.)
TEST(ReportFigures, NeighbouringFittedFiguresStaySeparateWords)
{
    const QString huge = QStringLiteral("888.888.888.911,11");
    const QString large = QStringLiteral("123.455.900,124");
    const std::vector<std::pair<QString, Qt::Alignment>> boxes{
        {"2", Qt::AlignRight}, {huge, Qt::AlignRight}, {large, Qt::AlignRight}, {large, Qt::AlignHCenter},
        {huge, Qt::AlignHCenter}, {huge, Qt::AlignLeft}, {"7", Qt::AlignLeft}};
    TouchingBoxes line(boxes, 18);
    QTemporaryDir dir;
    const QString path = dir.filePath("touching.pdf");
    writePdf(line.report, path);

    QStringList texts;
    std::vector<QRectF> inPdf;
    for (const PdfWord& word : pdfWords(path)) {
        texts << word.text;
        inPdf.push_back(word.box);
    }
    ASSERT_EQ(texts, (QStringList{"2", huge, large, large, huge, huge, "7"}));
    const double spaceAt7Points = 7 * 0.2778; // in points
    for (std::size_t i = 0; i + 1 < inPdf.size(); ++i)
        EXPECT_GE(inPdf[i + 1].left() - inPdf[i].right(), spaceAt7Points - 0.1)
            << texts[int(i)].toStdString() << " and " << texts[int(i) + 1].toStdString();
    // Each stays inside its own box, the fitted ones a space from their open sides.
    for (std::size_t i = 0; i < inPdf.size(); ++i) {
        const double left = (10 + 18 * double(i)) * kPointsPerMm;
        const bool fitted = boxes[i].first.size() > 1;
        const bool openLeft = fitted && !(boxes[i].second & Qt::AlignLeft);
        const bool openRight = fitted && !(boxes[i].second & Qt::AlignRight);
        EXPECT_GE(inPdf[i].left(), left + (openLeft ? spaceAt7Points - 0.1 : -0.5)) << i;
        EXPECT_LE(inPdf[i].right(), left + 18 * kPointsPerMm - (openRight ? spaceAt7Points - 0.1 : -0.5)) << i;
    }
}

// A text holding a digit and letters is a value too: it shrinks whole like a figure, and when it
// cannot, it is cut with an ellipsis on each side it lost characters from. A figure that cannot
// shrink shows "###". A caption without a digit is cut as before. A shrunk value keeps its
// aligned side on the box's edge, where full-size values end; the marks and a cut text keep a
// space (0.686 mm at 7 points) from both edges. Each box starts at 10 mm.
TEST(ReportFigures, TextsWithDigitsAreShrunkOrVisiblyCut)
{
    const char* lote = "Lote 4471 da câmara fria 12 do frigorífico";
    const char* enorme = "-123.456.789.012.345.678,000";
    const char* valor = "888.888.888.911,11";
    struct Case {
        const char* text;
        Qt::Alignment alignment;
        double widthMm;
        const char* shown;   // exactly what the box shows; empty: nothing
        bool smaller;        // in a smaller font
        double at;           // where the text's aligned side (its middle when centred) lies, in mm
    } cases[] = {
        {"-1,23456789012345E21", Qt::AlignRight, 24, "-1,23456789012345E21", true, 34},
        {"113.972.653,486 kg", Qt::AlignRight, 20, "113.972.653,486 kg", true, 30},
        {"X0000000000000001002", Qt::AlignRight, 24, "X0000000000000001002", true, 34},
        {valor, Qt::AlignRight, 18, valor, true, 28}, // where the full-size figure below ends
        {"1.250,50", Qt::AlignRight, 18, "1.250,50", false, 28},
        {valor, Qt::AlignLeft, 18, valor, true, 10},
        {valor, Qt::AlignHCenter, 18, valor, true, 19},
        {lote, Qt::AlignLeft, 24, "Lote 4471 da câm…", false, 10.686},
        {lote, Qt::AlignRight, 24, "…ia 12 do frigorífico", false, 33.314},
        {lote, Qt::AlignHCenter, 24, "…câmara fria 12…", false, 22},
        {enorme, Qt::AlignLeft, 18, "###", false, 10.686},
        {enorme, Qt::AlignRight, 18, "###", false, 27.314},
        {enorme, Qt::AlignHCenter, 18, "###", false, 19},
        {"Câmara fria do frigorífico central", Qt::AlignRight, 24, "a do frigorífico central", false, 34},
        {"7", Qt::AlignRight, 1.4, "7", false, 11.4}, // fits, but no room is left beside it to draw it smaller
        {lote, Qt::AlignLeft, 4, "…", false, 10.686}, // room for the mark alone
        {lote, Qt::AlignLeft, 2, "", false, 0},       // narrower than the mark
    };
    constexpr double space = 0.686;
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const std::string where = QStringLiteral("%1 (%2) in %3 mm").arg(text).arg(int(c.alignment)).arg(c.widthMm).toStdString();
        const Placed placed = placeInBox(text, c.alignment, c.widthMm);
        if (QString::fromUtf8(c.shown).isEmpty()) {
            EXPECT_TRUE(placed.shown.isEmpty()) << where << " shows " << placed.shown.join(u'|').toStdString();
            continue;
        }
        ASSERT_EQ(placed.shown.size(), 1) << where;
        EXPECT_EQ(placed.shown[0], QString::fromUtf8(c.shown)) << where << " shows " << placed.shown[0].toStdString();
        expectPlacement(placed, c.alignment, c.widthMm, c.at, c.smaller, space, where);
    }
}

// Where the box's width lies between a text's own width and that width with the spaces around
// it: a value that fits but comes closer than a space to an open side (either side of a centred
// box) is drawn smaller, its aligned side on the box's edge; a caption fits as it is. A cut that
// falls on a blank leaves the blank out, so the mark stays with what it marks.
TEST(ReportFigures, AValueTooCloseToAnOpenSideShrinksAndACutOnABlankDropsIt)
{
    struct Case {
        const char* text;
        Qt::Alignment alignment;
        const char* measure; // the box is as wide as this text
        double spaces;       // and this many spaces more
        const char* shown;
        bool smaller;
        double inset;        // the aligned side's distance from the box's edge, in spaces
    } cases[] = {
        {"QAB1A23", Qt::AlignLeft, "QAB1A23", 0.5, "QAB1A23", true, 0},
        {"QAB1A23", Qt::AlignLeft, "QAB1A23", 1.2, "QAB1A23", false, 0},
        {"QAB1A23", Qt::AlignRight, "QAB1A23", 0.5, "QAB1A23", true, 0},
        {"1.250,50", Qt::AlignHCenter, "1.250,50", 1.5, "1.250,50", true, 0},
        {"1.250,50", Qt::AlignHCenter, "1.250,50", 2.3, "1.250,50", false, 0},
        {"Câmara fria", Qt::AlignLeft, "Câmara fria", 0.2, "Câmara fria", false, 0},
        {"Lote 4471 da câmara fria 12 do frigorífico", Qt::AlignLeft, "Lote 4471 da …", 2, "Lote 4471 da…", false, 1},
        {"Lote 4471 da câmara fria 12 do frigorífico", Qt::AlignRight, "… do frigorífico", 2, "…do frigorífico", false, 1},
    };
    TextMeasurer measurer;
    const double space = measurer.widthMm(kFigureFont, " ");
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const double boxWidth = measurer.widthMm(kFigureFont, QString::fromUtf8(c.measure)) + c.spaces * space + 0.01;
        const std::string where = QStringLiteral("%1 (%2) in %3 mm").arg(text).arg(int(c.alignment)).arg(boxWidth).toStdString();
        const Placed placed = placeInBox(text, c.alignment, boxWidth);
        ASSERT_EQ(placed.shown.size(), 1) << where;
        EXPECT_EQ(placed.shown[0], QString::fromUtf8(c.shown)) << where << " shows " << placed.shown[0].toStdString();
        const double inset = c.inset * space;
        const double at = c.alignment & Qt::AlignRight     ? 10 + boxWidth - inset
                          : c.alignment & Qt::AlignHCenter ? 10 + boxWidth / 2
                                                           : 10 + inset;
        expectPlacement(placed, c.alignment, boxWidth, at, c.smaller, space, where);
    }
}

// An unknown product's code beside the caption that says so: the reader copies the whole code,
// never a shorter one that names another product.
TEST(ReportFigures, AnUnknownCodeBesideItsCaptionIsCopiedWhole)
{
    // The inventory's columns: the code right-aligned in 20 mm, the name 2 mm to its right.
    TouchingBoxes line({{"X0000000000000001002", Qt::AlignRight}}, 20);
    line.report.detail().add<Label>(QStringLiteral("Produto não cadastrado"), QRectF(22, 0, 60, 4)).font = kFigureFont;
    QTemporaryDir dir;
    const QString path = dir.filePath("codigo.pdf");
    writePdf(line.report, path);
    QStringList texts;
    for (const PdfWord& word : pdfWords(path))
        texts << word.text;
    EXPECT_EQ(texts, (QStringList{"X0000000000000001002", "Produto", "não", "cadastrado"})) << texts.join('|').toStdString();
}
