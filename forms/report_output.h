#pragma once

#include <QString>

class QWidget;

namespace platform::report {
class Image;
class Pipeline;
class Report;
}

// Where a report form sends its layout.
namespace quadrel {

// Previews the report in a TF_Preview owned by `owner`, kept in F_Preview while it runs
// and released afterwards.
void visualizaRelatorio(platform::report::Report& report, QWidget* owner);

// Prints the report: into the PDF file `arquivoPdf` when one is given, otherwise on the
// printer and pages the user picks (nothing when the user cancels).
void imprimeRelatorio(platform::report::Report& report, const QString& arquivoPdf, QWidget* parent);

// Copies the current company's logo into the layout's logo, once per form: a visible
// logo whose tag is 0 is loaded and tagged 1. A logo that cannot be read is left empty.
void carregaLogoEmpresa(platform::report::Image& logo);

// Feeds the report from `pipeline` while this object lives.
class PipelineBinding {
public:
    PipelineBinding(platform::report::Report& report, platform::report::Pipeline& pipeline);
    ~PipelineBinding();
    PipelineBinding(const PipelineBinding&) = delete;
    PipelineBinding& operator=(const PipelineBinding&) = delete;

private:
    platform::report::Report& report_;
};

} // namespace quadrel
