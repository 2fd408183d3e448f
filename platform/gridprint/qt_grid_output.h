#pragma once

#include "platform/gridprint/grid_output.h"

#include <QPageSize>
#include <QString>
#include <vector>
#include <functional>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace platform::gridprint {

// Draws pages fromPage..toPage (1-based, inclusive; 0 for either end) of a job on a paged
// device whose page was set up by pageSizeOf, in a monospaced font at each font's pitch and
// the job's lines per inch.
void paintJob(const GridJob& job, QPagedPaintDevice& device, int fromPage = 0, int toPage = 0);
// The job's page: its columns at the default pitch by its lines at its lines per inch.
QPageSize pageSizeOf(const GridGeometry& geometry);

// Every page of the jobs, one after the other, in one PDF file; each page has its job's size.
void writePdf(const std::vector<GridJob>& jobs, const QString& path);

// Writes each closed job into a PDF file (the same file, replaced by each job).
class PdfOutput final : public GridOutput {
public:
    explicit PdfOutput(QString path) : path_(std::move(path)) {}
    void deliver(const GridJob& job) override;
    const QString& path() const { return path_; }

private:
    QString path_;
};

// Prints a closed job on a printer the caller set up (its page range is honoured), or
// shows it in the print preview window when the job was closed in preview mode.
class PrinterOutput final : public GridOutput {
public:
    PrinterOutput(QPrinter& printer, QWidget* parent) : printer_(printer), parent_(parent) {}
    void deliver(const GridJob& job) override;

private:
    QPrinter& printer_;
    QWidget* parent_;
};

} // namespace platform::gridprint
