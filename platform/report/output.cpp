/*
 * Sends rendered pages to PDF files, PNG images and printers. Images and printers share drawPage,
 * which gets its scale from the target's dots per inch, while PDF goes through PdfDocument, fed
 * either from a finished model or page by page from a report through a sink. A PDF document needs
 * finish() after its last page; if an error comes first, the earlier file stays.
 */
#include "platform/report/output.h"

#include "platform/files/whole_file.h"
#include "platform/report/page_painter.h"
#include "platform/report/pdf_document.h"
#include "platform/report/report.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <stdexcept>

namespace platform::report {
namespace {

QPageLayout pageLayoutOf(const PageSetup& setup)
{
    const bool landscape = setup.isLandscape();
    // QPageSize takes the paper upright and the orientation turns it: landscape 297 × 210 goes in
    // as 210 × 297 plus Landscape.
    const QSizeF portrait = landscape ? QSizeF(setup.heightMm, setup.widthMm) : QSizeF(setup.widthMm, setup.heightMm);
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// Draws pages into the PDF file as they come, so a long report never sits in memory whole.
class PdfSink : public PageSink {
public:
    PdfSink(const QString& path, const PageSetup& setup) : document_(path, setup) {}
    void addPage(RenderedPage&& page) override { document_.addPage(page); }
    void finish() { document_.finish(); }

private:
    PdfDocument document_;
};

void encodePng(const QImage& image, files::WholeFileWriter& file)
{
    // A failure of the file itself is not reported here as an encoding error.
    if (!image.save(&file, "PNG") && !file.failed())
        throw std::runtime_error("Cannot write the image " + file.target().toStdString()
                                 + ": the image cannot be encoded as PNG");
}

} // namespace

void writePdf(const PageModel& model, const QString& path)
{
    PdfDocument document(path, model.setup);
    for (const auto& page : model.pages)
        document.addPage(page);
    document.finish();
}

int writePdf(Report& report, const QString& path)
{
    PdfSink sink(path, report.page);
    // If rendering throws, finish() is skipped and the sink's destructor drops the unfinished
    // file.
    const int pages = report.renderTo(sink);
    sink.finish();
    return pages;
}

QImage renderPageImage(const PageModel& model, int pageIndex, int dpi)
{
    const RenderedPage& page = model.page(pageIndex);
    const double pxPerMm = dpi / 25.4;
    QImage image(qRound(model.setup.widthMm * pxPerMm), qRound(model.setup.heightMm * pxPerMm), QImage::Format_RGB32);
    // Set before painting, because Qt sizes point fonts by the image's resolution: at 150 dpi this
    // is 5906 dots per metre, and an A4 page is 1240 × 1754 pixels.
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    drawPage(painter, page, pxPerMm, 1.0);
    return image;
}

void writePng(const QImage& image, const QString& path)
{
    files::writeWholeFile(path, [&](files::WholeFileWriter& file) { encodePng(image, file); });
}

void writePngs(const PageModel& model, const QString& pathPattern, int dpi)
{
    if (!pathPattern.contains(QLatin1String("%1")))
        throw std::invalid_argument("PNG path pattern needs %1 for the page number: " + pathPattern.toStdString());
    // Page index 0 goes to the name with 1 in it; paths and pages share the index i, so their
    // order must match.
    QStringList paths;
    for (int i = 0; i < model.pageCount(); ++i)
        paths.append(pathPattern.arg(i + 1));
    // The pages replace an earlier set only once every one of them is written.
    files::writeWholeFiles(paths, [&](qsizetype i, files::WholeFileWriter& file) {
        encodePng(renderPageImage(model, int(i), dpi), file);
    });
}

void print(const PageModel& model, QPrinter& printer, int fromPage, int toPage)
{
    // An empty report leaves the printer untouched, with no blank page.
    if (model.pageCount() == 0)
        return;
    // With 5 pages, 0-0 becomes 1-5 and 4-9 becomes 4-5, while 7-9 becomes 7-5 and throws.
    fromPage = std::max(fromPage, 1);
    toPage = toPage <= 0 ? model.pageCount() : std::min(toPage, model.pageCount());
    if (fromPage > toPage)
        throw std::invalid_argument("page range " + std::to_string(fromPage) + "-" + std::to_string(toPage)
                                    + " is outside the report's " + std::to_string(model.pageCount()) + " pages");
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        // Printing to a file writes the same PDF as the report's own PDF output.
        PdfDocument document(printer.outputFileName(), model.setup);
        for (int number = fromPage; number <= toPage; ++number)
            document.addPage(model.page(number - 1));
        document.finish();
        return;
    }
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutOf(model.setup));
    QPainter painter;
    if (!painter.begin(&printer))
        throw std::runtime_error("cannot start printing on " + printer.printerName().toStdString());
    paintPages(model, painter, printer, fromPage, toPage);
    painter.end();
}

void paintPages(const PageModel& model, QPainter& painter, QPagedPaintDevice& device, int fromPage, int toPage)
{
    // The horizontal resolution sets the scale for both directions: 600 dpi gives about 23.6
    // pixels per millimetre.
    const double pxPerMm = device.logicalDpiX() / 25.4;
    for (int number = fromPage; number <= toPage; ++number) {
        // The painter's begin() already opened the first page, so pages 3-5 need only two new
        // ones.
        if (number > fromPage)
            device.newPage();
        drawPage(painter, model.page(number - 1), pxPerMm, 1.0);
    }
}

} // namespace platform::report
