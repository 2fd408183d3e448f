#include "platform/report/query_pipeline.h"

#include "platform/db/date_text.h"
#include "platform/db/query.h"

#include <algorithm>

namespace platform::report {
namespace {

// The text a value holds, looked at where the value keeps it; null for a value that is no text.
const QString* heldText(const QVariant& value)
{
    return value.typeId() == QMetaType::QString ? static_cast<const QString*>(value.constData()) : nullptr;
}

// Only a text of a date's length with a '-' after the year may be a date.
bool mayBeDate(const QString* text)
{
    return text && text->size() >= 10 && text->size() <= 23 && (*text)[4] == u'-';
}

QVariant asReportValue(const QVariant& value)
{
    const QString* text = heldText(value);
    if (!mayBeDate(text))
        return value;
    const auto parsed = db::parseDateText(*text);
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
    if (mayBeDate(heldText(held)))
        held = asReportValue(held);
}

} // namespace platform::report
