#include "platform/report/query_pipeline.h"

#include "platform/db/date_text.h"
#include "platform/db/query.h"

#include <algorithm>

namespace platform::report {
namespace {

QVariant asReportValue(const QVariant& value)
{
    if (value.typeId() != QMetaType::QString)
        return value;
    const QString text = value.toString();
    if (text.size() < 10 || text.size() > 23 || text[4] != u'-')
        return value;
    const auto parsed = db::parseDateText(text);
    if (!parsed)
        return value;
    // A date without a time of day needs no time zone; only a time of day makes it a local date-time.
    return parsed->isMidnight() ? QVariant(parsed->date()) : QVariant(parsed->toQDateTime());
}

} // namespace

void QueryPipeline::first() { query_.first(); }
void QueryPipeline::next() { query_.next(); }
bool QueryPipeline::eof() const { return query_.eof(); }
QStringList QueryPipeline::fieldNames() const { return query_.fieldNames(); }
QVariant QueryPipeline::value(const QString& field) const { return asReportValue(query_.fieldByName(field).value()); }
QVariant QueryPipeline::value(int column) const { return asReportValue(query_.fieldValue(column)); }
QVariant QueryPipeline::heldValue(int column) const { return query_.fieldValue(column); }
void QueryPipeline::heldValues(std::vector<QVariant>& out) const
{
    const std::vector<QVariant>& values = query_.fieldValues();
    if (values.size() < out.size())
        return Pipeline::heldValues(out); // fails on the first field the query does not have
    std::copy_n(values.begin(), out.size(), out.begin());
}
QVariant QueryPipeline::fromHeld(const QVariant& held) const { return asReportValue(held); }

void QueryPipeline::convertHeld(QVariant& held) const
{
    if (held.typeId() == QMetaType::QString) // only a text may be a date
        held = asReportValue(held);
}

} // namespace platform::report
