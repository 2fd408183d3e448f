// Reading a CNAB 400 return file of 100,000 slips into a collection, against reading the same
// file line by line and doing nothing with the lines. Reports slips per second and the peak
// resident memory each way; each way runs in a process of its own so that one's peak does not
// hide the other's. The same pair for a CNAB 240 return of 40,000 slips (two records a slip).
// Then, for a file at the default size limit of return files, the peak of reading it against the
// peak of reading it and writing its report, as the slip files demo does.
#include "boleto/arquivos/arquivo_texto.h"
#include "boleto/cobranca.h"
#include "boleto/demo/arquivos_demo.h"
#include "boleto/registro_bancos.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <benchmark/benchmark.h>
#include <chrono>
#include <limits>
#include <map>
#include <vector>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kTitulos = 100000;

// A return file of `titulos` slips in `layout` (bank 341's CNAB 400 unless said), written once per
// run into a folder of the run's own.
const QString& arquivoDe(int titulos, boleto::demo::LayoutDemo layout = boleto::demo::LayoutDemo::Itau400)
{
    static QTemporaryDir pasta;
    static std::map<std::pair<int, int>, QString> arquivos;
    auto [lugar, novo] = arquivos.try_emplace({titulos, static_cast<int>(layout)});
    if (novo) {
        lugar->second = pasta.filePath(QStringLiteral("retorno-%1-%2.ret").arg(static_cast<int>(layout)).arg(titulos));
        boleto::arquivos::gravaLinhas(lugar->second, boleto::demo::retornoDemo(layout, titulos));
    }
    return lugar->second;
}

const QString& arquivoRetorno()
{
    return arquivoDe(kTitulos);
}

// Runs `leitura` once in a child process and returns its peak resident memory in MiB, as the
// child measures it itself (the peak over all children would hide a smaller one after a larger).
template <class Leitura>
double picoEmProcessoProprio(Leitura leitura)
{
    int canal[2];
    if (pipe(canal) != 0)
        return -1;
    const pid_t filho = fork();
    if (filho == 0) {
        close(canal[0]);
        leitura();
        rusage uso{};
        getrusage(RUSAGE_SELF, &uso);
        const long pico = uso.ru_maxrss;
        const bool escrito = write(canal[1], &pico, sizeof pico) == static_cast<ssize_t>(sizeof pico);
        _exit(escrito ? 0 : 1);
    }
    close(canal[1]);
    long pico = -1024;
    if (read(canal[0], &pico, sizeof pico) != static_cast<ssize_t>(sizeof pico))
        pico = -1024;
    close(canal[0]);
    int estado = 0;
    waitpid(filho, &estado, 0);
    return static_cast<double>(pico) / 1024.0;
}

void lePorLinhaDe(const QString& nome)
{
    QFile arquivo(nome);
    arquivo.open(QIODevice::ReadOnly);
    qint64 linhas = 0;
    while (!arquivo.atEnd()) {
        const QByteArray linha = arquivo.readLine();
        benchmark::DoNotOptimize(linha.data());
        ++linhas;
    }
    benchmark::DoNotOptimize(linhas);
}

void leCobrancaDe(const QString& nome)
{
    boleto::TCobranca cobranca;
    cobranca.NomeArquivo = nome;
    // The file (about 40 MB) is larger than the default limit, which this benchmark measures past.
    cobranca.TamanhoMaximoRetorno = std::numeric_limits<qint64>::max();
    cobranca.LerRetorno();
    benchmark::DoNotOptimize(cobranca.Titulos.Count());
}

void lePorLinha()
{
    lePorLinhaDe(arquivoRetorno());
}

void leCobranca()
{
    leCobrancaDe(arquivoRetorno());
}

void BM_RetornoLinhaALinha(benchmark::State& state)
{
    arquivoRetorno();
    for (auto _ : state)
        lePorLinha();
    state.counters["slips/s"] = benchmark::Counter(double(kTitulos) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["peak MiB"] = picoEmProcessoProprio(lePorLinha);
}

void BM_RetornoEmTitulos(benchmark::State& state)
{
    boleto::registraClassesBancos();
    arquivoRetorno();
    for (auto _ : state)
        leCobranca();
    state.counters["slips/s"] = benchmark::Counter(double(kTitulos) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["peak MiB"] = picoEmProcessoProprio(leCobranca);
}

// Both ways in pairs, the order alternated from pair to pair, so that they see the same machine:
// the time of each and the median of the pairs' ratios (reading into slips over reading line by
// line).
void emPares(benchmark::State& state, const QString& nome)
{
    using Relogio = std::chrono::steady_clock;
    boleto::registraClassesBancos();
    std::vector<double> razoes;
    double linhasMs = 0;
    double titulosMs = 0;
    bool linhasPrimeiro = true;
    for (auto _ : state) {
        const auto mede = [](auto leitura) {
            const auto inicio = Relogio::now();
            leitura();
            return std::chrono::duration<double, std::milli>(Relogio::now() - inicio).count();
        };
        double linhas = 0;
        double titulos = 0;
        if (linhasPrimeiro) {
            linhas = mede([&] { lePorLinhaDe(nome); });
            titulos = mede([&] { leCobrancaDe(nome); });
        } else {
            titulos = mede([&] { leCobrancaDe(nome); });
            linhas = mede([&] { lePorLinhaDe(nome); });
        }
        linhasPrimeiro = !linhasPrimeiro;
        linhasMs += linhas;
        titulosMs += titulos;
        razoes.push_back(titulos / linhas);
    }
    std::nth_element(razoes.begin(), razoes.begin() + razoes.size() / 2, razoes.end());
    state.counters["line_by_line_ms"] = linhasMs / double(state.iterations());
    state.counters["into_slips_ms"] = titulosMs / double(state.iterations());
    state.counters["median_ratio"] = razoes[razoes.size() / 2];
}

void BM_RetornoEmTitulosSobreLinhaALinha(benchmark::State& state)
{
    emPares(state, arquivoRetorno());
}

// A CNAB 240 return of bank 104: each slip is a segment T and a segment U, each record checked
// for its bank, batch and sequence.
void BM_Retorno240EmTitulosSobreLinhaALinha(benchmark::State& state)
{
    emPares(state, arquivoDe(40000, boleto::demo::LayoutDemo::Caixa240));
}

// A file of 83,000 slips: 33.4 MB, just under the 32 MiB that LerRetorno takes by default.
constexpr int kTitulosNoLimite = 83000;

const QString& arquivoNoLimite()
{
    return arquivoDe(kTitulosNoLimite);
}

void leNoLimite(bool comRelatorio)
{
    boleto::TCobranca cobranca;
    cobranca.NomeArquivo = arquivoNoLimite();
    if (!cobranca.LerRetorno() || cobranca.Titulos.Count() != kTitulosNoLimite)
        std::abort();
    if (comRelatorio) {
        QTemporaryDir pasta;
        boleto::arquivos::gravaRelatorio(cobranca, pasta.filePath(QStringLiteral("relatorio.txt")));
    }
    benchmark::DoNotOptimize(cobranca.Titulos.Count());
}

// The peak of reading the file alone and of reading it and writing its report; the report is
// to stay within a small multiple of what the reading holds.
void BM_RetornoNoLimiteComRelatorio(benchmark::State& state)
{
    boleto::registraClassesBancos();
    arquivoNoLimite();
    for (auto _ : state)
        leNoLimite(true);
    const double leitura = picoEmProcessoProprio([] { leNoLimite(false); });
    const double comRelatorio = picoEmProcessoProprio([] { leNoLimite(true); });
    state.counters["read_peak_MiB"] = leitura;
    state.counters["read_and_report_peak_MiB"] = comRelatorio;
    state.counters["report_over_read"] = comRelatorio / leitura;
}

BENCHMARK(BM_RetornoLinhaALinha)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RetornoEmTitulos)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RetornoEmTitulosSobreLinhaALinha)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Retorno240EmTitulosSobreLinhaALinha)->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_RetornoNoLimiteComRelatorio)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
