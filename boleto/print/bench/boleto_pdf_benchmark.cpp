// 1,000 slips of the four layouts written as PDF files, as GerarPDF writes them; reports slips
// per second and the peak memory of the writing.
#include "boleto/print/demo_layouts.h"
#include "platform/bench/peak_memory.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Cycles through four prepared slips, so the cost of building demo data stays outside the timed
// loop.
void BM_GerarPDF(benchmark::State& state)
{
    using boleto::impressao::TipoLayout;
    QTemporaryDir temporaria;
    // Qt takes its temporary directory from TMPDIR on Unix; this one is deleted with its contents
    // when temporaria goes out of scope.
    qputenv("TMPDIR", QFile::encodeName(temporaria.path()));
    std::vector<boleto::TTitulo> titulos;
    for (TipoLayout tipo : {TipoLayout::TBoleto, TipoLayout::TBoleto021, TipoLayout::TBoleto104, TipoLayout::TBoletoSemRegistro})
        titulos.push_back(boleto::impressao::demo::tituloDemo(tipo));
    QStringList instrucoes;
    const PeakMemory memoria;
    for (auto _ : state) {
        for (qint64 i = 0; i < state.range(0); ++i) {
            boleto::TTitulo& titulo = titulos[static_cast<size_t>(i) % titulos.size()];
            // The amount differs for each slip of a run: i = 0 gives 100.00 and i = 999 gives
            // 109.99.
            titulo.ValorDocumento = boleto::Currency::fromCents(10000 + i);
            benchmark::DoNotOptimize(titulo.GerarPDF(QString(), QStringLiteral("A"), instrucoes));
        }
    }
    // Slips per iteration times iterations, divided by wall-clock time because of UseRealTime.
    state.counters["slips/s"] = benchmark::Counter(static_cast<double>(state.range(0)) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
    state.counters["peak_MB"] = memoria.peakMb();
}
BENCHMARK(BM_GerarPDF)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace
