// What one invoice costs the database does not depend on how many invoices the call prints,
// nor on how many the tables hold: the work of every statement is counted (runs, SQLite's
// virtual-machine steps, full-scan steps), never timed.
#include "mirror_fixture.h"
#include "platform/db/tests/statement_work.h"

namespace {

using namespace quadrel::espelho;

struct Layout {
    const char* firma;
    QuadrelEspelhoEntry imprime;
    int empresa;
};

std::ostream& operator<<(std::ostream& out, const Layout& layout)
{
    return out << layout.firma;
}

class CustoPorNota : public MirrorFixture, public ::testing::WithParamInterface<Layout> {
protected:
    static constexpr int PrimeiraNota = 700000;

    // The company's invoices grow to `quantas`, each as the demo's own are: one delivery list
    // for all of them (as when a whole load is printed), three items above their fiscal
    // price, an invoice text and an observation, freight and an ICMS summary row.
    void notasAte(int quantas)
    {
        const int empresa = GetParam().empresa;
        const QString notas = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT %1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) ")
                                  .arg(geradas_ + 1)
                                  .arg(quantas);
        exec(notas
             + QStringLiteral("INSERT INTO tolva_ven.nota_saida (sequencial_nota_saida, nota_saida, codigo_empresa, codigo_cliente, "
                              "codigo_transportadora, origem, data_emissao, data_saida, codigo_natureza_operacao, "
                              "descricao_natureza_operacao, observacoes_corpo, frete, base_icms, imposto_icms, total_produtos, "
                              "valor_total, tipo_frete, placa_veiculo, quantidade_volumes, especie_volumes, marca, peso_bruto, "
                              "peso_liquido, dados_pedido, sequencial_romaneio, datas_vencimento, representante_fantasia, "
                              "ordem_carregamento) "
                              "SELECT %1 + i, 100000 + i, %2, 11, 20, 'A', '2026-12-16 00:00:00', '2026-12-16 00:00:00', '5.101', "
                              "'VENDA DE PRODUCAO DO ESTABELECIMENTO', 'Entrega agendada.', 90, 900, 108, 900, 990, 1, 'CRG-1000', "
                              "3, 'CAIXAS', 'CARGA', 310, 300, '7001', 501, '15/01/2027', 'REPRES. SUL', i FROM n")
                   .arg(PrimeiraNota)
                   .arg(empresa));
        exec(notas
             + QStringLiteral("INSERT INTO tolva_ven.item_saida_produto (sequencial_item, sequencial_nota_saida, ordem, tipo, "
                              "sequencial_produto, quantidade, peso_liquido, valor_unitario, total_item, aliquota_icms, "
                              "codigo_situacao_tributaria) "
                              "SELECT (%1 + i) * 10 + k.j, %1 + i, k.j, 1, k.j, 1, 100, 3, 300, 12, '000' "
                              "FROM n, (SELECT 1 j UNION ALL SELECT 2 UNION ALL SELECT 3) k")
                   .arg(PrimeiraNota));
        exec(notas + QStringLiteral("INSERT INTO tolva_ven.observacao_nota SELECT %1 + i, 1, 'C', 'Conferir o lacre.' FROM n").arg(PrimeiraNota));
        exec(notas + QStringLiteral("INSERT INTO tolva_ven.frete_nota SELECT %1 + i, 1, 90, 12 FROM n").arg(PrimeiraNota));
        exec(notas + QStringLiteral("INSERT INTO tolva_fis.resumo_icms_nota SELECT %1 + i, '5.101', 900, 108, 'VENDA ESTADUAL', 12 FROM n")
                         .arg(PrimeiraNota));
        geradas_ = quantas;
    }

    // The work of one call printing all the company's invoices, once the table holds `quantas`.
    StatementWork::Counts trabalhoDeImprimir(int quantas)
    {
        notasAte(quantas);
        QList<double> notas;
        for (int i = 1; i <= quantas; ++i)
            notas << PrimeiraNota + i;
        session_.setCurrentCompany(GetParam().empresa);
        janela_.selecionaNotas(notas);
        const auto paginasAntes = paginas();
        const StatementWork trabalho(session_.database());
        TF_Espelho_Nota_Saida* janela = &janela_;
        GetParam().imprime(janela);
        EXPECT_GE(paginas() - paginasAntes, std::size_t(quantas)) << "every invoice printed";
        return trabalho.counts();
    }

    std::size_t paginas() const
    {
        std::size_t total = 0;
        for (const auto& jb : gravacao_->jobs())
            total += jb.pages.size();
        return total;
    }

    int geradas_ = 0;
};

// Five more invoices cost the same after five as after fifty: no statement a layout runs for
// an invoice scans a table that grows with the invoices (the invoice query's earliest loading
// order on the delivery list, the ICMS summary, the items, observations and freight), and no
// statement runs more often as the call grows.
TEST_P(CustoPorNota, IsTheSameForFiveInvoicesAsForFifty)
{
    constexpr int N = 5;
    const StatementWork::Counts de5 = trabalhoDeImprimir(N);
    const StatementWork::Counts de10 = trabalhoDeImprimir(2 * N);
    const StatementWork::Counts de50 = trabalhoDeImprimir(10 * N);
    const StatementWork::Counts de55 = trabalhoDeImprimir(11 * N);

    const StatementWork::Counts noComeco = de10 - de5;
    const StatementWork::Counts depois = de55 - de50;
    EXPECT_EQ(depois, noComeco) << "five invoices after fifty against five after five";
    EXPECT_GT(noComeco.runs, 5 * 5) << "at least five statements an invoice were counted";
}

INSTANTIATE_TEST_SUITE_P(Layouts, CustoPorNota,
                         ::testing::Values(Layout{"cordalis", &ImprimeEspelhoCordalis, 1},
                                           Layout{"pradomar", &ImprimeEspelhoPradomar, 2},
                                           Layout{"tesqui", &ImprimeEspelhoTesqui, 4},
                                           Layout{"lumbrid", &ImprimeEspelhoLumbrid, 5},
                                           Layout{"ravessa", &ImprimeEspelhoRavessa, 3}),
                         [](const auto& info) { return std::string(info.param.firma); });

} // namespace
