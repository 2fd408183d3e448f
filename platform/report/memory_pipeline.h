/*
 * Serves rows from a vector through the Pipeline interface, with one index as the cursor. A loop
 * calls first(), then reads and calls next() until eof().
 */
#pragma once

#include "platform/report/pipeline.h"

#include <QHash>
#include <vector>

namespace platform::report {

// Rows held in memory; for tests and small lists built in code.
class MemoryPipeline : public Pipeline {
public:
    explicit MemoryPipeline(QStringList fields, std::vector<QVariantList> rows = {});

    void addRow(QVariantList row);
    std::size_t rowCount() const { return rows_.size(); }

    void first() override { position_ = 0; }
    void next() override;
    bool eof() const override { return position_ >= rows_.size(); }
    QStringList fieldNames() const override { return fields_; }
    QVariant value(const QString& field) const override;
    QVariant value(int column) const override;

private:
    QStringList fields_;
    QHash<QString, int> columnOf_;
    std::vector<QVariantList> rows_;
    // Equal to the row count at the end; a row added then becomes the current one.
    std::size_t position_ = 0;
};

} // namespace platform::report
