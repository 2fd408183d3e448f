/*
 * Copies a query's result into memory, one vector of cells per row, with the field names beside
 * it. load() fills both by moving the query's cursor, and later lookups and edits touch only the
 * copy. Rows and columns count from 0, and fieldIndex() gives the column that value() and
 * setValue() take.
 */
#include "platform/db/cached_dataset.h"

#include "platform/db/query.h"

#include <stdexcept>

namespace platform::db {

void CachedDataset::load(Query& query)
{
    // Cleared before the check, so that loading from a closed query drops the previous rows.
    clear();
    if (!query.active())
        return;
    fieldNames_ = query.fieldNames();
    const int columns = query.fieldCount();
    for (query.first(); !query.eof(); query.next()) {
        std::vector<QVariant> row;
        row.reserve(columns);
        for (int column = 0; column < columns; ++column)
            row.push_back(query.field(column).value());
        rows_.push_back(std::move(row));
    }
    query.first();
}

void CachedDataset::clear()
{
    fieldNames_.clear();
    rows_.clear();
}

QString CachedDataset::fieldName(int column) const
{
    return column >= 0 && column < fieldNames_.size() ? fieldNames_.at(column) : QString();
}

int CachedDataset::fieldIndex(const QString& name) const
{
    // Of two fields with the same name, the leftmost is found.
    for (int column = 0; column < fieldNames_.size(); ++column)
        if (fieldNames_.at(column).compare(name, Qt::CaseInsensitive) == 0)
            return column;
    return -1;
}

QVariant CachedDataset::value(int row, int column) const
{
    if (row < 0 || row >= recordCount() || column < 0 || column >= fieldCount())
        return {};
    return rows_[row][column];
}

void CachedDataset::setValue(int row, int column, const QVariant& value)
{
    if (row < 0 || row >= recordCount() || column < 0 || column >= fieldCount())
        throw std::out_of_range(QStringLiteral("No cached cell at row %1, column %2 (%3 rows, %4 fields)")
                                    .arg(row).arg(column).arg(recordCount()).arg(fieldCount()).toStdString());
    rows_[row][column] = value;
}

} // namespace platform::db
