#include "bare_cairo_report.h"
#include "platform/bench/paired_timing.h"
#include "platform/bench/peak_memory.h"
#include "platform/bench/shell_statement.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/report/memory_pipeline.h"
#include "platform/report/output.h"
#include "platform/report/page_painter.h"
#include "platform/report/query_pipeline.h"
#include "platform/report/report.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <optional>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

using namespace platform::report;
using platform::bench::median;
using platform::bench::runAsTheShellDoes;
using platform::bench::threadCpuMs;

namespace {

// Rows made on the fly, so the benchmark measures the engine and not a table held in memory.
class GeneratedPipeline : public Pipeline {
public:
    explicit GeneratedPipeline(int rows) : rows_(rows) {}
    void first() override { position_ = 0; }
    void next() override { ++position_; }
    bool eof() const override { return position_ >= rows_; }
    QStringList fieldNames() const override { return {"GRUPO", "CODIGO", "NOME", "DATA", "VALOR"}; }
    QVariant value(const QString& field) const override { return value(fieldNames().indexOf(field)); }
    QVariant value(int column) const override
    {
        switch (column) {
        case 0: return position_ / 500;
        case 1: return position_ + 1;
        case 2: return QStringLiteral("Produto número %1").arg(position_ + 1);
        case 3: return QDate(2024, 1, 1).addDays(position_ % 365);
        case 4: return (position_ % 1000) * 1.25;
        default: return {};
        }
    }

private:
    int rows_;
    int position_ = 0;
};

// The statement the report's rows are read with.
const char* const kRowsStatement = "select grupo, codigo, nome, data, valor from linha order by codigo";

// The same rows in a table of an SQLite database, read through a query: the baseline
// a real report is measured against.
class TablePipeline : public Pipeline {
public:
    explicit TablePipeline(GeneratedPipeline& rows)
    {
        QFile file(databaseFile()); // an empty file is an empty database
        file.open(QIODevice::WriteOnly);
        file.close();
        database_.setParams({"SERVER NAME=" + file.fileName()});
        database_.open();
        query_.setDatabaseName(database_.databaseName());
        query_.setSql("pragma synchronous = off");
        query_.execSql();
        query_.setSql("create table linha (grupo integer, codigo integer, nome text, data text, valor real)");
        query_.execSql();
        query_.setSql("insert into linha values (:g, :c, :n, :d, :v)");
        for (rows.first(); !rows.eof(); rows.next()) {
            query_.paramByName("g").setAsInteger(rows.value(0).toInt());
            query_.paramByName("c").setAsInteger(rows.value(1).toInt());
            query_.paramByName("n").setAsString(rows.value(2).toString());
            query_.paramByName("d").setAsString(rows.value(3).toDate().toString(Qt::ISODate));
            query_.paramByName("v").setAsFloat(rows.value(4).toDouble());
            query_.execSql();
        }
        query_.setSql(kRowsStatement);
        query_.open();
    }
    QString databaseFile() const { return dir_.filePath("bench.db"); }
    // Closes the query and opens it again, as a preview finds it: open, on its first row.
    void reopen()
    {
        query_.close();
        query_.open();
    }
    void first() override { pipeline_.first(); }
    void next() override { pipeline_.next(); }
    bool eof() const override { return pipeline_.eof(); }
    QStringList fieldNames() const override { return pipeline_.fieldNames(); }
    QVariant value(const QString& field) const override { return pipeline_.value(field); }
    QVariant value(int column) const override { return pipeline_.value(column); }
    QVariant heldValue(int column) const override { return pipeline_.heldValue(column); }
    void heldValues(std::vector<QVariant>& out) const override { pipeline_.heldValues(out); }
    QVariant fromHeld(const QVariant& held) const override { return pipeline_.fromHeld(held); }
    void convertHeld(QVariant& held) const override { pipeline_.convertHeld(held); }

private:
    QTemporaryDir dir_;
    platform::db::Database database_{"ReportBench"};
    platform::db::Query query_;
    QueryPipeline pipeline_{query_};
};

// range(1) picks the source: 0 rows made on the fly, 1 the same rows held in a MemoryPipeline,
// 2 the same rows read by a query from an SQLite table.
std::unique_ptr<Pipeline> makePipeline(const benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    auto generated = std::make_unique<GeneratedPipeline>(rows);
    if (state.range(1) == 0)
        return generated;
    if (state.range(1) == 2)
        return std::make_unique<TablePipeline>(*generated);
    auto memory = std::make_unique<MemoryPipeline>(generated->fieldNames());
    for (generated->first(); !generated->eof(); generated->next()) {
        QVariantList row;
        for (int c = 0; c < 5; ++c)
            row << generated->value(c);
        memory->addRow(std::move(row));
    }
    return memory;
}

void buildLayout(Report& report)
{
    report.page = PageSetup::a4Portrait();
    auto& header = report.pageHeader();
    header.heightMm = 12;
    header.add<Label>("Relatório de Desempenho", QRectF(0, 0, 197, 6)).alignment = Qt::AlignRight;
    header.add<Rule>(Qt::Horizontal, QRectF(0, 10, 197, 0));
    auto& group = report.addGroup("GRUPO");
    group.header.heightMm = 5;
    group.header.add<Label>("Grupo:", QRectF(0, 0, 15, 4)).font = font(7, true);
    group.header.add<DataField>("GRUPO", QRectF(16, 0, 20, 4)).font = font(7, true);
    group.footer.heightMm = 5;
    group.footer.add<Label>("Total Grupo", QRectF(0, 0, 30, 4)).font = font(7, true);
    auto& groupSum = group.footer.add<CalcField>(CalcKind::Sum, "VALOR", QRectF(150, 0, 40, 4), "#,0.00;-#,0.00");
    groupSum.resetGroup = &group;
    groupSum.alignment = Qt::AlignRight;
    auto& detail = report.detail();
    detail.heightMm = 4;
    detail.add<DataField>("CODIGO", QRectF(0, 0, 15, 4)).alignment = Qt::AlignRight;
    detail.add<DataField>("NOME", QRectF(20, 0, 80, 4));
    detail.add<DataField>("DATA", QRectF(105, 0, 20, 4), "dd/mm/yyyy");
    detail.add<DataField>("VALOR", QRectF(150, 0, 40, 4), "#,0.00;-#,0.00").alignment = Qt::AlignRight;
    report.summary().heightMm = 6;
    report.summary().add<CalcField>(CalcKind::Sum, "VALOR", QRectF(150, 0, 40, 4), "#,0.00;-#,0.00");
    auto& footer = report.pageFooter();
    footer.heightMm = 8;
    footer.add<SystemVariable>(SystemVariableKind::PrintDateTime, QRectF(0, 2, 50, 4));
    footer.add<SystemVariable>(SystemVariableKind::PageNOfM, QRectF(150, 2, 47, 4)).alignment = Qt::AlignRight;
}

// The former PDF path, kept here to measure against: every page drawn through QPainter::drawText
// onto Qt's PDF writer.
int writePdfThroughQt(Report& report, const QString& path)
{
    struct QtPdfSink : PageSink {
        QPdfWriter writer;
        QPainter painter;
        explicit QtPdfSink(const QString& path, const PageSetup& setup) : writer(path)
        {
            writer.setResolution(600);
            writer.setPageLayout(QPageLayout(QPageSize(QSizeF(setup.widthMm, setup.heightMm), QPageSize::Millimeter),
                                             QPageLayout::Portrait, QMarginsF()));
        }
        void addPage(RenderedPage&& page) override
        {
            if (!painter.isActive())
                painter.begin(&writer);
            else
                writer.newPage();
            drawPage(painter, page, writer.resolution() / 25.4, 1.0);
        }
    } sink(path, report.page);
    const int pages = report.renderTo(sink);
    sink.painter.end();
    return pages;
}

void setPeakCounters(benchmark::State& state, const PeakMemory& peak)
{
    state.counters["peak_mb"] = peak.peakMb();
    state.counters["peak_growth_mb"] = peak.growthMb();
    if (!peak.isOwnPeak())
        state.SetLabel("peak is the process's own since it began");
}

void readAllRows(Pipeline& rows)
{
    const int columns = static_cast<int>(rows.fieldNames().size());
    for (rows.first(); !rows.eof(); rows.next())
        for (int c = 0; c < columns; ++c)
            benchmark::DoNotOptimize(rows.value(c));
}

void BM_IteratePipeline(benchmark::State& state)
{
    auto pipeline = makePipeline(state);
    PeakMemory peak;
    for (auto _ : state)
        readAllRows(*pipeline);
    state.counters["rows_per_second"] = benchmark::Counter(double(state.range(0)) * state.iterations(), benchmark::Counter::kIsRate);
    setPeakCounters(state, peak);
}
BENCHMARK(BM_IteratePipeline)->Args({100000, 0})->Args({100000, 1})->Args({100000, 2})->Unit(benchmark::kMillisecond);

// Runs `render` (returning the page count) over a banded report of state.range(0) rows.
template <class Render>
void runReport(benchmark::State& state, Render render)
{
    auto pipeline = makePipeline(state);
    Report report;
    buildLayout(report);
    report.setPipeline(pipeline.get());
    PeakMemory peak;
    int pages = 0;
    for (auto _ : state)
        pages = render(report);
    state.counters["rows_per_second"] = benchmark::Counter(double(state.range(0)) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["pages"] = pages;
    setPeakCounters(state, peak);
}

// Streams pages into the PDF file: memory stays flat whatever the row count.
void BM_RenderToPdf(benchmark::State& state)
{
    QTemporaryDir dir;
    runReport(state, [&](Report& report) { return writePdf(report, dir.filePath("bench.pdf")); });
}
BENCHMARK(BM_RenderToPdf)->Args({10000, 0})->Args({100000, 0})->Unit(benchmark::kMillisecond)->Iterations(1);

// Layout only, keeping the page model (what the preview holds): memory grows with the pages.
void BM_RenderPageModel(benchmark::State& state)
{
    runReport(state, [](Report& report) { return report.render().pageCount(); });
}
BENCHMARK(BM_RenderPageModel)->Args({100000, 0})->Args({100000, 2})->Unit(benchmark::kMillisecond)->Iterations(1);

// Two jobs run in turn, `pairs` times, each pair starting with the other job than the one before;
// times are the thread's CPU time in ms, so other work on the machine counts as little as it can.
// `untimed` runs after each job, outside the timing (to free what the job kept).
struct PairedTimes {
    std::vector<double> firstMs, secondMs, secondPerFirst;
};

template <class First, class Second, class Untimed = void (*)()>
PairedTimes runInPairs(int pairs, First first, Second second, Untimed untimed = [] {})
{
    PairedTimes times;
    for (int pair = 0; pair < pairs; ++pair) {
        double took[2] = {};
        for (int turn = 0; turn < 2; ++turn) {
            const int which = (pair + turn) % 2;
            const double start = threadCpuMs();
            if (which == 0)
                first();
            else
                second();
            took[which] = threadCpuMs() - start;
            untimed();
        }
        times.firstMs.push_back(took[0]);
        times.secondMs.push_back(took[1]);
        times.secondPerFirst.push_back(took[1] / took[0]);
    }
    return times;
}

// The report of the benchmark over its rows read from an SQLite table by a query.
struct QueryReport {
    explicit QueryReport(int rows) : generated(rows), table(generated)
    {
        buildLayout(report);
        report.setPrintDateTime(stamp);
        report.setPipeline(&table);
    }
    GeneratedPipeline generated;
    TablePipeline table;
    Report report;
    const QDateTime stamp{QDate(2026, 12, 17), QTime(9, 30)};
    QTemporaryDir dir;
};

// A connection of its own to an SQLite database file, read-only.
class SqliteConnection {
public:
    explicit SqliteConnection(const QString& file)
    {
        if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
    }
    ~SqliteConnection() { sqlite3_close(db_); }
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;
    sqlite3* get() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

// The layout of the report into the pages a preview holds against its query as SQLite runs it on the
// same database file in this process, in direct pairs (state.range(1) of them); the pages are freed
// outside the timing, as a preview frees them on closing. With state.range(2) at 1 the report's query
// is closed before each layout and opened afresh in the timing, as a fresh preview opens it; at 0 the
// layout rewinds the query left open. Goal: at most 2x the query at 10,000 rows (layout_per_query,
// the median of each pair's own ratio).
void BM_LayoutAgainstQuery(benchmark::State& state)
{
    QueryReport subject(static_cast<int>(state.range(0)));
    const SqliteConnection plain(subject.table.databaseFile());
    PairedTimes times;
    std::optional<PageModel> kept;
    int pages = 0;
    int rows = 0;
    for (auto _ : state)
        times = runInPairs(
            static_cast<int>(state.range(1)), [&] { rows = runAsTheShellDoes(plain.get(), kRowsStatement); },
            [&] {
                if (state.range(2) == 1)
                    subject.table.reopen();
                kept = subject.report.render();
            },
            [&] {
                if (kept)
                    pages = kept->pageCount();
                kept.reset();
            });
    if (rows != state.range(0))
        state.SkipWithError("the query read another number of rows than the report has");
    state.counters["query_ms"] = median(times.firstMs);
    state.counters["layout_ms"] = median(times.secondMs);
    state.counters["layout_per_query"] = median(times.secondPerFirst);
    state.counters["pages"] = pages;
}
BENCHMARK(BM_LayoutAgainstQuery)->Args({10000, 21, 0})->Args({10000, 21, 1})->Args({100000, 15, 0})->Unit(benchmark::kMillisecond)->Iterations(1);

// The PDF of the report against a bare program a user could write without the project (its statement
// through SQLite's C API on a connection of its own to the same file, texts by snprintf, drawn by
// cairo), in direct pairs (state.range(1) of them). Goals: at most 1.1x the bare program
// (pdf_per_bare, the median of each pair's own ratio), and the PDF's peak memory the same at
// 10,000 and 100,000 rows.
void BM_PdfAgainstBareProgram(benchmark::State& state)
{
    QueryReport subject(static_cast<int>(state.range(0)));
    const SqliteConnection plain(subject.table.databaseFile());
    const QString reportPdf = subject.dir.filePath("report.pdf");
    const QByteArray barePdf = QFile::encodeName(subject.dir.filePath("bare.pdf"));
    std::tm printed{};
    printed.tm_year = subject.stamp.date().year() - 1900;
    printed.tm_mon = subject.stamp.date().month() - 1;
    printed.tm_mday = subject.stamp.date().day();
    printed.tm_hour = subject.stamp.time().hour();
    printed.tm_min = subject.stamp.time().minute();
    int pages = subject.report.render().pageCount();
    int barePages = 0;
    double pdfGrowthMb = 0.0;
    PairedTimes times;
    for (auto _ : state)
        times = runInPairs(
            static_cast<int>(state.range(1)),
            [&] { barePages = drawBareCairoReport(plain.get(), kRowsStatement, barePdf.constData(), pages, printed); },
            [&] {
                PeakMemory peak;
                pages = writePdf(subject.report, reportPdf);
                pdfGrowthMb = std::max(pdfGrowthMb, peak.growthMb());
            });
    if (barePages != pages)
        state.SetLabel(QStringLiteral("bare program drew %1 pages, the report %2").arg(barePages).arg(pages).toStdString());
    state.counters["bare_ms"] = median(times.firstMs);
    state.counters["pdf_ms"] = median(times.secondMs);
    state.counters["pdf_per_bare"] = median(times.secondPerFirst);
    state.counters["pdf_peak_growth_mb"] = pdfGrowthMb;
    state.counters["pages"] = pages;
}
BENCHMARK(BM_PdfAgainstBareProgram)->Args({10000, 15})->Args({100000, 15})->Unit(benchmark::kMillisecond)->Iterations(1);

// The PDF of the report against its query alone, and the former path (Qt's PDF writer) against
// the report's PDF, each in direct pairs. Goal: the PDF at most 5x the query.
void BM_PdfAgainstQuery(benchmark::State& state)
{
    QueryReport subject(static_cast<int>(state.range(0)));
    const QString reportPdf = subject.dir.filePath("report.pdf");
    const QString qtPdf = subject.dir.filePath("former.pdf");
    PairedTimes perQuery, former;
    for (auto _ : state) {
        perQuery = runInPairs(
            static_cast<int>(state.range(1)), [&] { readAllRows(subject.table); },
            [&] { writePdf(subject.report, reportPdf); });
        former = runInPairs(
            static_cast<int>(state.range(1)), [&] { writePdf(subject.report, reportPdf); },
            [&] { writePdfThroughQt(subject.report, qtPdf); });
    }
    state.counters["query_ms"] = median(perQuery.firstMs);
    state.counters["pdf_ms"] = median(perQuery.secondMs);
    state.counters["pdf_per_query"] = median(perQuery.secondPerFirst);
    state.counters["former_qt_ms"] = median(former.secondMs);
    state.counters["former_qt_per_pdf"] = median(former.secondPerFirst);
}
BENCHMARK(BM_PdfAgainstQuery)->Args({10000, 3})->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
