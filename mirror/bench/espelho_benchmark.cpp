// 1,000 invoices of 30 items each in one call of the Lumbrid layout (two pages an invoice),
// through the recording output and through PDF; invoices per second and each benchmark's own
// peak memory are reported as counters.
#include "host/espelho_nota_saida.h"
#include "host/host_session.h"
#include "mirror/impressao_espelho.h"
#include "platform/bench/peak_memory.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/gridprint/qt_grid_output.h"
#include "platform/gridprint/recording_output.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Notas = 1000;
constexpr int ItensPorNota = 30;

struct Environment {
    Environment()
        : sample(dir.path())
        , session(sample)
        , janela(session.database().databaseName())
    {
        auto handle = session.handle();
        library.attach(handle);
        exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                            "INSERT INTO tolva_ven.nota_saida (sequencial_nota_saida, nota_saida, codigo_empresa, codigo_cliente, "
                            "codigo_transportadora, origem, data_emissao, data_saida, codigo_natureza_operacao, "
                            "descricao_natureza_operacao, base_icms, imposto_icms, total_produtos, valor_total, tipo_frete, "
                            "placa_veiculo, quantidade_volumes, especie_volumes, marca, peso_bruto, peso_liquido, "
                            "sequencial_romaneio, ordem_carregamento) "
                            "SELECT 900000 + i, 100000 + i, 5, 15, 20, 'A', '2026-12-12', '2026-12-12', '5101', "
                            "'VENDA DE PRODUCAO DO ESTABELECIMENTO', 9000, 1080, 9000, 9000, 1, 'GOY-1022', 30, 'CAIXAS', "
                            "'LUMBRID', 2000, 1900, 503, 1 FROM n")
                 .arg(Notas));
        exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                            "INSERT INTO tolva_ven.item_saida_produto (sequencial_item, sequencial_nota_saida, ordem, tipo, "
                            "sequencial_produto, quantidade, peso_liquido, valor_unitario, total_item, aliquota_icms, "
                            "codigo_situacao_tributaria) "
                            "SELECT 10000000 + i, 900001 + TRUNC(i / %2), i % %2 + 1, 1, i % 45 + 1, 1, 60, 5, 300, 12, '000' FROM n")
                 .arg(Notas * ItensPorNota - 1)
                 .arg(ItensPorNota));
        itensPorNota = valor(QStringLiteral("SELECT COUNT(*) / COUNT(DISTINCT sequencial_nota_saida) FROM tolva_ven.item_saida_produto "
                                            "WHERE sequencial_item >= 10000000"));
        QList<double> notas;
        for (int i = 1; i <= Notas; ++i)
            notas << 900000 + i;
        session.setCurrentCompany(5);
        janela.selecionaNotas(notas);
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
        quadrel::espelho::TF_Espelho_Nota_Saida* F_Espelho_Nota_Saida = &janela;
        quadrel::espelho::ImprimeEspelhoLumbrid(F_Espelho_Nota_Saida);
    }

    QTemporaryDir dir;
    host::SampleDatabase sample;
    host::HostSession session;
    platform::db::Database library{QStringLiteral("Data_Base")};
    host::TF_Espelho_Nota_Saida janela;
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
    const PeakMemory memory;
    const QString path = env.dir.filePath(QStringLiteral("espelhos.pdf"));
    for (auto _ : state)
        env.imprime(std::make_shared<platform::gridprint::PdfOutput>(path));
    state.counters["pdf_MB"] = QFile(path).size() / 1048576.0;
    state.counters["items_per_invoice"] = env.itensPorNota;
    state.counters["invoices_per_s"] = benchmark::Counter(double(Notas), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_MB"] = memory.peakMb();
}

BENCHMARK(Recording)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(Pdf)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace
