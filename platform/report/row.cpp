/*
 * Turns a field name into a column index and serves that column's value from a copied row. Reading
 * a row copies the held values in bulk and clears the conversion flags; each value is then
 * converted through the pipeline when first asked for. Rows can share one index, and with it the
 * remembered lookups.
 */
#include "platform/report/row.h"

#include <stdexcept>

namespace platform::report {

FieldIndex::FieldIndex(QStringList names) : names_(std::move(names))
{
    for (int i = 0; i < names_.size(); ++i) {
        exact_.insert(names_[i], i);
        upper_.insert(names_[i].toUpper(), i);
    }
}

int FieldIndex::indexOf(const QString& field) const
{
    const auto size = static_cast<std::size_t>(field.size());
    // "NOME" gives 4 * 31 + 78 * 7 + 69 = 739, so slot 3; names that collide simply replace each
    // other.
    const std::size_t slot = size == 0 ? 0 : (size * 31 + field.front().unicode() * 7 + field.back().unicode()) % recent_.size();
    Recent& recent = recent_[slot];
    // The name kept is a copy of the component's own: most often the very same text.
    const bool sameText = recent.name.constData() == field.constData() && recent.name.size() == field.size();
    // A remembered miss holds -1 and is looked up again.
    if (recent.index >= 0 && (sameText || recent.name == field))
        return recent.index;
    const int index = lookUp(field);
    recent = Recent{field, index};
    return index;
}

int FieldIndex::lookUp(const QString& field) const
{
    if (const auto it = exact_.constFind(field); it != exact_.constEnd())
        return it.value();
    // Of names differing only in case, the last one inserted answers here.
    return upper_.value(field.toUpper(), -1);
}

Row::Row(std::shared_ptr<const FieldIndex> fields) : fields_(std::move(fields)) {}

void Row::readFrom(const Pipeline& pipeline)
{
    const int count = fields_ ? static_cast<int>(fields_->names().size()) : 0;
    pipeline_ = &pipeline;
    values_.resize(count);
    converted_.assign(count, 0);
    pipeline.heldValues(values_);
}

const QVariant& Row::value(const QString& field) const
{
    static const QVariant none;
    if (!fields_) {
        if (values_.empty())
            return none;
    }
    const int index = fields_ ? fields_->indexOf(field) : -1;
    // Checked before emptiness, so an unknown name throws even when no row was read.
    if (index < 0)
        throw std::out_of_range("report field " + field.toStdString() + " is not in the pipeline");
    if (values_.empty())
        return none;
    if (!converted_[index]) {
        pipeline_->convertHeld(values_[index]);
        converted_[index] = 1;
    }
    return values_[index];
}

} // namespace platform::report
