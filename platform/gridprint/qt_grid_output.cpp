/*
 * Draws the pages of a job with QPainter onto paged Qt devices: a PDF file, a printer or the
 * preview window. The page size follows from the job's columns, pitch, lines and line spacing, and
 * paintPage turns each write's cell into device coordinates. paintJob draws a range on a device
 * whose layout is already set, while writePdfFile sets the layouts itself and writes through a
 * whole-file writer. PrinterOutput chooses between preview, PDF file and device when a job
 * arrives.
 */
#include "platform/gridprint/qt_grid_output.h"

#include "platform/files/whole_file.h"
#include "platform/gridprint/grid_face.h"

#include <algorithm>
#include <optional>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <stdexcept>

namespace platform::gridprint {

namespace {

constexpr double PointsPerInch = 72.0;

} // namespace

// With the default geometry, 170 columns at 20 per inch give 612 points and 72 lines at 6 per inch
// give 864. ExactMatch keeps Qt from replacing this with a standard paper size of nearly the same
// measures.
QPageSize pageSizeOf(const GridGeometry& geometry)
{
    const double width = geometry.columns * PointsPerInch / geometry.defaultPitch;
    const double height = geometry.lines * PointsPerInch / geometry.linesPerInch;
    return QPageSize(QSizeF(width, height), QPageSize::Point, QStringLiteral("Formulário contínuo"), QPageSize::ExactMatch);
}

namespace {

void paintPage(QPainter& painter, const GridJob& job, int pageIndex, double dpiX, double dpiY)
{
    const GridGeometry& g = job.geometry;
    const double lineHeight = dpiY / g.linesPerInch;
    const double cellWidth = dpiX / g.defaultPitch;
    std::optional<GridFace> face;
    for (const GridWrite& write : job.pages[pageIndex].writes) {
        // The face is rebuilt only when the font set changes from one write to the next, so a run
        // of writes in one font shares it.
        if (!face || face->fontSet() != write.font)
            face.emplace(write.font, g, dpiX, dpiY);
        // What lies past the last column is cut, as on the form.
        const double room = (g.columns - write.column + 1) * cellWidth;
        // The small addend keeps an exact fit from losing its last character to rounding: 11 cells
        // at one cell a character must give 11, not 10. A write that starts past the last column
        // has no room, and max turns a negative count into 0.
        const int fits = std::max(0, int(room / face->advance() + 1e-6));
        const QPointF origin((write.column - 1) * cellWidth, write.line * lineHeight - lineHeight * 0.22);
        face->draw(painter, origin, write.text.left(fits));
    }
}

QPageLayout layoutOf(const GridGeometry& geometry)
{
    return QPageLayout(pageSizeOf(geometry), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

} // namespace

void paintJob(const GridJob& job, QPagedPaintDevice& device, int fromPage, int toPage)
{
    const int count = int(job.pages.size());
    const int first = fromPage > 0 ? fromPage : 1;
    const int last = toPage > 0 ? std::min(toPage, count) : count;
    QPainter painter;
    if (!painter.begin(&device))
        throw std::runtime_error("FECHAR: não foi possível iniciar a impressão");
    for (int p = first; p <= last; ++p) {
        // The painter already starts on a fresh page, so newPage comes only between pages; calling
        // it for the first would put out a blank sheet.
        if (p > first)
            device.newPage();
        paintPage(painter, job, p - 1, device.logicalDpiX(), device.logicalDpiY());
    }
    painter.end();
}

namespace {

// Pages fromPage..toPage (1-based, inclusive; 0 for either end) of each job, into one PDF file
// written whole or not at all, drawn at `resolution` dots per inch.
void writePdfFile(const std::vector<GridJob>& jobs, const QString& path, int resolution, int fromPage = 0, int toPage = 0)
{
    files::WholeFileWriter file(path);
    QPdfWriter writer(&file);
    writer.setResolution(resolution);
    writer.setCreator(QStringLiteral("Quadrel"));
    // The first page takes its size when the painter begins, so its layout has to be set before
    // that.
    if (!jobs.empty())
        writer.setPageLayout(layoutOf(jobs.front().geometry));
    QPainter painter;
    if (!painter.begin(&writer))
        throw std::runtime_error("não foi possível gravar " + path.toStdString());
    bool firstPage = true;
    for (const GridJob& job : jobs)
        for (std::size_t p = 0; p < job.pages.size(); ++p) {
            // Page numbers count from 1 within each job, not across the whole file.
            if ((fromPage > 0 && int(p) + 1 < fromPage) || (toPage > 0 && int(p) + 1 > toPage))
                continue;
            if (!firstPage) {
                // The layout applies from the next page on, so it is set before newPage; jobs of
                // different sizes can then share a file.
                writer.setPageLayout(layoutOf(job.geometry));
                writer.newPage();
            }
            firstPage = false;
            paintPage(painter, job, int(p), writer.logicalDpiX(), writer.logicalDpiY());
        }
    // When the file itself has failed, this general message is held back and control goes on to
    // commit.
    if (!painter.end() && !file.failed())
        throw std::runtime_error("não foi possível gravar " + path.toStdString());
    file.commit();
}

} // namespace

void writePdf(const std::vector<GridJob>& jobs, const QString& path)
{
    writePdfFile(jobs, path, 600);
}

void PdfOutput::deliver(const GridJob& job)
{
    writePdf({job}, path_);
}

void PrinterOutput::deliver(const GridJob& job)
{
    // Set before the branches below, so preview, file and paper share the job's page size.
    printer_.setPageLayout(layoutOf(job.geometry));
    if (job.preview) {
        QPrintPreviewDialog preview(&printer_, parent_);
        // The job is captured by reference, which holds because exec returns only after the window
        // closes. Each repaint request draws the whole job again, without a page range.
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, [&job](QPrinter* printer) {
            if (!job.pages.empty())
                paintJob(job, *printer);
        });
        preview.exec();
        return;
    }
    if (!job.hasOutput())
        return;
    // Unless a page range was chosen, both ends stay 0, which means the whole job.
    const bool ranged = printer_.printRange() == QPrinter::PageRange;
    const int fromPage = ranged ? printer_.fromPage() : 0;
    const int toPage = ranged ? printer_.toPage() : 0;
    if (printer_.outputFormat() == QPrinter::PdfFormat && !printer_.outputFileName().isEmpty()) {
        // Printing to a file writes the file whole or not at all, as PdfOutput does.
        writePdfFile({job}, printer_.outputFileName(), printer_.resolution(), fromPage, toPage);
        return;
    }
    paintJob(job, printer_, fromPage, toPage);
}

} // namespace platform::gridprint
