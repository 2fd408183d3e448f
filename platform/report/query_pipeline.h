#pragma once

#include "platform/report/pipeline.h"

namespace platform::db {
class Query;
}

namespace platform::report {

// A report pipeline over an open query. Dates travel through the database layer as text
// ("YYYY-MM-DD[ HH:MM:SS]"); they come out as date-times so the layout's date masks apply.
class QueryPipeline : public Pipeline {
public:
    explicit QueryPipeline(db::Query& query) : query_(query) {}

    void first() override;
    void next() override;
    bool eof() const override;
    QStringList fieldNames() const override;
    QVariant value(const QString& field) const override;
    QVariant value(int column) const override;
    QVariant heldValue(int column) const override;
    void heldValues(std::vector<QVariant>& out) const override;
    QVariant fromHeld(const QVariant& held) const override;
    void convertHeld(QVariant& held) const override;

private:
    db::Query& query_;
};

} // namespace platform::report
