// The counted-stock import of a 100,000-line file, one commit per line: imported again and again
// in one session, where each import empties the table the one before filled, and against raw
// SQLite inserts of the same rows into the same work table under the same commit policy; a file
// whose dates give two digits of their year against the same file with four; and the memory the
// import takes for a file of one 100 MB line, which it refuses.
#include "host/host_session.h"
#include "platform/bench/paired_timing.h"
#include "platform/bench/peak_memory.h"
#include "reports/conferencia_inventario/importacao_inventario.h"
#include "runtime/data_module.h"
#include "runtime/library_globals.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using platform::bench::median;
using platform::bench::threadCpuMs;

constexpr int kLines = 100000;

// A counted-stock file of kLines lines, each dated `data`.
void escreveContagem(const QString& caminho, const QString& data)
{
    QFile out(caminho);
    out.open(QIODevice::WriteOnly);
    for (int i = 0; i < kLines; ++i) {
        const QString linha = QString::number(100000 + i).leftJustified(20) + QString::number(i % 500).rightJustified(6)
                              + QString(9, u' ') + QString::number(qint64(i) * 1234).rightJustified(13, u'0')
                              + QString(7, u' ') + data.leftJustified(16);
        out.write(linha.toLatin1() + "\r\n");
    }
}

// The sample database and the counted-stock files, written once for every benchmark.
struct Arquivos {
    Arquivos()
        : sample(dir.path())
        , contagem(QDir(dir.path()).filePath(QStringLiteral("contagem-100000.txt")))
        , contagemAnoCurto(QDir(dir.path()).filePath(QStringLiteral("contagem-100000-ano-curto.txt")))
    {
        sample.ensureCreated();
        escreveContagem(contagem, QStringLiteral("15/12/2026 08:30"));
        escreveContagem(contagemAnoCurto, QStringLiteral("15/12/26 08:30"));
    }

    QTemporaryDir dir;
    host::SampleDatabase sample;
    QString contagem;
    QString contagemAnoCurto; // the same lines, the year in two digits
};

Arquivos& arquivos()
{
    static Arquivos files;
    return files;
}

// A fresh session of the host with the library attached to it: its work table has never held
// a row.
struct Sessao {
    Sessao()
        : host(arquivos().sample)
    {
        dataModule = std::make_unique<quadrel::TDataModule_Library>(nullptr, quadrel::InstallationSettings{});
        quadrel::DataModule_Library = dataModule.get();
        auto handle = host.handle();
        dataModule->Database1.attach(handle);
        db = static_cast<sqlite3*>(handle.native);
    }
    ~Sessao() { quadrel::DataModule_Library = nullptr; }
    Sessao(const Sessao&) = delete;
    Sessao& operator=(const Sessao&) = delete;

    host::HostSession host;
    std::unique_ptr<quadrel::TDataModule_Library> dataModule;
    sqlite3* db = nullptr;
};

// The library's import: the file read line by line, each line converted, inserted and committed.
void importa()
{
    quadrel::conferencia::ImportaArquivoInventario(arquivos().contagem);
}

// The plain way to the same rows: the table emptied, then the rows, already converted, inserted
// with one prepared statement, one commit each.
void insereDireto(sqlite3* db)
{
    sqlite3_exec(db, "DELETE FROM temp.temp_inventario", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO temp.temp_inventario (codigo_produto, quantidade, peso, data) VALUES (?, ?, ?, ?)", -1,
                       &insert, nullptr);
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

// The same file imported state.range(0) times in a row in a fresh session, each iteration in a
// session of its own: import_N_ms is the median of the N-th imports (the thread's CPU time, the
// work the system does for it included). Every import after the first empties the rows of the
// one before; goal: each costs what the first did (later_per_first, the median of the later
// imports' ratios to the first of their session, near 1).
void ImportacoesSeguidasNaMesmaSessao(benchmark::State& state)
{
    std::vector<std::vector<double>> porVez(std::size_t(state.range(0)));
    std::vector<double> sobrePrimeira;
    for (auto _ : state) {
        const Sessao sessao;
        double primeira = 0;
        for (std::size_t vez = 0; vez < porVez.size(); ++vez) {
            const double inicio = threadCpuMs();
            importa();
            const double tempo = threadCpuMs() - inicio;
            porVez[vez].push_back(tempo);
            if (vez == 0)
                primeira = tempo;
            else
                sobrePrimeira.push_back(tempo / primeira);
        }
    }
    for (std::size_t vez = 0; vez < porVez.size(); ++vez)
        state.counters["import_" + std::to_string(vez + 1) + "_ms"] = median(porVez[vez]);
    state.counters["later_per_first"] = median(sobrePrimeira);
}

// The times of two jobs run `pares` times in turn, each pair starting with the other one.
struct TemposEmPares {
    std::vector<double> baseMs, medidaMs, razoes; // razoes: medida / base of each pair
};

TemposEmPares emPares(int pares, const std::function<void()>& base, const std::function<void()>& medida)
{
    TemposEmPares tempos;
    for (int par = 0; par < pares; ++par) {
        double tempo[2] = {};
        for (int vez = 0; vez < 2; ++vez) {
            const int qual = (par + vez) % 2;
            const double inicio = threadCpuMs();
            (qual == 0 ? base : medida)();
            tempo[qual] = threadCpuMs() - inicio;
        }
        tempos.baseMs.push_back(tempo[0]);
        tempos.medidaMs.push_back(tempo[1]);
        tempos.razoes.push_back(tempo[1] / tempo[0]);
    }
    return tempos;
}

// The import against the raw inserts, state.range(0) pairs in one session, each pair starting
// with the other one, after an import that leaves the table filled: both sides always start by
// emptying the rows of the run before. import_per_raw is the median of the pairs' own ratios.
void ImportacaoContraInsercaoDireta(benchmark::State& state)
{
    TemposEmPares tempos;
    for (auto _ : state) {
        const Sessao sessao;
        importa();
        tempos = emPares(int(state.range(0)), [&] { insereDireto(sessao.db); }, importa);
    }
    state.counters["raw_ms"] = median(tempos.baseMs);
    state.counters["import_ms"] = median(tempos.medidaMs);
    state.counters["import_per_raw"] = median(tempos.razoes);
    state.counters["lines"] = kLines;
}

// The file whose dates give two digits of their year against the same file with four, in
// state.range(0) pairs in one session, each pair starting with the other one, after an import
// that leaves the table filled. The short year needs the current year, which the import takes
// once: goal short_per_full (the median of the pairs' own ratios) near 1.
void AnoDeDoisDigitosContraQuatro(benchmark::State& state)
{
    TemposEmPares tempos;
    for (auto _ : state) {
        const Sessao sessao;
        importa();
        tempos = emPares(
            int(state.range(0)), importa,
            [] { quadrel::conferencia::ImportaArquivoInventario(arquivos().contagemAnoCurto); });
    }
    state.counters["full_year_ms"] = median(tempos.baseMs);
    state.counters["short_year_ms"] = median(tempos.medidaMs);
    state.counters["short_per_full"] = median(tempos.razoes);
}

// A file of one 100 MB line: the import refuses it after reading a bounded piece of it.
void ImportacaoLinhaDe100MB(benchmark::State& state)
{
    const Sessao sessao;
    const QString arquivo = QDir(arquivos().dir.path()).filePath(QStringLiteral("linha-100mb.txt"));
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

BENCHMARK(ImportacoesSeguidasNaMesmaSessao)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ImportacaoContraInsercaoDireta)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(AnoDeDoisDigitosContraQuatro)->Arg(15)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ImportacaoLinhaDe100MB)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
