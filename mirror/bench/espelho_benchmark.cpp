// Invoices of 30 items each in one call of the Lumbrid layout (two pages an invoice), all on
// one delivery list, as when a whole load is printed.
//
// Recording and Pdf print 1,000 through the recording output and through PDF; invoices per
// second and each benchmark's own peak memory are reported as counters.
//
// PerInvoice/N says whether an invoice costs the same in a call of N as in a call of 100, the
// tables holding just the invoices printed: the two calls run in alternated pairs (the thread's
// CPU time) and per_invoice_ratio is the median of the pairs' ratios of the cost per invoice;
// steps_per_invoice_ratio is the same ratio counted in SQLite's virtual-machine steps. Goal:
// both near 1 at 1,000 and at 10,000.
#include "host/espelho_nota_saida.h"
#include "host/host_session.h"
#include "mirror/impressao_espelho.h"
#include "platform/bench/paired_timing.h"
#include "platform/bench/peak_memory.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/tests/statement_work.h"
#include "platform/gridprint/qt_grid_output.h"
#include "platform/gridprint/recording_output.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using platform::bench::median;
using platform::bench::threadCpuMs;

constexpr int Notas = 1000;
constexpr int ItensPorNota = 30;
constexpr int Referencia = 100;

struct Environment {
    Environment()
        : sample(dir.path())
        , session(sample)
        , janela(session.database().databaseName())
    {
        auto handle = session.handle();
        library.attach(handle);
        session.setCurrentCompany(5);
    }

    // The tables hold invoices 900001 to 900000 + `quantas` and their items, and the host has
    // selected them all.
    void notas(int quantas)
    {
        if (quantas == geradas)
            return;
        if (quantas < geradas) {
            exec(QStringLiteral("DELETE FROM tolva_ven.item_saida_produto WHERE sequencial_item >= %1").arg(10000000 + quantas * ItensPorNota));
            exec(QStringLiteral("DELETE FROM tolva_ven.nota_saida WHERE sequencial_nota_saida > %1").arg(900000 + quantas));
        } else {
            exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT %1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
                                "INSERT INTO tolva_ven.nota_saida (sequencial_nota_saida, nota_saida, codigo_empresa, codigo_cliente, "
                                "codigo_transportadora, origem, data_emissao, data_saida, codigo_natureza_operacao, "
                                "descricao_natureza_operacao, base_icms, imposto_icms, total_produtos, valor_total, tipo_frete, "
                                "placa_veiculo, quantidade_volumes, especie_volumes, marca, peso_bruto, peso_liquido, "
                                "sequencial_romaneio, ordem_carregamento) "
                                "SELECT 900000 + i, 100000 + i, 5, 15, 20, 'A', '2026-12-12', '2026-12-12', '5101', "
                                "'VENDA DE PRODUCAO DO ESTABELECIMENTO', 9000, 1080, 9000, 9000, 1, 'GOY-1022', 30, 'CAIXAS', "
                                "'LUMBRID', 2000, 1900, 503, 1 FROM n")
                     .arg(geradas + 1)
                     .arg(quantas));
            exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT %1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
                                "INSERT INTO tolva_ven.item_saida_produto (sequencial_item, sequencial_nota_saida, ordem, tipo, "
                                "sequencial_produto, quantidade, peso_liquido, valor_unitario, total_item, aliquota_icms, "
                                "codigo_situacao_tributaria) "
                                "SELECT 10000000 + i, 900001 + TRUNC(i / %3), i % %3 + 1, 1, i % 45 + 1, 1, 60, 5, 300, 12, '000' FROM n")
                     .arg(geradas * ItensPorNota)
                     .arg(quantas * ItensPorNota - 1)
                     .arg(ItensPorNota));
        }
        geradas = quantas;
        itensPorNota = valor(QStringLiteral("SELECT COUNT(*) / COUNT(DISTINCT sequencial_nota_saida) FROM tolva_ven.item_saida_produto "
                                            "WHERE sequencial_item >= 10000000"));
        QList<double> lista;
        for (int i = 1; i <= quantas; ++i)
            lista << 900000 + i;
        janela.selecionaNotas(lista);
    }

    void exec(const QString& sql)
    {
        platform::db::Query query;
        query.setDatabaseName(session.database().databaseName());
        query.setSql(sql);
        query.execSql();
    }

    double valor(const QString& sql)
    {
        platform::db::Query query;
        query.setDatabaseName(session.database().databaseName());
        query.setSql(sql);
        query.open();
        return query.field(0).asFloat();
    }

    void imprime(std::shared_ptr<platform::gridprint::GridOutput> saida)
    {
        janela.printer().setOutput(std::move(saida));
        chamaLayout();
    }

    void chamaLayout()
    {
        quadrel::espelho::TF_Espelho_Nota_Saida* F_Espelho_Nota_Saida = &janela;
        quadrel::espelho::ImprimeEspelhoLumbrid(F_Espelho_Nota_Saida);
    }

    // The thread's CPU time of one call printing `quantas` invoices to the recording output.
    // The recording of the call before is let go before the clock starts.
    double msParaImprimir(int quantas)
    {
        notas(quantas);
        janela.printer().setOutput(std::make_shared<platform::gridprint::RecordingOutput>());
        const double inicio = threadCpuMs();
        chamaLayout();
        const double ms = threadCpuMs() - inicio;
        janela.printer().setOutput(std::make_shared<platform::gridprint::RecordingOutput>());
        return ms;
    }

    // SQLite's virtual-machine steps of one call printing `quantas` invoices.
    double passosParaImprimir(int quantas)
    {
        notas(quantas);
        janela.printer().setOutput(std::make_shared<platform::gridprint::RecordingOutput>());
        const StatementWork trabalho(session.database());
        chamaLayout();
        return double(trabalho.counts().vmSteps);
    }

    QTemporaryDir dir;
    host::SampleDatabase sample;
    host::HostSession session;
    platform::db::Database library{QStringLiteral("Data_Base")};
    host::TF_Espelho_Nota_Saida janela;
    int geradas = 0;
    double itensPorNota = 0; // as recorded: 30 when every invoice got its items
};

Environment& environment()
{
    static Environment env;
    return env;
}

void Recording(benchmark::State& state)
{
    Environment& env = environment();
    env.notas(Notas);
    const PeakMemory memory;
    std::size_t pages = 0;
    for (auto _ : state) {
        auto gravacao = std::make_shared<platform::gridprint::RecordingOutput>();
        env.imprime(gravacao);
        pages = gravacao->jobs().at(0).pages.size();
    }
    state.counters["pages"] = double(pages);
    state.counters["items_per_invoice"] = env.itensPorNota;
    state.counters["invoices_per_s"] = benchmark::Counter(double(Notas), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_MB"] = memory.peakMb();
}

void Pdf(benchmark::State& state)
{
    Environment& env = environment();
    env.notas(Notas);
    const PeakMemory memory;
    const QString path = env.dir.filePath(QStringLiteral("espelhos.pdf"));
    for (auto _ : state)
        env.imprime(std::make_shared<platform::gridprint::PdfOutput>(path));
    state.counters["pdf_MB"] = QFile(path).size() / 1048576.0;
    state.counters["items_per_invoice"] = env.itensPorNota;
    state.counters["invoices_per_s"] = benchmark::Counter(double(Notas), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_MB"] = memory.peakMb();
}

void PerInvoice(benchmark::State& state)
{
    Environment& env = environment();
    const int quantas = int(state.range(0));
    const int pares = quantas >= 10000 ? 3 : 5;
    std::vector<double> referencia, medida, razoes;
    for (auto _ : state) {
        for (int par = 0; par < pares; ++par) {
            const double porNotaReferencia = env.msParaImprimir(Referencia) / Referencia;
            const double porNota = env.msParaImprimir(quantas) / quantas;
            referencia.push_back(porNotaReferencia);
            medida.push_back(porNota);
            razoes.push_back(porNota / porNotaReferencia);
        }
    }
    const double passosReferencia = env.passosParaImprimir(Referencia) / Referencia;
    const double passos = env.passosParaImprimir(quantas) / quantas;
    state.counters["invoices"] = quantas;
    state.counters["ms_per_invoice_at_100"] = median(referencia);
    state.counters["ms_per_invoice"] = median(medida);
    state.counters["per_invoice_ratio"] = median(razoes);
    state.counters["steps_per_invoice_at_100"] = passosReferencia;
    state.counters["steps_per_invoice"] = passos;
    state.counters["steps_per_invoice_ratio"] = passos / passosReferencia;
}

BENCHMARK(Recording)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(Pdf)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(PerInvoice)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace
