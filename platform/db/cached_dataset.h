#pragma once

#include <QStringList>
#include <QVariant>
#include <vector>

namespace platform::db {

class Query;

// The rows of a query read once into memory. Rows can be counted and revisited
// without running the statement again, and edited in place: an edit stays in the
// cached rows and never reaches the database.
class CachedDataset {
public:
    // Reads every row of `query` from the first on and leaves the query on its first
    // row; a closed query gives no fields and no rows.
    void load(Query& query);
    void clear();

    int recordCount() const { return int(rows_.size()); }
    int fieldCount() const { return int(fieldNames_.size()); }
    const QStringList& fieldNames() const { return fieldNames_; }
    QString fieldName(int column) const;
    // The column of the field named `name` (case-insensitive), or -1.
    int fieldIndex(const QString& name) const;

    // An invalid QVariant outside the rows and columns; NULL reads as a null QVariant.
    QVariant value(int row, int column) const;
    // Throws std::out_of_range outside the rows and columns.
    void setValue(int row, int column, const QVariant& value);

private:
    QStringList fieldNames_;
    std::vector<std::vector<QVariant>> rows_;
};

} // namespace platform::db
