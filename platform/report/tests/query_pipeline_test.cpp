#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/report/query_pipeline.h"
#include "platform/report/report.h"

#include <QTemporaryDir>
#include <sqlite3.h>
#include <gtest/gtest.h>

using namespace platform::report;
using platform::db::Database;
using platform::db::Query;

namespace {

// A database file in a folder of its own, made by `statements`, open under the connection name
// `name` while this lives.
struct TestDatabase {
    QTemporaryDir folder;
    Database database;

    TestDatabase(const QString& name, const char* statements) : database(name)
    {
        EXPECT_TRUE(folder.isValid());
        const QByteArray path = folder.filePath(QStringLiteral("report.db")).toUtf8();
        sqlite3* raw = nullptr;
        EXPECT_EQ(sqlite3_open(path.constData(), &raw), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(raw, statements, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(raw);
        database.setParams({QStringLiteral("SERVER NAME=") + QString::fromUtf8(path)});
        database.open();
    }
};

} // namespace

TEST(QueryPipeline, FeedsAReportWithDatesAsDates)
{
    const TestDatabase database(QStringLiteral("Data_Base"),
                                "create table itens(codigo integer, nome text, data text, valor real);"
                                "insert into itens values (1, 'Alcatra', '2024-01-02', 10.5),"
                                " (2, '2024-99', '2024-02-03 08:15:00', 2);");

    Query query;
    query.setDatabaseName("Data_Base");
    query.setSql("select codigo, nome, data, valor from itens order by codigo");
    query.open();
    QueryPipeline pipeline(query);

    Report report;
    report.detail().heightMm = 5;
    report.detail().add<DataField>("CODIGO", QRectF(0, 0, 10, 5));
    report.detail().add<DataField>("NOME", QRectF(10, 0, 40, 5));
    report.detail().add<DataField>("DATA", QRectF(50, 0, 30, 5), "dd/mm/yyyy");
    report.detail().add<DataField>("VALOR", QRectF(80, 0, 30, 5), "#,0.00");
    // A footer reads its group's last row after the query has moved on: its date is still a date.
    auto& group = report.addGroup("CODIGO");
    group.footer.heightMm = 5;
    group.footer.add<DataField>("DATA", QRectF(50, 0, 30, 5), "dd/mm/yyyy");
    report.setPipeline(&pipeline);
    const PageModel model = report.render();
    EXPECT_EQ(model.pageTexts(0), (QStringList{"1", "Alcatra", "02/01/2024", "10,50", "02/01/2024", "2", "2024-99",
                                               "03/02/2024", "2,00", "03/02/2024"}));
}

// A date-time column keeps its time of day: the report prints it, and the pipeline hands it over
// as a date-time; a date at midnight stays a date.
TEST(QueryPipeline, ADateTimeKeepsItsTimeOfDay)
{
    const TestDatabase database(QStringLiteral("Data_Base_Horas"),
                                "create table pesagens(codigo integer, momento text);"
                                "insert into pesagens values (1, '2026-12-15 08:30:00'), (2, '2026-12-15 23:59:59'),"
                                " (3, '2026-12-16 00:00:00');");

    Query query;
    query.setDatabaseName("Data_Base_Horas");
    query.setSql("select codigo, momento from pesagens order by codigo");
    query.open();
    QueryPipeline pipeline(query);
    pipeline.first();
    EXPECT_EQ(pipeline.value(QStringLiteral("MOMENTO")).typeId(), QMetaType::QDateTime);
    EXPECT_EQ(pipeline.value(QStringLiteral("MOMENTO")).toDateTime().time(), QTime(8, 30));
    pipeline.next();
    pipeline.next();
    EXPECT_EQ(pipeline.value(QStringLiteral("MOMENTO")).typeId(), QMetaType::QDate);

    Report report;
    report.detail().heightMm = 5;
    report.detail().add<DataField>("CODIGO", QRectF(0, 0, 10, 5));
    report.detail().add<DataField>("MOMENTO", QRectF(10, 0, 40, 5), "dd/mm/yyyy hh:nn:ss");
    report.setPipeline(&pipeline);
    const PageModel model = report.render();
    EXPECT_EQ(model.pageTexts(0), (QStringList{"1", "15/12/2026 08:30:00", "2", "15/12/2026 23:59:59", "3",
                                               "16/12/2026 00:00:00"}));
}
