#pragma once

#include "platform/report/page_model.h"

#include <QString>
#include <memory>

namespace platform::report {

// A PDF file drawn from rendered pages. Text stays text, in subsets of the fonts the layout
// measured with, embedded in the file; each page goes to the file as soon as it is drawn, so
// memory does not grow with the number of pages.
class PdfDocument {
public:
    PdfDocument(const QString& path, const PageSetup& setup);
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    void addPage(const RenderedPage& page);
    // Completes the file; throws when it could not be written. A document with no page gets one blank page.
    void finish();
    int pageCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

} // namespace platform::report
