/*
 * Builds the table of rows and serves values from the row under the cursor. Lookup by name turns
 * the name into a column number and goes on through the lookup by number, so both throw past the
 * last row.
 */
#include "platform/report/memory_pipeline.h"

#include <stdexcept>

namespace platform::report {

MemoryPipeline::MemoryPipeline(QStringList fields, std::vector<QVariantList> rows)
    : fields_(std::move(fields))
{
    // Names are keyed in upper case, so lookup ignores case; of two names equal but for case, the
    // later column wins.
    for (int i = 0; i < fields_.size(); ++i)
        columnOf_.insert(fields_[i].toUpper(), i);
    rows_.reserve(rows.size());
    for (auto& row : rows)
        addRow(std::move(row));
}

void MemoryPipeline::addRow(QVariantList row)
{
    if (row.size() != fields_.size())
        throw std::invalid_argument("memory pipeline row has " + std::to_string(row.size()) + " values for "
                                    + std::to_string(fields_.size()) + " fields");
    rows_.push_back(std::move(row));
}

void MemoryPipeline::next()
{
    if (position_ < rows_.size())
        ++position_;
}

QVariant MemoryPipeline::value(const QString& field) const
{
    const auto it = columnOf_.constFind(field.toUpper());
    if (it == columnOf_.constEnd())
        throw std::out_of_range("pipeline has no field " + field.toStdString());
    return value(it.value());
}

QVariant MemoryPipeline::value(int column) const
{
    if (eof())
        throw std::out_of_range("pipeline is past its last row");
    return rows_[position_].at(column);
}

} // namespace platform::report
