/*
 * Sends a report to the preview, a PDF file or a printer, and prepares its logo and data source.
 * Preview and printer both work on pages rendered beforehand, while the PDF writer takes the
 * report itself.
 */
#include "forms/report_output.h"

#include "forms/preview.h"
#include "forms/release_on_exit.h"
#include "forms/wait_cursor.h"
#include "platform/report/components.h"
#include "platform/report/output.h"
#include "platform/report/report.h"
#include "platform/widgets/print_dialog.h"
#include "runtime/session_routines.h"

#include <QPrinter>

namespace quadrel {

void visualizaRelatorio(platform::report::Report& report, QWidget* owner)
{
    F_Preview = platform::ui::Form::create<TF_Preview>(owner);
    // Set up before rendering, so the preview form is released even when render throws.
    ReleaseOnExit<TF_Preview> release(F_Preview);
    platform::report::PageModel pages;
    {
        const WaitCursor hourglass; // the report reads its rows before the preview shows
        pages = report.render();
    }
    F_Preview->Execute(std::move(pages));
}

void imprimeRelatorio(platform::report::Report& report, const QString& arquivoPdf, QWidget* parent)
{
    if (!arquivoPdf.isEmpty()) {
        platform::report::writePdf(report, arquivoPdf);
        return;
    }
    // Rendering comes before the printer question because the dialog is given the page count.
    const platform::report::PageModel pages = report.render();
    QPrinter printer(QPrinter::HighResolution);
    if (!platform::widgets::askForPrinter(printer, pages.pageCount(), parent))
        return;
    platform::report::print(pages, printer, printer.fromPage(), printer.toPage());
}

void carregaLogoEmpresa(platform::report::Image& logo)
{
    if (!logo.visible || logo.tag != 0)
        return;
    // Tagged before the attempt, so a logo that fails to load is not tried again on later calls.
    logo.tag = 1;
    try {
        if (const auto image = LogoDaEmpresa())
            logo.image = *image;
    } catch (...) {
        // The report prints without a logo.
    }
}

PipelineBinding::PipelineBinding(platform::report::Report& report, platform::report::Pipeline& pipeline)
    : report_(report)
{
    report_.setPipeline(&pipeline);
}

PipelineBinding::~PipelineBinding()
{
    // The report is left with no pipeline, not with an earlier one, and it must outlive this
    // object.
    report_.setPipeline(nullptr);
}

} // namespace quadrel
