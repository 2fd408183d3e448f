// Cost of the dialect adapter per statement: adapt + prepare + step through the driver,
// against the same statement prepared directly on SQLite.
#include "platform/db/driver.h"
#include "platform/db/sqlite/oracle_adapter.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

const char* const kOracleStatement =
    "select RAZAO_SOCIAL NOME, '('||TO_CHAR(CODIGO_EMPRESA,'09')||') '||RAZAO_SOCIAL EMPRESA "
    "from TOLVA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa";
const char* const kSqliteStatement =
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
                     "INSERT INTO empresa VALUES (1, 'Frigorifico'), (2, 'Carnes Sul');",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
        sqlite3_open(main.toUtf8().constData(), &db);
        sqlite3_exec(db,
                     "CREATE TABLE quadrel_schemas(name TEXT PRIMARY KEY, file TEXT NOT NULL);"
                     "INSERT INTO quadrel_schemas VALUES ('TOLVA_FIS', 'tolva_fis.db');",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
};

void BM_ThroughAdapter(benchmark::State& state)
{
    SampleDatabase sample;
    auto connection = platform::db::findDriver("sqlite").open({QStringLiteral("SERVER NAME=") + sample.main});
    const QString text = QString::fromLatin1(kOracleStatement);
    for (auto _ : state) {
        auto statement = connection->prepare(text);
        statement->bind(QStringLiteral("empresa"), QVariant(2.0));
        benchmark::DoNotOptimize(statement->step());
        benchmark::DoNotOptimize(statement->columnValue(1));
    }
}
BENCHMARK(BM_ThroughAdapter);

void BM_DirectOnSqlite(benchmark::State& state)
{
    SampleDatabase sample;
    auto connection = platform::db::findDriver("sqlite").open({QStringLiteral("SERVER NAME=") + sample.main});
    auto* db = static_cast<sqlite3*>(connection->native());
    for (auto _ : state) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, kSqliteStatement, -1, &statement, nullptr);
        sqlite3_bind_double(statement, sqlite3_bind_parameter_index(statement, ":empresa"), 2.0);
        benchmark::DoNotOptimize(sqlite3_step(statement));
        benchmark::DoNotOptimize(sqlite3_column_text(statement, 1));
        sqlite3_finalize(statement);
    }
}
BENCHMARK(BM_DirectOnSqlite);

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

} // namespace

BENCHMARK_MAIN();
