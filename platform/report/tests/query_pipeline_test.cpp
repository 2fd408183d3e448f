#include "platform/db/database.h"
#include "platform/db/driver.h"
#include "platform/db/query.h"
#include "platform/report/output.h"
#include "platform/report/query_pipeline.h"
#include "platform/report/report.h"

#include <QTemporaryDir>
#include <cstring>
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

namespace {

// Counts the runs of the statements on `db` that read `table`: SQLite reports each run as it starts.
class StatementRuns {
public:
    StatementRuns(Database& database, const char* table)
        : db_(static_cast<sqlite3*>(database.connection().native())), table_(table)
    {
        sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, &StatementRuns::started, this);
    }
    ~StatementRuns() { sqlite3_trace_v2(db_, 0, nullptr, nullptr); }
    StatementRuns(const StatementRuns&) = delete;
    StatementRuns& operator=(const StatementRuns&) = delete;
    int count() const { return count_; }

private:
    static int started(unsigned, void* self, void* statement, void*)
    {
        auto* runs = static_cast<StatementRuns*>(self);
        const char* text = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
        if (text && std::strstr(text, runs->table_))
            ++runs->count_;
        return 0;
    }

    sqlite3* db_;
    const char* table_;
    int count_ = 0;
};

} // namespace

// A report opens its query and walks its rows once per pass: right after opening, moving to the first
// row does not run the statement again; only a second pass over rows already read does.
TEST(QueryPipeline, AReportRunsItsStatementOncePerPass)
{
    TestDatabase database(QStringLiteral("Data_Base_Execucoes"),
                          "create table itens(codigo integer, nome text);"
                          "insert into itens values (1, 'Alcatra'), (2, 'Picanha'), (3, 'Fraldinha');");
    QTemporaryDir folder;
    enum class Output { Preview, PreviewTwice, Pdf };
    struct Case {
        const char* what;
        bool pageOfPages;  // "page n of m" in the page footer
        bool bandEvent;    // a detail event, which sees every row in each pass
        Output output;
        int runs;
    };
    const Case cases[] = {
        {"a preview", false, false, Output::Preview, 1},
        {"a preview with page n of m, filled in after the layout", true, false, Output::Preview, 1},
        {"a preview with page n of m and a band event: two passes", true, true, Output::Preview, 2},
        {"a PDF with page n of m: a pass to count the pages, one to draw them", true, false, Output::Pdf, 2},
        {"a PDF without page totals", false, false, Output::Pdf, 1},
        {"a second preview of the same open query", false, false, Output::PreviewTwice, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Query query;
        query.setDatabaseName("Data_Base_Execucoes");
        query.setSql("select codigo, nome from itens order by codigo");
        QueryPipeline pipeline(query);
        Report report;
        report.detail().heightMm = 5;
        report.detail().add<DataField>("NOME", QRectF(0, 0, 40, 5));
        if (c.pageOfPages) {
            report.pageFooter().heightMm = 5;
            report.pageFooter().add<SystemVariable>(SystemVariableKind::PageNOfM, QRectF(0, 0, 40, 5));
        }
        int detailsPrinted = 0;
        if (c.bandEvent)
            report.detail().beforePrint = [&](BandEvent&) { ++detailsPrinted; };
        report.setPipeline(&pipeline);

        const StatementRuns runs(database.database, "itens");
        query.open();
        PageModel model;
        switch (c.output) {
        case Output::Preview: model = report.render(); break;
        case Output::PreviewTwice:
            report.render();
            model = report.render();
            break;
        case Output::Pdf: writePdf(report, folder.filePath(QStringLiteral("execucoes.pdf"))); break;
        }
        EXPECT_EQ(runs.count(), c.runs);
        if (c.output != Output::Pdf) {
            EXPECT_EQ(model.pageTexts(0).mid(0, 3), (QStringList{"Alcatra", "Picanha", "Fraldinha"}));
        }
        if (c.bandEvent) {
            EXPECT_EQ(detailsPrinted, 6);
        }
    }
}
