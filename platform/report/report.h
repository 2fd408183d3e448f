#pragma once

#include "platform/report/band.h"
#include "platform/report/page_model.h"
#include "platform/report/page_setup.h"
#include "platform/report/pipeline.h"
#include "platform/report/value_format.h"

#include <QDateTime>
#include <functional>
#include <memory>
#include <vector>

namespace platform::report {

// A banded report: title, page header, groups, detail, summary and page footer over a pipeline.
// With no rows, the page header, title, summary and page footer still print (one page).
class Report {
public:
    Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    PageSetup page = PageSetup::a4Portrait();
    std::function<void(Report&)> beforePrint; // once per render, before the first pass
    std::function<void(Report&)> afterPrint;  // once per render, after the last pass

    Band& title() { return title_; }
    Band& pageHeader() { return pageHeader_; }
    Band& detail() { return detail_; }
    Band& summary() { return summary_; }
    Band& pageFooter() { return pageFooter_; }

    // Groups nest in the order they are added: the first is the outermost.
    Group& addGroup(const QString& breakField);
    Group& addGroup(std::function<QVariant(const Row&)> breakKey);
    const std::vector<std::unique_ptr<Group>>& groups() const { return groups_; }

    // The pipeline is not owned; it must outlive the rendering.
    void setPipeline(Pipeline* pipeline) { pipeline_ = pipeline; }
    Pipeline* pipeline() const { return pipeline_; }

    // Two passes: the first counts the pages for "page n of m". Turned on by itself when a
    // page-count variable is used; set it to make the count known in events too. A report rendered
    // into a page model whose page totals all sit in the page header and footer walks its rows
    // once: the totals are printed into the kept pages when the last page is laid out.
    void setTwoPass(bool twoPass) { twoPass_ = twoPass; }
    bool twoPass() const { return twoPass_; }
    bool needsTwoPasses() const;

    void setValueFormatter(ValueFormatter formatter);
    const ValueFormatter& valueFormatter() const { return formatter_; }

    // A fixed print date-time (tests, reprints); by default the clock at the start of each render.
    void setPrintDateTime(const QDateTime& stamp) { printDateTime_ = stamp; }

    // Renders the whole report into a page model kept for painting and inspection.
    PageModel render();
    // Renders page by page into `sink`; nothing of the report is kept. Returns the page count.
    int renderTo(PageSink& sink);

    // Every band: title, page header, detail, summary, page footer, then each group's header and footer.
    std::vector<Band*> bands();
    std::vector<const Band*> bands() const;
    std::vector<CalcField*> calcFields();

private:
    int renderPasses(PageSink& sink, std::vector<RenderedPage>* keptPages);
    bool pageTotalsFillInAfterLayout() const;

    template <class Self>
    static auto bandsOf(Self& self);

    Band title_;
    Band pageHeader_;
    Band detail_;
    Band summary_;
    Band pageFooter_;
    std::vector<std::unique_ptr<Group>> groups_;
    Pipeline* pipeline_ = nullptr;
    bool twoPass_ = false;
    ValueFormatter formatter_;
    QDateTime printDateTime_;
};

} // namespace platform::report
