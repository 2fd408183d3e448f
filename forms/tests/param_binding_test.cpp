#include "forms/param_binding.h"
#include "forms_test_support.h"
#include "platform/db/query.h"
#include "platform/format/tests/qstring_printer.h"
#include "tests/scoped_time_zone.h"

#include <QDate>
#include <string>

namespace {

// A date binds its midnight as the day it is, in whatever zone the library runs: also a day whose
// midnight the zone skips (Brazil's summer time until 2019, Cuba's) or a day the zone skips whole
// (Samoa at the end of 2011) keeps its midnight, not the first hour the zone gives it.
TEST(BindValues, ADateBindsItsMidnightInAZoneThatSkipsIt)
{
    quadrel::testing::HostDatabase db;
    const struct {
        const char* zone;
        QDate day;
        const char* bound; // the text the database receives
    } cases[] = {
        {"America/Sao_Paulo", QDate(2018, 11, 4), "2018-11-04 00:00:00"},
        {"America/Sao_Paulo", QDate(2017, 10, 15), "2017-10-15 00:00:00"},
        {"America/Havana", QDate(2026, 3, 8), "2026-03-08 00:00:00"},
        {"Pacific/Apia", QDate(2011, 12, 30), "2011-12-30 00:00:00"},
        {"America/Sao_Paulo", QDate(2018, 11, 5), "2018-11-05 00:00:00"},
        {"UTC", QDate(2026, 11, 5), "2026-11-05 00:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.bound);
        const quadrel::testing::ScopedTimeZone zone(c.zone);
        platform::db::Query query;
        query.setDatabaseName(QStringLiteral("Data_Base"));
        query.setSql(QStringLiteral("select :dia as DIA"));
        quadrel::bindValues(query, {{QStringLiteral("dia"), QVariant(c.day)}});
        query.open();
        EXPECT_EQ(query.fieldValue(0).toString(), QString::fromLatin1(c.bound));
    }
}

} // namespace
