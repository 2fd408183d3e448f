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

TEST(QueryPipeline, FeedsAReportWithDatesAsDates)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QByteArray path = folder.filePath("report.db").toUtf8();
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path.constData(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw,
                           "create table itens(codigo integer, nome text, data text, valor real);"
                           "insert into itens values (1, 'Alcatra', '2024-01-02', 10.5),"
                           " (2, '2024-99', '2024-02-03 08:15:00', 2);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    Database database(QStringLiteral("Data_Base"));
    database.setParams({QStringLiteral("SERVER NAME=") + QString::fromUtf8(path)});
    database.open();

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
