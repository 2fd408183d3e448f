// Barcodes and typeable lines of 1,000,000 slips across the 29 banks; reports slips per second.
#include "boleto/codigo_barras.h"
#include "boleto/demo/boletos_demo.h"
#include "boleto/registro_bancos.h"

#include <benchmark/benchmark.h>

namespace {

void BM_CodigoBarraELinhaDigitavel(benchmark::State& state)
{
    boleto::registraClassesBancos();
    std::vector<boleto::TTitulo> titulos = boleto::demo::titulosDemo();
    // The amount changes from round to round, so no two slips of a bank are alike.
    const qsizetype porBanco = state.range(0) / static_cast<qsizetype>(titulos.size()) + 1;
    for (auto _ : state) {
        qint64 feitos = 0;
        for (qsizetype i = 0; i < porBanco && feitos < state.range(0); ++i) {
            for (boleto::TTitulo& titulo : titulos) {
                if (feitos == state.range(0))
                    break;
                titulo.ValorDocumento = boleto::Currency::fromCents(10000 + i);
                const boleto::TCobCodBar codigo = titulo.CodigoBarra();
                benchmark::DoNotOptimize(codigo.LinhaDigitavel());
                ++feitos;
            }
        }
    }
    state.counters["slips/s"] = benchmark::Counter(static_cast<double>(state.range(0)) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CodigoBarraELinhaDigitavel)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
