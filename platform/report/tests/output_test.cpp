#include "platform/files/file_calls.h"
#include "platform/report/output.h"
#include "platform/report/page_painter.h"
#include "report_fixture.h"

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

using namespace report_test;

namespace {

QString pdfText(const QString& path)
{
    QProcess process;
    process.start("pdftotext", {"-layout", path, "-"});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Text of each page, split on the form feed pdftotext puts between pages.
QStringList pdfPages(const QString& path)
{
    QStringList pages = pdfText(path).split(QChar('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

struct TitledReport {
    std::unique_ptr<MemoryPipeline> rows = numberedRows(120);
    Report report;
    TitledReport()
    {
        basicLayout(report);
        report.title().heightMm = 8;
        report.title().add<Label>("Relação de Conferência", QRectF(0, 0, 100, 6)).font = font(12, true);
        report.setPipeline(rows.get());
    }
};

int darkPixels(const QImage& image, const QRect& area)
{
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++dark;
    return dark;
}

} // namespace

TEST(ReportOutput, PdfFromTheModelAndStreamedCarryTitleRowsAndPageNumbers)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TitledReport fixture;
    const PageModel model = fixture.report.render();
    const QString fromModel = dir.filePath("model.pdf");
    const QString streamed = dir.filePath("streamed.pdf");
    writePdf(model, fromModel);
    EXPECT_EQ(writePdf(fixture.report, streamed), model.pageCount());

    for (const QString& path : {fromModel, streamed}) {
        const QStringList pages = pdfPages(path);
        ASSERT_EQ(pages.size(), 3) << path.toStdString();
        EXPECT_TRUE(pages[0].contains("Relação de Conferência"));
        EXPECT_FALSE(pages[1].contains("Relação de Conferência"));
        EXPECT_TRUE(pages[0].contains("Item 1 "));
        EXPECT_TRUE(pages[2].contains("Item 120"));
        EXPECT_TRUE(pages[2].contains("180,00"));
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(pages[i].contains(QString("Página %1 de 3").arg(i + 1))) << i;
    }
}

TEST(ReportOutput, LandscapePdfHasLandscapePages)
{
    QTemporaryDir dir;
    TitledReport fixture;
    fixture.report.page = PageSetup::a4Landscape();
    const QString path = dir.filePath("landscape.pdf");
    writePdf(fixture.report, path);
    QProcess info;
    info.start("pdfinfo", {path});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QRegularExpression(R"(Page size:\s+(841\.89 x 595\.2|842 x 595))"))) << text.toStdString();
}

TEST(ReportOutput, PngPagesAreDrawnAtTheRequestedResolution)
{
    QTemporaryDir dir;
    TitledReport fixture;
    const PageModel model = fixture.report.render();
    const QImage page = renderPageImage(model, 0, 100);
    EXPECT_NEAR(page.width(), 210 / 25.4 * 100, 1);
    EXPECT_NEAR(page.height(), 297 / 25.4 * 100, 1);
    // The right-aligned title ends at the right margin; the left margin stays white.
    const double pxPerMm = 100 / 25.4;
    EXPECT_GT(darkPixels(page, QRect(int(150 * pxPerMm), int(10 * pxPerMm), int(49 * pxPerMm), int(6 * pxPerMm))), 50);
    EXPECT_EQ(darkPixels(page, QRect(0, 0, int(9 * pxPerMm), page.height() - 1)), 0);

    writePngs(model, dir.filePath("page-%1.png"), 50);
    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE(QImage(dir.filePath(QString("page-%1.png").arg(i))).isNull()) << i;
    EXPECT_THROW(writePngs(model, dir.filePath("page.png")), std::invalid_argument);
}

// A new series of page pictures replaces the earlier series only once every page is written: a
// disk that fills on the last page leaves every earlier page as it was.
TEST(ReportOutput, PagePicturesReplaceTheEarlierSeriesOnlyWhenEveryPageIsWritten)
{
    using platform::files::ScopedFileFaults;
    QTemporaryDir dir;
    const PageModel model = TitledReport().report.render();
    ASSERT_EQ(model.pageCount(), 3);
    const QString pattern = dir.filePath("pagina-%1.png");
    int writes = 0;
    {
        ScopedFileFaults counting;
        writePngs(model, pattern, 30);
        writes = counting.count(ScopedFileFaults::Call::Write);
    }
    for (int page = 1; page <= 3; ++page) {
        QFile earlier(pattern.arg(page));
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly | QIODevice::Truncate));
        earlier.write("earlier page " + QByteArray::number(page));
    }
    {
        ScopedFileFaults faults;
        faults.failCall(ScopedFileFaults::Call::Write, writes, ENOSPC);
        try {
            writePngs(model, pattern, 30);
            ADD_FAILURE() << "reported as written";
        } catch (const std::exception& error) {
            EXPECT_EQ(std::string(error.what()),
                      "Cannot write the file " + pattern.arg(3).toStdString() + ": No space left on device");
        }
    }
    for (int page = 1; page <= 3; ++page) {
        QFile earlier(pattern.arg(page));
        ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
        EXPECT_EQ(earlier.readAll(), "earlier page " + QByteArray::number(page)) << page;
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"pagina-1.png", "pagina-2.png", "pagina-3.png"}));
}

TEST(ReportOutput, PaintPageScalesWithTheZoom)
{
    TitledReport fixture;
    const PageModel model = fixture.report.render();
    QImage screen(800, 1200, QImage::Format_RGB32);
    screen.setDotsPerMeterX(qRound(96 / 0.0254));
    screen.setDotsPerMeterY(qRound(96 / 0.0254));
    auto inkOfFirstRowName = [&](double scale) {
        screen.fill(Qt::white);
        QPainter painter(&screen);
        paintPage(painter, model, 0, scale);
        painter.end();
        const double pxPerMm = 96 / 25.4 * scale;
        // "Item 1" sits at 35 mm from the left on the first detail line (below the title band).
        return darkPixels(screen, QRectF(35 * pxPerMm, 28 * pxPerMm, 60 * pxPerMm, 5 * pxPerMm).toRect());
    };
    const int natural = inkOfFirstRowName(1.0);
    EXPECT_GT(natural, 0);
    EXPECT_GT(inkOfFirstRowName(2.0), natural * 2);
    EXPECT_THROW(paintPage(*std::make_unique<QPainter>(), model, 7, 1.0), std::out_of_range);
}

TEST(ReportOutput, PrintSendsOnlyThePageRange)
{
    QTemporaryDir dir;
    TitledReport fixture;
    const PageModel model = fixture.report.render();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString path = dir.filePath("printed.pdf");
    printer.setOutputFileName(path);
    print(model, printer, 2, 3);
    const QStringList pages = pdfPages(path);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains("Página 2 de 3"));
    EXPECT_TRUE(pages[1].contains("Página 3 de 3"));
    EXPECT_THROW(print(model, printer, 5, 9), std::invalid_argument);
}

// On paper (drawn page by page through a painter, not written as the report's own PDF) a range
// starts with its first page: no blank sheet before it.
TEST(ReportOutput, PaintingARangeStartsWithItsFirstPage)
{
    QTemporaryDir dir;
    TitledReport fixture;
    const PageModel model = fixture.report.render();
    for (const auto& [from, to] : {std::pair{2, 3}, std::pair{3, 3}, std::pair{1, 2}}) {
        const QString path = dir.filePath(QStringLiteral("paper-%1-%2.pdf").arg(from).arg(to));
        {
            QPdfWriter paper(path);
            paper.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
            QPainter painter(&paper);
            paintPages(model, painter, paper, from, to);
        }
        const QStringList pages = pdfPages(path);
        ASSERT_EQ(pages.size(), to - from + 1) << from << "-" << to;
        for (int page = from; page <= to; ++page)
            EXPECT_TRUE(pages[page - from].contains(QStringLiteral("Página %1 de 3").arg(page))) << from << "-" << to;
    }
}

// A barcode's bars at a module of 1.067 dots of a 100 dpi device: smoothed, a narrow bar would
// be one dot here and two there, and grey. Drawn, each run of one module is one whole black dot
// and each run of three is three, on the screen's painter and in the PDF file, whose bars lie on
// the dots of a 100 dpi device.
TEST(ReportOutput, BarsGetTheSameWholeDotsForTheSameRunOnEveryDevice)
{
    const std::vector<bool> modules{true, false, true, true, true, false, true, false, false, false, true, false};
    const double moduleMm = 1.067 * 25.4 / 100;
    const BarsItem bars{QRectF(10, 20, 12 * moduleMm, 10), modules};

    // In dots of 100 dpi: the symbol starts on the first whole dot inside the rect (10 mm is 39.37 dots).
    const std::vector<std::pair<int, int>> expected{{40, 1}, {42, 3}, {46, 1}, {50, 1}};
    const double dotsPerMm = 100 / 25.4;
    const std::vector<BarRun> runs = barRuns(bars, dotsPerMm);
    ASSERT_EQ(runs.size(), expected.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_NEAR(runs[i].leftMm * dotsPerMm, expected[i].first, 1e-6) << i;
        EXPECT_NEAR(runs[i].widthMm * dotsPerMm, expected[i].second, 1e-6) << i;
    }
    // At 300 dpi a module is 3.2 dots: three dots for one module, nine for three.
    const std::vector<BarRun> fine = barRuns(bars, 300 / 25.4);
    ASSERT_EQ(fine.size(), 4u);
    EXPECT_NEAR(fine[0].widthMm * 300 / 25.4, 3, 1e-6);
    EXPECT_NEAR(fine[1].widthMm * 300 / 25.4, 9, 1e-6);
    EXPECT_NEAR(fine[1].leftMm * 300 / 25.4, 119 + 6, 1e-6);

    PageModel model;
    model.setup = PageSetup::a4Portrait();
    model.pages.push_back(RenderedPage{1, {bars}});
    QTemporaryDir dir;
    const QString pdf = dir.filePath("bars.pdf");
    writePdf(model, pdf);
    QProcess raster;
    // Without smoothing, so each dot shows which side of a bar's edge its centre lies on.
    raster.start("pdftoppm", {"-r", "100", "-gray", "-aaVector", "no", "-f", "1", "-l", "1", "-singlefile", pdf, dir.filePath("bars")});
    ASSERT_TRUE(raster.waitForFinished(60000) && raster.exitCode() == 0);
    const QImage fromPdf(dir.filePath("bars.pgm"));
    ASSERT_FALSE(fromPdf.isNull());

    const QString pattern = QStringLiteral("w#w###w#www#w");
    for (const QImage& page : {renderPageImage(model, 0, 100), fromPdf}) {
        const int y = qRound(25 * dotsPerMm);
        QString row;
        QStringList grays;
        for (int x = 39; x <= 51; ++x) {
            const int gray = qGray(page.pixel(x, y));
            row += gray < 40 ? u'#' : gray > 215 ? u'w' : u'?';
            grays << QString::number(gray);
        }
        EXPECT_EQ(row, pattern) << grays.join(u' ').toStdString();
    }
}

// Every way a report reaches a file writes it whole or not at all: a disk that fills midway, or
// a last write that fails, raises the system's cause and leaves the earlier file as it was.
TEST(ReportOutput, AFileThatCannotBeWrittenWholeLeavesTheEarlierOneAndSaysWhy)
{
    using platform::files::ScopedFileFaults;
    QTemporaryDir dir;
    const QString path = dir.filePath("relatorio.pdf");
    const PageModel model = TitledReport().report.render();
    const std::pair<const char*, std::function<void()>> outputs[] = {
        {"the model as PDF", [&] { writePdf(model, path); }},
        {"the report streamed as PDF", [&] { TitledReport fixture; writePdf(fixture.report, path); }},
        {"printed to a PDF file",
         [&] {
             QPrinter printer;
             printer.setOutputFormat(QPrinter::PdfFormat);
             printer.setOutputFileName(path);
             print(model, printer, 0, 0);
         }},
        {"a page as PNG", [&] { writePng(renderPageImage(model, 0, 50), path); }},
    };
    for (const auto& [what, write] : outputs) {
        SCOPED_TRACE(what);
        int writes = 0;
        {
            ScopedFileFaults counting;
            write();
            writes = counting.count(ScopedFileFaults::Call::Write);
        }
        ASSERT_GT(writes, 0);
        for (const bool lastWriteOnly : {false, true}) {
            QFile earlier(path);
            ASSERT_TRUE(earlier.open(QIODevice::WriteOnly | QIODevice::Truncate));
            earlier.write("the earlier file");
            earlier.close();
            ScopedFileFaults faults;
            if (lastWriteOnly)
                faults.failCall(ScopedFileFaults::Call::Write, writes, ENOSPC);
            else
                faults.diskFullAfter(4000);
            try {
                write();
                ADD_FAILURE() << "reported as written; last write only: " << lastWriteOnly;
            } catch (const std::exception& error) {
                EXPECT_EQ(std::string(error.what()), "Cannot write the file " + path.toStdString() + ": No space left on device");
            }
            ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
            EXPECT_EQ(earlier.readAll(), "the earlier file");
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"relatorio.pdf"});
        }
    }
}
