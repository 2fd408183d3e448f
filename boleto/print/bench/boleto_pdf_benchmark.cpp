// 1,000 slips of the four layouts written as PDF files, as GerarPDF writes them; reports slips
// per second and the process's peak memory.
#include "boleto/print/demo_layouts.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

void BM_GerarPDF(benchmark::State& state)
{
    using boleto::impressao::TipoLayout;
    QTemporaryDir temporaria;
    qputenv("TMPDIR", QFile::encodeName(temporaria.path()));
    std::vector<boleto::TTitulo> titulos;
    for (TipoLayout tipo : {TipoLayout::TBoleto, TipoLayout::TBoleto021, TipoLayout::TBoleto104, TipoLayout::TBoletoSemRegistro})
        titulos.push_back(boleto::impressao::demo::tituloDemo(tipo));
    QStringList instrucoes;
    for (auto _ : state) {
        for (qint64 i = 0; i < state.range(0); ++i) {
            boleto::TTitulo& titulo = titulos[static_cast<size_t>(i) % titulos.size()];
            titulo.ValorDocumento = boleto::Currency::fromCents(10000 + i);
            benchmark::DoNotOptimize(titulo.GerarPDF(QString(), QStringLiteral("A"), instrucoes));
        }
    }
    struct rusage uso {};
    getrusage(RUSAGE_SELF, &uso);
    state.counters["slips/s"] = benchmark::Counter(static_cast<double>(state.range(0)) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
    state.counters["peak_MB"] = static_cast<double>(uso.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_GerarPDF)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
