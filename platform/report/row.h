#pragma once

#include "platform/report/pipeline.h"

#include <QHash>
#include <array>
#include <memory>
#include <vector>

namespace platform::report {

// Field names of a pipeline, looked up without regard to case as database fields are.
class FieldIndex {
public:
    explicit FieldIndex(QStringList names);
    int indexOf(const QString& field) const;
    const QStringList& names() const { return names_; }

private:
    int lookUp(const QString& field) const;

    QStringList names_;
    QHash<QString, int> exact_;
    QHash<QString, int> upper_;
    // The layout asks for the same few names row after row: the last answer for a name is kept in
    // a slot chosen by its length and its first and last characters, and found without hashing.
    struct Recent {
        QString name;
        int index = -1;
    };
    mutable std::array<Recent, 16> recent_;
};

// A copy of one pipeline row: the engine keeps the current and the previous row only,
// so group footers can show the last row of their group. The pipeline must outlive the row.
class Row {
public:
    Row() = default;
    explicit Row(std::shared_ptr<const FieldIndex> fields);

    void readFrom(const Pipeline& pipeline);
    bool isEmpty() const { return values_.empty(); }

    // A null value on an empty row (no data); throws for a field the pipeline does not have.
    // The value stays the row's until the row reads the next one.
    const QVariant& value(const QString& field) const;
    bool hasField(const QString& field) const { return fields_ && fields_->indexOf(field) >= 0; }

private:
    std::shared_ptr<const FieldIndex> fields_;
    const Pipeline* pipeline_ = nullptr;
    // Values as the pipeline holds them, converted in place the first time they are read.
    mutable std::vector<QVariant> values_;
    mutable std::vector<char> converted_;
};

} // namespace platform::report
