// The counted-stock import of a 100,000-line file, one commit per line, against raw SQLite
// inserts of the same rows into the same work table under the same commit policy; and the
// memory the import takes for a file of one 100 MB line, which it refuses.
#include "host/host_session.h"
#include "platform/bench/peak_memory.h"
#include "reports/conferencia_inventario/importacao_inventario.h"
#include "runtime/data_module.h"
#include "runtime/library_globals.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kLines = 100000;

struct Environment {
    Environment()
        : sample(dir.path())
        , session(sample)
        , file(QDir(dir.path()).filePath(QStringLiteral("contagem-100000.txt")))
    {
        dataModule = std::make_unique<quadrel::TDataModule_Library>(nullptr, quadrel::InstallationSettings{});
        quadrel::DataModule_Library = dataModule.get();
        auto handle = session.handle();
        dataModule->Database1.attach(handle);
        db = static_cast<sqlite3*>(handle.native);

        QFile out(file);
        out.open(QIODevice::WriteOnly);
        for (int i = 0; i < kLines; ++i) {
            const QString linha = QString::number(100000 + i).leftJustified(20) + QString::number(i % 500).rightJustified(6)
                                  + QString(9, u' ') + QString::number(qint64(i) * 1234).rightJustified(13, u'0')
                                  + QString(7, u' ') + QStringLiteral("15/12/2026 08:30");
            out.write(linha.toLatin1() + "\r\n");
        }
    }
    ~Environment() { quadrel::DataModule_Library = nullptr; }

    QTemporaryDir dir;
    host::SampleDatabase sample;
    host::HostSession session;
    QString file;
    std::unique_ptr<quadrel::TDataModule_Library> dataModule;
    sqlite3* db = nullptr;
};

Environment& environment()
{
    static Environment env;
    return env;
}

// The library's import: the file read line by line, each line converted, inserted and committed.
void ImportacaoInventario(benchmark::State& state)
{
    Environment& env = environment();
    for (auto _ : state)
        quadrel::conferencia::ImportaArquivoInventario(env.file);
    state.counters["lines_per_s"] = benchmark::Counter(double(kLines), benchmark::Counter::kIsIterationInvariantRate);
}

// The same rows, already converted, inserted with one prepared statement, one commit each.
void InsercaoSqliteDireta(benchmark::State& state)
{
    Environment& env = environment();
    for (auto _ : state) {
        sqlite3_exec(env.db, "DELETE FROM temp.temp_inventario", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(env.db, "INSERT INTO temp.temp_inventario (codigo_produto, quantidade, peso, data) VALUES (?, ?, ?, ?)",
                           -1, &insert, nullptr);
        for (int i = 0; i < kLines; ++i) {
            const QByteArray codigo = QByteArray::number(100000 + i);
            sqlite3_bind_text(insert, 1, codigo.constData(), int(codigo.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(insert, 2, i % 500);
            sqlite3_bind_double(insert, 3, i * 0.1234);
            sqlite3_bind_text(insert, 4, "2026-12-15 08:30:00", -1, SQLITE_STATIC);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
    }
    state.counters["lines_per_s"] = benchmark::Counter(double(kLines), benchmark::Counter::kIsIterationInvariantRate);
}

// A file of one 100 MB line: the import refuses it after reading a bounded piece of it.
void ImportacaoLinhaDe100MB(benchmark::State& state)
{
    Environment& env = environment();
    const QString arquivo = QDir(env.dir.path()).filePath(QStringLiteral("linha-100mb.txt"));
    {
        QFile out(arquivo);
        out.open(QIODevice::WriteOnly);
        const QByteArray bloco(1024 * 1024, 'A');
        for (int i = 0; i < 100; ++i)
            out.write(bloco);
        out.write("\r\n");
    }
    double picoMb = 0;
    for (auto _ : state) {
        const PeakMemory pico;
        try {
            quadrel::conferencia::ImportaArquivoInventario(arquivo);
        } catch (const quadrel::conferencia::ArquivoInvalido&) {
        }
        picoMb = pico.growthMb();
    }
    state.counters["peak_growth_MiB"] = picoMb;
    QFile::remove(arquivo);
}

BENCHMARK(ImportacaoInventario)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(InsercaoSqliteDireta)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ImportacaoLinhaDe100MB)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
