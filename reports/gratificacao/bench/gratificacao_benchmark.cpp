// The analytic report over generated trips: the query alone, then the layout over the
// rows the query yields, each with its own timing and its own peak memory; and the whole report
// from its query against SQLite's own shell running the same statement once, written in SQLite's SQL.
#include "gratificacao_generator.h"
#include "plain_statement.h"

#include "host/host_session.h"
#include "platform/bench/paired_timing.h"
#include "platform/bench/peak_memory.h"
#include "platform/bench/shell_statement.h"
#include "platform/db/query.h"
#include "platform/db/sqlite/column_reads.h"
#include "platform/report/page_model.h"
#include "platform/report/query_pipeline.h"
#include "reports/gratificacao/gratificacao_filtros.h"
#include "reports/gratificacao/gratificacao_layouts.h"
#include "reports/gratificacao/gratificacao_sql.h"
#include "runtime/data_module.h"
#include "runtime/library_globals.h"

#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <benchmark/benchmark.h>
#include <ctime>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <stdexcept>

namespace {

using namespace quadrel::gratificacao;
using platform::bench::median;
using platform::bench::runAsTheShellDoes;
using platform::bench::threadCpuMs;

// A pipeline that copies the query's rows once so the layout is timed on its own.
class CachedRows : public platform::report::Pipeline {
public:
    explicit CachedRows(platform::db::Query& query)
    {
        platform::report::QueryPipeline source(query);
        fields_ = source.fieldNames();
        for (source.first(); !source.eof(); source.next()) {
            QVariantList row;
            for (int i = 0; i < fields_.size(); ++i)
                row << source.value(i);
            rows_.push_back(std::move(row));
        }
    }
    void first() override { position_ = 0; }
    void next() override { ++position_; }
    bool eof() const override { return position_ >= rows_.size(); }
    QStringList fieldNames() const override { return fields_; }
    QVariant value(const QString& field) const override { return rows_[position_].at(fields_.indexOf(field)); }
    QVariant value(int column) const override { return rows_[position_].at(column); }
    std::size_t size() const { return rows_.size(); }

private:
    QStringList fields_;
    std::vector<QVariantList> rows_;
    std::size_t position_ = 0;
};

class CountingSink : public platform::report::PageSink {
public:
    void addPage(platform::report::RenderedPage&&) override { ++pages; }
    int pages = 0;
};

struct Environment {
    explicit Environment(int trips)
        : sample(dir.path())
        , session(sample)
    {
        bench::geraViagens(sample.mainFile(), trips);
        dataModule = std::make_unique<quadrel::TDataModule_Library>(nullptr, quadrel::InstallationSettings{});
        quadrel::DataModule_Library = dataModule.get();
        auto handle = session.handle();
        dataModule->Database1.attach(handle);
    }
    ~Environment() { quadrel::DataModule_Library = nullptr; }

    void open(platform::db::Query& query)
    {
        query.setDatabaseName(QStringLiteral("Data_Base"));
        query.setSql(sqlAnalitico());
        Filtros filtros;
        filtros.dataInicio = platform::fmt::DateTime::fromDate(2026, 11, 1);
        filtros.dataFim = platform::fmt::DateTime::fromDate(2026, 11, 30);
        bindFiltros(query, filtros);
        query.open();
    }

    QTemporaryDir dir;
    host::SampleDatabase sample;
    host::HostSession session;
    std::unique_ptr<quadrel::TDataModule_Library> dataModule;
};

Environment& environment(int trips)
{
    static std::map<int, std::unique_ptr<Environment>> environments;
    auto& slot = environments[trips];
    if (!slot)
        slot = std::make_unique<Environment>(trips);
    return *slot;
}

// Each benchmark's own peak, not the process's high-water mark, and how far it lies above its start.
void reportPeak(benchmark::State& state, const PeakMemory& memory)
{
    state.counters["peak_MB"] = memory.peakMb();
    state.counters["peak_over_start_MB"] = memory.growthMb();
}

void AnalyticQuery(benchmark::State& state)
{
    Environment& env = environment(int(state.range(0)));
    const PeakMemory memory;
    std::size_t rows = 0;
    for (auto _ : state) {
        platform::db::Query query;
        env.open(query);
        CachedRows cached(query);
        rows = cached.size();
    }
    state.counters["rows"] = double(rows);
    reportPeak(state, memory);
}

void AnalyticLayout(benchmark::State& state)
{
    Environment& env = environment(int(state.range(0)));
    platform::db::Query query;
    env.open(query);
    CachedRows cached(query);
    LayoutAnalitico layout;
    layout.report.setPipeline(&cached);
    const PeakMemory memory;
    int pages = 0;
    for (auto _ : state) {
        CountingSink sink;
        layout.report.renderTo(sink);
        pages = sink.pages;
    }
    state.counters["pages"] = pages;
    reportPeak(state, memory);
}

// The statement an open query runs, as SQLite has it with its parameters written in.
std::string runningStatementText(sqlite3* db)
{
    std::string text;
    for (sqlite3_stmt* statement = sqlite3_next_stmt(db, nullptr); statement; statement = sqlite3_next_stmt(db, statement)) {
        if (!sqlite3_stmt_busy(statement))
            continue;
        if (!text.empty())
            throw std::runtime_error("more than one statement is running");
        char* expanded = sqlite3_expanded_sql(statement);
        text = expanded ? expanded : "";
        sqlite3_free(expanded);
    }
    if (text.empty())
        throw std::runtime_error("no statement is running");
    return text;
}

// The first row and column where two statements' rows differ, their texts compared as the shell
// reads them; empty when every row and column is the same.
std::string firstDifference(sqlite3* db, const std::string& text, sqlite3* otherDb, const std::string& otherText)
{
    const auto prepare = [](sqlite3* on, const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(on, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(on));
        return std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>(statement, sqlite3_finalize);
    };
    const auto one = prepare(db, text);
    const auto other = prepare(otherDb, otherText);
    const int columns = sqlite3_column_count(one.get());
    if (columns != sqlite3_column_count(other.get()))
        return "the statements have different columns";
    for (int row = 0;; ++row) {
        const int rc = sqlite3_step(one.get());
        if (rc != sqlite3_step(other.get()))
            return "the statements have different numbers of rows";
        if (rc != SQLITE_ROW)
            return {};
        for (int c = 0; c < columns; ++c) {
            const auto* a = reinterpret_cast<const char*>(sqlite3_column_text(one.get(), c));
            const auto* b = reinterpret_cast<const char*>(sqlite3_column_text(other.get(), c));
            if ((a == nullptr) != (b == nullptr) || (a && std::strcmp(a, b) != 0))
                return "row " + std::to_string(row) + ", column " + sqlite3_column_name(one.get(), c) + ": '"
                       + (a ? a : "null") + "' against '" + (b ? b : "null") + "'";
        }
    }
}

// The whole analytic report as a preview gets it (query and layout, its pages kept and freed
// outside the timing, as a preview frees them when it closes) against SQLite's own shell running
// its statement once (written in SQLite's own SQL, on a connection of SQLite's own to the same
// files, every column of every row read as text), run in turn state.range(1) times, each pair
// starting with the other one; times are the thread's CPU time. Both are checked to yield the same
// rows first. Goal: at most 1.3x the shell at 100,000 trips (report_per_shell, the median of each
// pair's own ratio). The texts the report's rows held and how many of them were converted from
// SQLite's bytes (a column whose text repeats the row before's keeps it) are counted per row.
void WholeReportAgainstShell(benchmark::State& state)
{
    Environment& env = environment(int(state.range(0)));
    auto* db = static_cast<sqlite3*>(env.session.handle().native);
    std::string reportStatement;
    {
        platform::db::Query query;
        env.open(query);
        reportStatement = runningStatementText(db);
    }
    std::string user;
    {
        platform::db::Query query;
        query.setDatabaseName(QStringLiteral("Data_Base"));
        query.setSql(QStringLiteral("select user from dual"));
        query.open();
        user = query.fieldValue(0).toString().toStdString();
    }
    const bench::PlainConnection plain(env.sample.mainFile().toStdString());
    const std::string plainStatement = bench::plainAnalyticStatement(user, "2026-11-01 00:00:00", "2026-11-30 00:00:00");
    if (const std::string difference = firstDifference(db, reportStatement, plain.get(), plainStatement); !difference.empty()) {
        state.SkipWithError(("the shell's statement yields other rows than the report's: " + difference).c_str());
        return;
    }
    LayoutAnalitico layout;
    std::vector<double> shellMs, reportMs, ratios, openMs, openPerShell;
    int rows = 0;
    int pages = 0;
    platform::db::sqlite::ColumnTextReads textReads;
    for (auto _ : state) {
        for (int pair = 0; pair < state.range(1); ++pair) {
            double took[2] = {};
            std::optional<platform::report::PageModel> kept;
            for (int turn = 0; turn < 2; ++turn) {
                const int which = (pair + turn) % 2;
                const double start = threadCpuMs();
                if (which == 0) {
                    rows = runAsTheShellDoes(plain.get(), plainStatement);
                } else {
                    const auto readsBefore = platform::db::sqlite::columnTextReadsOnThisThread();
                    platform::db::Query query;
                    env.open(query);
                    openMs.push_back(threadCpuMs() - start);
                    platform::report::QueryPipeline pipeline(query);
                    layout.report.setPipeline(&pipeline);
                    kept = layout.report.render();
                    pages = kept->pageCount();
                    layout.report.setPipeline(nullptr);
                    const auto readsAfter = platform::db::sqlite::columnTextReadsOnThisThread();
                    textReads = {readsAfter.read - readsBefore.read, readsAfter.converted - readsBefore.converted};
                }
                took[which] = threadCpuMs() - start;
            }
            openPerShell.push_back(openMs.back() / took[0]);
            shellMs.push_back(took[0]);
            reportMs.push_back(took[1]);
            ratios.push_back(took[1] / took[0]);
        }
    }
    state.counters["rows"] = rows;
    state.counters["pages"] = pages;
    state.counters["shell_ms"] = median(shellMs);
    state.counters["report_ms"] = median(reportMs);
    state.counters["report_per_shell"] = median(ratios);
    // The report's time split: its query opened (the statement run up to its first row, most of the
    // statement's work), and the rest (the rows read and laid out).
    state.counters["report_open_ms"] = median(openMs);
    state.counters["open_per_shell"] = median(openPerShell);
    state.counters["texts_read_per_row"] = rows ? double(textReads.read) / rows : 0.0;
    state.counters["texts_converted_per_row"] = rows ? double(textReads.converted) / rows : 0.0;
}

BENCHMARK(AnalyticQuery)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(AnalyticLayout)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(WholeReportAgainstShell)->Args({100000, 15})->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
