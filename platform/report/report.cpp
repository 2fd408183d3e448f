/*
 * Chooses how often a report's rows are walked and starts the runs that lay them out. Both
 * render() and renderTo() go through renderPasses(), which makes one pass, one pass with the
 * totals printed in afterwards, or a counting pass followed by a drawing pass. The choice comes
 * from scanning the components of the bands. Each pass is a new ReportRun that rewinds the same
 * pipeline.
 */
#include "platform/report/report.h"

#include "platform/report/report_run.h"

#include <memory>

namespace platform::report {
namespace {
class PageCounter : public PageSink {
public:
    void addPage(RenderedPage&&) override { ++pages; }
    int pages = 0;
};
} // namespace

// A std::function copies its target, so the formatter sits behind a shared_ptr and copies work on
// one object.
Report::Report()
    : formatter_([masks = std::make_shared<MaskKeepingFormatter>()](const QVariant& value, const QString& mask) {
          return (*masks)(value, mask);
      })
{
}

Group& Report::addGroup(const QString& breakField)
{
    // Groups are held by pointer, so the returned reference stays valid when the vector grows.
    groups_.push_back(std::make_unique<Group>(breakField));
    return *groups_.back();
}

Group& Report::addGroup(std::function<QVariant(const Row&)> breakKey)
{
    groups_.push_back(std::make_unique<Group>(std::move(breakKey)));
    return *groups_.back();
}

void Report::setValueFormatter(ValueFormatter formatter)
{
    // An empty std::function would only throw once a value is formatted; refusing it here keeps
    // the previous formatter.
    if (!formatter)
        throw std::invalid_argument("report value formatter must not be empty");
    formatter_ = std::move(formatter);
}

template <class Self>
auto Report::bandsOf(Self& self)
{
    using BandPointer = decltype(&self.title_);
    std::vector<BandPointer> all{&self.title_, &self.pageHeader_, &self.detail_, &self.summary_, &self.pageFooter_};
    for (const auto& group : self.groups_) {
        all.push_back(&group->header);
        all.push_back(&group->footer);
    }
    return all;
}

std::vector<Band*> Report::bands() { return bandsOf(*this); }
std::vector<const Band*> Report::bands() const { return bandsOf(*this); }

std::vector<CalcField*> Report::calcFields()
{
    std::vector<CalcField*> calcs;
    for (Band* band : bands())
        for (const auto& component : band->components())
            if (auto* calc = dynamic_cast<CalcField*>(component.get()))
                calcs.push_back(calc);
    return calcs;
}

bool Report::needsTwoPasses() const
{
    if (twoPass_)
        return true;
    for (const Band* band : bands())
        for (const auto& component : band->components())
            if (component->needsPageCount())
                return true;
    return false;
}

// Page totals that print the same whatever the row: system variables of the page header and footer
// whose height does not follow their text. Band events see every row in each of two passes; a
// report with them keeps both passes, as its code expects.
bool Report::pageTotalsFillInAfterLayout() const
{
    for (const Band* band : bands()) {
        if (band->beforePrint || band->afterPrint)
            return false;
        for (const auto& component : band->components()) {
            if (!component->needsPageCount())
                continue;
            if (band != &pageHeader_ && band != &pageFooter_)
                return false;
            // A stretching total could change its band's height once the count is known, after the
            // page is already laid out.
            if (!dynamic_cast<const SystemVariable*>(component.get()) || component->stretches())
                return false;
        }
    }
    return true;
}

int Report::renderTo(PageSink& sink) { return renderPasses(sink, nullptr); }

int Report::renderPasses(PageSink& sink, std::vector<RenderedPage>* keptPages)
{
    // Taken once, so both passes print the same time. A date-time set inside beforePrint counts
    // from the next render.
    const QDateTime stamp = printDateTime_.isValid() ? printDateTime_ : QDateTime::currentDateTime();
    if (beforePrint)
        beforePrint(*this);
    int pageCount = 0;
    // Asked after beforePrint, so components that the event adds are taken into account.
    if (!needsTwoPasses()) {
        pageCount = ReportRun(*this, sink, 0, stamp).run();
    } else if (keptPages && pageTotalsFillInAfterLayout()) {
        ReportRun run(*this, sink, 0, stamp);
        run.deferPageTotals();
        pageCount = run.run();
        run.fillInPageTotals(*keptPages, pageCount);
    } else {
        PageCounter counter;
        // This pass knows no count and hands 0 to its components; the next one gets the real
        // number.
        pageCount = ReportRun(*this, counter, 0, stamp, true).run();
        pageCount = ReportRun(*this, sink, pageCount, stamp).run();
    }
    if (afterPrint)
        afterPrint(*this);
    return pageCount;
}

PageModel Report::render()
{
    PageModel model;
    model.setup = page;
    PageModelSink sink(model);
    // Handing over the kept pages is what allows the single deferred pass; renderTo() has none to
    // go back to.
    renderPasses(sink, &model.pages);
    return model;
}

} // namespace platform::report
