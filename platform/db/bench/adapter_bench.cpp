// Cost of the dialect adapter. One statement run through the driver, against the adapter's own
// rewritten text run directly on SQLite (prepared afresh and prepared once) and against a
// hand-written SQLite equivalent; then the per-row costs of dates, masks and stored functions
// over a table of rows. Compare figures within one run: the machine's speed varies.
#include "platform/db/driver.h"
#include "platform/db/field.h"
#include "platform/db/sqlite/oracle_adapter.h"

#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int kRows = 1000;

const char* const kOracleStatement =
    "select RAZAO_SOCIAL NOME, '('||TO_CHAR(CODIGO_EMPRESA,'09')||') '||RAZAO_SOCIAL EMPRESA "
    "from TOLVA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa";
const char* const kHandWrittenStatement =
    "select RAZAO_SOCIAL NOME, '(' || printf('%02d', CODIGO_EMPRESA) || ') ' || RAZAO_SOCIAL EMPRESA "
    "from TOLVA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa";

struct SampleDatabase {
    QTemporaryDir folder;
    QString main = folder.filePath("main.db");

    SampleDatabase()
    {
        sqlite3* db = nullptr;
        sqlite3_open(folder.filePath("tolva_fis.db").toUtf8().constData(), &db);
        sqlite3_exec(db,
                     "CREATE TABLE empresa(codigo_empresa INTEGER PRIMARY KEY, razao_social TEXT);"
                     "INSERT INTO empresa VALUES (1, 'Frigorifico'), (2, 'Carnes Sul');"
                     "CREATE TABLE viagem(id INTEGER PRIMARY KEY, codigo_empresa INTEGER, data_retorno TEXT);"
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                     "INSERT INTO viagem SELECT i, 1 + i % 2, '2026-11-' || printf('%02d', 1 + i % 28) || ' 18:40:00' FROM n;",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
        sqlite3_open(main.toUtf8().constData(), &db);
        sqlite3_exec(db,
                     "CREATE TABLE quadrel_schemas(name TEXT PRIMARY KEY, file TEXT NOT NULL);"
                     "INSERT INTO quadrel_schemas VALUES ('TOLVA_FIS', 'tolva_fis.db');"
                     "CREATE TABLE quadrel_routines(name TEXT PRIMARY KEY, kind TEXT, params TEXT, body TEXT);"
                     "INSERT INTO quadrel_routines VALUES ('TOLVA_FIS.RAZAO_EMPRESA', 'FUNCTION', 'P_EMPRESA', "
                     "'select razao_social from tolva_fis.empresa where codigo_empresa = :P_EMPRESA');",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
};

struct Connected {
    SampleDatabase sample;
    std::unique_ptr<platform::db::Connection> connection =
        platform::db::findDriver("sqlite").open({QStringLiteral("SERVER NAME=") + sample.main});
    sqlite3* db() const { return static_cast<sqlite3*>(connection->native()); }
};

QString rewritten(const char* statement)
{
    platform::db::sqlite::OracleAdapter adapter(std::make_shared<platform::db::sqlite::DialectCatalog>());
    return adapter.adapt(QString::fromLatin1(statement))->steps.front().sql;
}

// The column as the driver hands it to its caller, so that both sides deliver the same value.
QString columnText(sqlite3_stmt* statement, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                             sqlite3_column_bytes(statement, column));
}

// One execution each way, kept out of line so that callgrind can count the instructions of each
// (valgrind --tool=callgrind --toggle-collect='*executeThroughAdapter*', and likewise).
[[gnu::noinline]] QVariant executeThroughAdapter(platform::db::Connection& connection, const QString& text)
{
    auto statement = connection.prepare(text);
    statement->bind(QStringLiteral("empresa"), QVariant(2.0));
    statement->step();
    return statement->columnValue(1);
}

// Reset after reading, as the driver's statements are when they go: a statement left on its row
// keeps the read transaction open and would spare whatever runs next its file locks.
[[gnu::noinline]] QVariant executePreparedOnce(sqlite3_stmt* statement, int index)
{
    sqlite3_bind_double(statement, index, 2.0);
    sqlite3_step(statement);
    QVariant value(columnText(statement, 1));
    sqlite3_reset(statement);
    return value;
}

// One statement, prepared on every execution.
void runPreparedEachTime(benchmark::State& state, sqlite3* db, const QByteArray& sql)
{
    for (auto _ : state) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr);
        sqlite3_bind_double(statement, sqlite3_bind_parameter_index(statement, ":empresa"), 2.0);
        benchmark::DoNotOptimize(sqlite3_step(statement));
        benchmark::DoNotOptimize(columnText(statement, 1));
        sqlite3_finalize(statement);
    }
}

// One statement prepared once, then reset, bound and stepped.
void runPreparedOnce(benchmark::State& state, sqlite3* db, const QByteArray& sql)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr);
    const int index = sqlite3_bind_parameter_index(statement, ":empresa");
    for (auto _ : state)
        benchmark::DoNotOptimize(executePreparedOnce(statement, index));
    sqlite3_finalize(statement);
}

void BM_ThroughAdapter(benchmark::State& state)
{
    Connected c;
    const QString text = QString::fromLatin1(kOracleStatement);
    for (auto _ : state)
        benchmark::DoNotOptimize(executeThroughAdapter(*c.connection, text));
}
BENCHMARK(BM_ThroughAdapter);

// The adapter and its own rewritten text prepared once, run in turns on one connection so that
// both see the same machine; reports each side's time per statement and the median ratio of
// batches, which the machine's changing speed moves least.
void BM_AdapterAgainstRewrittenAlternately(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    constexpr int kBatch = 64;
    Connected c;
    const QString text = QString::fromLatin1(kOracleStatement);
    const QByteArray sql = rewritten(kOracleStatement).toUtf8();
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(c.db(), sql.constData(), -1, &statement, nullptr);
    const int index = sqlite3_bind_parameter_index(statement, ":empresa");
    executeThroughAdapter(*c.connection, text);  // both sides start with their statement prepared
    std::vector<double> ratios;
    double adapterSeconds = 0;
    double directSeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        for (int i = 0; i < kBatch; ++i)
            benchmark::DoNotOptimize(executeThroughAdapter(*c.connection, text));
        const auto middle = Clock::now();
        for (int i = 0; i < kBatch; ++i)
            benchmark::DoNotOptimize(executePreparedOnce(statement, index));
        const auto end = Clock::now();
        const double adapter = std::chrono::duration<double>(middle - start).count();
        const double direct = std::chrono::duration<double>(end - middle).count();
        adapterSeconds += adapter;
        directSeconds += direct;
        ratios.push_back(adapter / direct);
    }
    sqlite3_finalize(statement);
    std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
    const double executions = double(state.iterations()) * kBatch;
    state.counters["adapter_us"] = adapterSeconds / executions * 1e6;
    state.counters["rewritten_us"] = directSeconds / executions * 1e6;
    state.counters["median_ratio"] = ratios.empty() ? 0 : ratios[ratios.size() / 2];
}
BENCHMARK(BM_AdapterAgainstRewrittenAlternately);

void BM_RewrittenTextPreparedEachTime(benchmark::State& state)
{
    Connected c;
    runPreparedEachTime(state, c.db(), rewritten(kOracleStatement).toUtf8());
}
BENCHMARK(BM_RewrittenTextPreparedEachTime);

void BM_RewrittenTextPreparedOnce(benchmark::State& state)
{
    Connected c;
    runPreparedOnce(state, c.db(), rewritten(kOracleStatement).toUtf8());
}
BENCHMARK(BM_RewrittenTextPreparedOnce);

void BM_HandWrittenPreparedEachTime(benchmark::State& state)
{
    Connected c;
    runPreparedEachTime(state, c.db(), kHandWrittenStatement);
}
BENCHMARK(BM_HandWrittenPreparedEachTime);

void BM_HandWrittenPreparedOnce(benchmark::State& state)
{
    Connected c;
    runPreparedOnce(state, c.db(), kHandWrittenStatement);
}
BENCHMARK(BM_HandWrittenPreparedOnce);

// The rewrite alone, as paid once per distinct statement text.
void BM_AdaptFirstTime(benchmark::State& state)
{
    auto catalog = std::make_shared<platform::db::sqlite::DialectCatalog>();
    const QString text = QString::fromLatin1(kOracleStatement);
    for (auto _ : state) {
        platform::db::sqlite::OracleAdapter adapter(catalog);
        benchmark::DoNotOptimize(adapter.adapt(text));
    }
}
BENCHMARK(BM_AdaptFirstTime);

// Runs a statement over the table's rows through the driver; times are per row.
void runOverRows(benchmark::State& state, const char* sql)
{
    Connected c;
    const QString text = QString::fromUtf8(sql);
    for (auto _ : state) {
        auto statement = c.connection->prepare(text);
        while (statement->step())
            benchmark::DoNotOptimize(statement->columnValue(0));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_RowsPlain(benchmark::State& state) { runOverRows(state, "select v.data_retorno from tolva_fis.viagem v"); }
BENCHMARK(BM_RowsPlain);

void BM_RowsTruncDate(benchmark::State& state) { runOverRows(state, "select trunc(v.data_retorno) from tolva_fis.viagem v"); }
BENCHMARK(BM_RowsTruncDate);

void BM_RowsToDateWithMask(benchmark::State& state)
{
    runOverRows(state, "select to_date(v.data_retorno, 'DD/MM/YYYY') from tolva_fis.viagem v");
}
BENCHMARK(BM_RowsToDateWithMask);

void BM_RowsToCharWithMask(benchmark::State& state)
{
    runOverRows(state, "select '(' || to_char(v.codigo_empresa, '09') || ')' from tolva_fis.viagem v");
}
BENCHMARK(BM_RowsToCharWithMask);

void BM_RowsStoredFunction(benchmark::State& state)
{
    runOverRows(state, "select tolva_fis.razao_empresa(v.codigo_empresa) from tolva_fis.viagem v");
}
BENCHMARK(BM_RowsStoredFunction);

void BM_RowsJoinInstead(benchmark::State& state)
{
    runOverRows(state, "select e.razao_social from tolva_fis.viagem v join tolva_fis.empresa e on e.codigo_empresa = v.codigo_empresa");
}
BENCHMARK(BM_RowsJoinInstead);

// Reading a date column's text as a date value, as reports and forms do with each row.
void BM_FieldAsDateTime(benchmark::State& state)
{
    const platform::db::Field withTime(QStringLiteral("DATA"), QVariant(QStringLiteral("2026-11-05 18:40:00")));
    const platform::db::Field dateOnly(QStringLiteral("DATA"), QVariant(QStringLiteral("2026-11-05 00:00:00")));
    for (auto _ : state) {
        benchmark::DoNotOptimize(withTime.asDateTime());
        benchmark::DoNotOptimize(dateOnly.asDateTime());
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_FieldAsDateTime);

} // namespace

BENCHMARK_MAIN();
