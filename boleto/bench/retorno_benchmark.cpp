// Reading a CNAB 400 return file of 100,000 slips into a collection, against reading the same
// file line by line and doing nothing with the lines. Reports slips per second and the peak
// resident memory each way; each way runs in a process of its own so that one's peak does not
// hide the other's.
#include "boleto/arquivos/arquivo_texto.h"
#include "boleto/cobranca.h"
#include "boleto/demo/arquivos_demo.h"
#include "boleto/registro_bancos.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <limits>
#include <vector>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kTitulos = 100000;

const QString& arquivoRetorno()
{
    static QTemporaryDir pasta;
    static const QString nome = [] {
        const QString caminho = pasta.filePath(QStringLiteral("retorno-100000.ret"));
        boleto::arquivos::gravaLinhas(caminho, boleto::demo::retornoDemo(boleto::demo::LayoutDemo::Itau400, kTitulos));
        return caminho;
    }();
    return nome;
}

// Runs `leitura` once in a child process and returns its peak resident memory in MiB.
template <class Leitura>
double picoEmProcessoProprio(Leitura leitura)
{
    const pid_t filho = fork();
    if (filho == 0) {
        leitura();
        _exit(0);
    }
    int estado = 0;
    waitpid(filho, &estado, 0);
    rusage uso{};
    getrusage(RUSAGE_CHILDREN, &uso);
    return static_cast<double>(uso.ru_maxrss) / 1024.0;
}

void lePorLinha()
{
    QFile arquivo(arquivoRetorno());
    arquivo.open(QIODevice::ReadOnly);
    qint64 linhas = 0;
    while (!arquivo.atEnd()) {
        const QByteArray linha = arquivo.readLine();
        benchmark::DoNotOptimize(linha.data());
        ++linhas;
    }
    benchmark::DoNotOptimize(linhas);
}

void leCobranca()
{
    boleto::TCobranca cobranca;
    cobranca.NomeArquivo = arquivoRetorno();
    // The file (about 40 MB) is larger than the default limit, which this benchmark measures past.
    cobranca.TamanhoMaximoRetorno = std::numeric_limits<qint64>::max();
    cobranca.LerRetorno();
    benchmark::DoNotOptimize(cobranca.Titulos.Count());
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

// Both ways in turns, so that they see the same machine: the time of each and the median of the
// turns' ratios (reading into slips over reading line by line).
void BM_RetornoEmTitulosSobreLinhaALinha(benchmark::State& state)
{
    using Relogio = std::chrono::steady_clock;
    boleto::registraClassesBancos();
    arquivoRetorno();
    std::vector<double> razoes;
    double linhasMs = 0;
    double titulosMs = 0;
    for (auto _ : state) {
        const auto inicio = Relogio::now();
        lePorLinha();
        const auto meio = Relogio::now();
        leCobranca();
        const auto fim = Relogio::now();
        const double linhas = std::chrono::duration<double, std::milli>(meio - inicio).count();
        const double titulos = std::chrono::duration<double, std::milli>(fim - meio).count();
        linhasMs += linhas;
        titulosMs += titulos;
        razoes.push_back(titulos / linhas);
    }
    std::nth_element(razoes.begin(), razoes.begin() + razoes.size() / 2, razoes.end());
    state.counters["line_by_line_ms"] = linhasMs / double(state.iterations());
    state.counters["into_slips_ms"] = titulosMs / double(state.iterations());
    state.counters["median_ratio"] = razoes[razoes.size() / 2];
}

BENCHMARK(BM_RetornoLinhaALinha)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RetornoEmTitulos)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RetornoEmTitulosSobreLinhaALinha)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
