#pragma once

#include "platform/report/page_model.h"

#include <QImage>
#include <QString>

class QPagedPaintDevice;
class QPainter;
class QPrinter;

namespace platform::report {

class Report;

// Writes every page of a rendered report into a PDF file.
void writePdf(const PageModel& model, const QString& path);
// Renders a report straight into a PDF file, page by page, keeping no page model.
int writePdf(Report& report, const QString& path);

// One page as a white image at `dpi`.
QImage renderPageImage(const PageModel& model, int pageIndex, int dpi = 150);
// An image as a PNG file, written whole or not at all.
void writePng(const QImage& image, const QString& path);
// Every page as a PNG file: `pathPattern` holds "%1" for the 1-based page number.
void writePngs(const PageModel& model, const QString& pathPattern, int dpi = 150);

// Prints pages fromPage..toPage (1-based, inclusive) on a printer already set up by the caller.
// A bound of 0 stands for the first or the last page, as a printer with no range chosen reports it.
void print(const PageModel& model, QPrinter& printer, int fromPage, int toPage);
// Draws pages fromPage..toPage (1-based, inclusive, within the report) with a painter already
// begun on a paged device whose pages the caller set up: the first of them on the device's
// current page, each next one on a new page.
void paintPages(const PageModel& model, QPainter& painter, QPagedPaintDevice& device, int fromPage, int toPage);

} // namespace platform::report
