// Every layout (and Ravessa with its IPI columns) with each field at the widest value its
// column holds, and with ordinary wide values (1.234,567 kg, 90.000,00 of freight, notes of
// 150 characters): no character is printed over another, and each wide figure lands where
// the fitting rule puts it.
#include "mirror_fixture.h"
#include "platform/format/tests/qstring_printer.h"

#include <initializer_list>
#include <map>
#include <tuple>

namespace {

using namespace quadrel::espelho;

struct Chamada {
    const char* firma;
    QuadrelEspelhoEntry layout;
    int empresa;
    QList<double> notas;
};

const Chamada Chamadas[] = {
    {"cordalis", &ImprimeEspelhoCordalis, 1, {1001, 1002}},
    {"pradomar", &ImprimeEspelhoPradomar, 2, {2001}},
    {"tesqui", &ImprimeEspelhoTesqui, 4, {4001}},
    {"lumbrid", &ImprimeEspelhoLumbrid, 5, {5001, 5002, 5003}},
    {"ravessa", &ImprimeEspelhoRavessa, 3, {3001, 3002}},
    {"ravessa com IPI", &ImprimeEspelhoRavessa, 6, {6001}},
};

class Larguras : public MirrorFixture {
protected:
    // The sample database declares no widths. The columns are read as the invoices' own: amounts
    // of 11 digits with 2 decimals (-999.999.999,99), quantities and weights of 8 with 3
    // (-99.999,999), rates of 5 with 2 (-999,99), invoice numbers and counts of volumes of 9
    // digits and product codes of 15; a text has no limit, and 300 characters are more than
    // any line of any form holds. `sinal` chooses the negative or the positive end. The texts
    // the layouts cut into lines by length (the invoices' observations) take one line's length,
    // so that every body still fits its form; a note that is there gets the widest text.
    void comOsMaisLargos(int sinal)
    {
        const QString w = QStringLiteral("'%1'").arg(QString(300, u'W'));
        const QString dinheiro = QString::number(sinal * 999999999.99, 'f', 2);
        const QString quantidade = QString::number(sinal * 99999.999, 'f', 3);
        const QString aliquota = QString::number(sinal * 999.99, 'f', 2);
        exec(QStringLiteral("UPDATE tolva_fis.empresa SET razao_social = %1, nome_fantasia = %1, endereco = %1, cidade = %1, "
                            "uf = %1, cnpj = %1, inscricao_estadual = %1").arg(w));
        exec(QStringLiteral("UPDATE tolva_ven.cliente SET nome = %1, cgc = '99999999999999', endereco = %1, bairro = %1, cep = %1, "
                            "cidade = %1, fone = %1, uf = 'V' || %1, inscricao_estadual = %1").arg(w));
        exec(QStringLiteral("UPDATE tolva_ven.transportadora SET razao_social = %1, cgc = %1, endereco = %1, cidade = %1, uf = %1, "
                            "inscricao_estadual = %1").arg(w));
        exec(QStringLiteral("UPDATE tolva_rh.funcionario SET nome = %1").arg(w));
        exec(QStringLiteral("UPDATE tolva_ven.nota_saida SET nota_saida = 999000000 + nota_saida, codigo_natureza_operacao = %1, "
                            "descricao_natureza_operacao = %1, "
                            "desconto_promocional = CASE WHEN desconto_promocional > 0 THEN 999.99 ELSE 0 END, "
                            "desconto_concedido = CASE WHEN desconto_concedido > 0 THEN 999.99 ELSE 0 END, "
                            "observacoes_corpo = CASE WHEN observacoes_corpo IS NULL THEN NULL "
                            "WHEN codigo_empresa IN (3, 6) THEN '%4' ELSE '%5' END, observacoes = %1, "
                            "frete = %2, base_icms = %2, imposto_icms = %2, base_icms_substituicao = %2, imposto_icms_substituicao = %2, "
                            "total_produtos = %2, despesas_acessorias = %2, valor_total_ipi = %2, valor_total = %2, "
                            "placa_veiculo = %1, quantidade_volumes = 999999999, especie_volumes = %1, marca = %1, "
                            "peso_bruto = %3, peso_liquido = %3, dados_pedido = %1, datas_vencimento = %1, "
                            "representante_fantasia = %1, selo_fiscal = %1")
                 .arg(w, dinheiro, quantidade, QString(150, u'O'), QString(140, u'O')));
        exec(QStringLiteral("UPDATE tolva_ven.item_saida_produto SET descricao = %1, "
                            "observacao_corpo = CASE WHEN observacao_corpo IS NULL THEN NULL ELSE %1 END, desconto_suframa = %2, "
                            "quantidade = %3, peso_liquido = %3, valor_unitario = %2, total_item = %2, aliquota_icms = %4, "
                            "aliquota_ipi = %4, valor_ipi = %2, codigo_situacao_tributaria = %1")
                 .arg(w, dinheiro, quantidade, aliquota));
        exec(QStringLiteral("UPDATE tolva_ven.produto SET codigo_produto = '999999999999999', descricao = %1, "
                            "codigo_unidade_medida = %1").arg(w));
        exec(QStringLiteral("UPDATE tolva_fis.classificacao_fiscal SET codigo_classificacao = %1, codigo_ncm = %1").arg(w));
        exec(QStringLiteral("UPDATE tolva_ven.frete_nota SET valor = %1, aliquota_icms = %2").arg(dinheiro, aliquota));
        exec(QStringLiteral("UPDATE tolva_fis.resumo_icms_nota SET codigo_natureza_operacao = %1, base_calculo = %2, "
                            "imposto_debitado = %2, observacao = %1, aliquota = %3").arg(w, dinheiro, aliquota));
        exec(QStringLiteral("UPDATE tolva_ven.item_preco SET preco = 999999999.99"));
        exec(QStringLiteral("UPDATE tolva_ven.observacao_nota SET observacao = CASE WHEN sequencial_nota_saida IN "
                            "(SELECT sequencial_nota_saida FROM tolva_ven.nota_saida WHERE codigo_empresa IN (3, 6)) "
                            "THEN '%1' ELSE '%2' END").arg(QString(139, u'B'), QString(140, u'B')));
    }

    // Weights and quantities of 1.234,567 kg, freight of 90.000,00 and notes of 150 characters.
    void comOrdinariosLargos()
    {
        exec(QStringLiteral("UPDATE tolva_ven.item_saida_produto SET quantidade = 1234.567, peso_liquido = 1234.567 "
                            "WHERE sequencial_produto IS NOT NULL"));
        exec(QStringLiteral("UPDATE tolva_ven.item_saida_produto SET observacao_corpo = '%1', desconto_suframa = 12.34 "
                            "WHERE observacao_corpo IS NOT NULL").arg(QString(150, u'N')));
        exec(QStringLiteral("UPDATE tolva_ven.nota_saida SET frete = 90000"));
    }

    void imprimeCadaLayout(const std::string& caso)
    {
        for (const Chamada& chamada : Chamadas)
            imprimeLayout(caso, chamada);
    }

    void imprimeLayout(const std::string& caso, const Chamada& chamada)
    {
        gravacao_->clear();
        // Tesqui and Lumbrid leave their geometry on the component; the others print on the
        // component's own, as the host designs it.
        auto& componente = janela_.printer();
        componente.setTamanhoQteLinhas(72);
        componente.setTamanhoQteColunas(170);
        componente.setTamanhoQteLPP(6);
        const std::string falha = falhaAoImprimir(chamada.layout, chamada.empresa, chamada.notas);
        ASSERT_EQ(falha, "") << caso << ", " << chamada.firma;
        confereNoPdf(caso + ", " + chamada.firma);
        impresso_[chamada.firma] = gravacao_->jobs();
    }

    // The text that ends in a column of a line of a page of the firm's print job.
    QString terminaEm(const char* firma, int pagina, int linha, int ultimaColuna, qsizetype tamanho) const
    {
        const auto& job = impresso_.at(firma).at(0);
        const QString texto = platform::gridprint::textGrid(job.pages.at(pagina - 1), job.geometry).at(linha - 1);
        return texto.mid(ultimaColuna - tamanho, tamanho);
    }

    struct Onde {
        const char* firma;
        int pagina, linha, ultimaColuna;
        const char* texto;  // with the blank or the value before it
    };
    void confere(std::initializer_list<Onde> ondes) const
    {
        for (const Onde& o : ondes) {
            const QString esperado = QString::fromUtf8(o.texto);
            EXPECT_EQ(terminaEm(o.firma, o.pagina, o.linha, o.ultimaColuna, esperado.size()), esperado)
                << o.firma << " page " << o.pagina << " line " << o.linha << " column " << o.ultimaColuna << ":\n|"
                << terminaEm(o.firma, o.pagina, o.linha, o.ultimaColuna, o.ultimaColuna).toStdString() << "|";
        }
    }

    std::map<std::string, std::vector<platform::gridprint::GridJob>> impresso_;
};

// Where the figures land: an aligned figure ends where its column ends (the layout's column plus
// its width less one) and grows to the left into blank cells, a blank after the value before
// it; one that finds no room shows "#" in its cells; a text ends where the next value's cells
// begin, a blank before its first character.
TEST_F(Larguras, NegativeEndOfEveryColumnPrintsNothingOverAnything)
{
    comOsMaisLargos(-1);
    imprimeCadaLayout("negativos");
    const QString transportar = QStringLiteral("A TRANSPORTAR") + QString(12, u'.');
    const QString transporte = QStringLiteral("DE TRANSPORTE") + QString(12, u'.');
    confere({
        // Tesqui's first item line: code (11, 7 wide), quantity (79, 7), unit price (124, 10), total (145, 10).
        {"tesqui", 1, 31, 17, "  999999999999999"},
        {"tesqui", 1, 31, 85, " -99999,999"},
        {"tesqui", 1, 31, 115, " -100000,00"},
        {"tesqui", 1, 31, 133, " -999.999.999,99"},
        {"tesqui", 1, 31, 154, " -999.999.999,99"},
        {"tesqui", 1, 31, 163, "-1000,0"},
        // Cordalis: a code of 15 digits has four cells before its column; the note row is cut a
        // blank before the SUFRAMA discount, which has no room on its left and runs on to the
        // right; a fiscal price takes the cells from a blank after its code onwards.
        {"cordalis", 1, 21, 11, "    #######"},
        {"cordalis", 1, 21, 66, " -99999,999"},
        {"cordalis", 1, 21, 144, " -999.999.999,99"},
        {"cordalis", 1, 34, 154, "W -999.999.999,99"},
        {"cordalis", 1, 43, 162, " -999.999.999,99"},
        {"cordalis", 1, 56, 16, " 999999999999999"},
        {"cordalis", 1, 56, 31, " 999999999999999 999.999.999,99"},
        // Lumbrid: the unit price (122, 9 wide) grows up to a blank after the quantity (103, 12);
        // the ICMS base (3, 10 wide) takes the line's first two cells and runs on to the right.
        {"lumbrid", 1, 32, 130, " -99.999,999 -999.999.999,99"},
        {"lumbrid", 1, 60, 16, "-999.999.999,99 "},
        {"lumbrid", 1, 60, 49, " -999.999.999,99"},
        // Ravessa with IPI: the quantity (95, 7 wide) meets the measure at 92 and the unit price at
        // 103; the ICMS rate moves a cell left to keep a blank before the IPI rate, which then has
        // no room; the IPI value (154, 8 wide) runs on to the right, up to the page's edge.
        {"ravessa com IPI", 1, 28, 101, "WWW#######"},
        {"ravessa com IPI", 1, 28, 136, " -999.999.999,99"},
        {"ravessa com IPI", 1, 28, 166, " -999,99 ##### -999999999,99"},
        {"ravessa com IPI", 1, 58, 50, "         VALOR DA PRESTACAO R$     -999.999.999,99"},
        {"ravessa", 1, 59, 80, "Base Cálculo FRETE: #########   Valor ICMS Fret ######### Aliq: -999,99"},
    });
    // The carried amounts in 12 characters per inch end where the layout places them (the 9 and 10
    // characters from columns 66 and 65: 80 and 80 2/3 cells); the leader gives way to them.
    EXPECT_EQ(escritasDe(impresso_.at("lumbrid").at(0), 2, 52), (std::vector<std::tuple<int, QString, int>>{
                                              {8, transportar, 32}, {51, QStringLiteral("-19.999.999.999,80"), 32}}));
    EXPECT_EQ(escritasDe(impresso_.at("lumbrid").at(0), 3, 32), (std::vector<std::tuple<int, QString, int>>{
                                              {8, transporte, 32}, {50, QStringLiteral(" -19.999.999.999,80"), 32}}));
}

TEST_F(Larguras, PositiveEndOfEveryColumnPrintsNothingOverAnything)
{
    comOsMaisLargos(1);
    imprimeCadaLayout("positivos");
    confere({
        {"pradomar", 1, 21, 144, "  999.999.999,99"},
        // A carrier's document of 300 characters is a code: never cut, so marked to the page's edge.
        {"cordalis", 1, 48, 170, " #################################"},
        {"cordalis", 1, 41, 98, "FRETE R$ 999.999.999,99"},
        {"ravessa com IPI", 1, 58, 50, "         VALOR DA PRESTACAO R$      999.999.999,99"},
        {"ravessa", 1, 59, 79, "Base Cálculo FRETE: #########   Valor ICMS Fret ######### Aliq: 999,99"},
    });
    EXPECT_EQ(escritasDe(impresso_.at("lumbrid").at(0), 2, 52), (std::vector<std::tuple<int, QString, int>>{
                                              {8, QStringLiteral("A TRANSPORTAR") + QString(13, u'.'), 32},
                                              {51, QStringLiteral(" 19.999.999.999,80"), 32}}));
}

TEST_F(Larguras, OrdinaryWideValuesPrintNothingOverAnything)
{
    comOrdinariosLargos();
    imprimeCadaLayout("ordinarios");
    confere({
        // 1.234,567 kg: the quantity ends in the column's last cell, 85, before the classification.
        {"tesqui", 1, 31, 87, " 1234,56701"},
        {"cordalis", 1, 21, 66, " 1234,567"},
        {"cordalis", 1, 32, 103, " 1234,567"},
        {"lumbrid", 1, 32, 80, " 1.234,567"},
        // Notes of 150 characters stop a blank before the SUFRAMA discount's cells.
        {"cordalis", 1, 34, 149, "N     12,34"},
        {"lumbrid", 5, 52, 74, "N     12,34"},
        // 90.000,00 of freight and its ICMS of 10.800,00, which takes the caption's colon cell.
        {"ravessa", 1, 59, 78, "Base Cálculo FRETE: 90.000,00   Valor ICMS Fret 10.800,00 Aliq: 12,00"},
        {"ravessa com IPI", 1, 58, 50, "VALOR DA PRESTACAO R$           90.000,00"},
        {"cordalis", 1, 41, 93, "FRETE R$ 90.000,00"},
    });
}

// Ordinary values wider than their cells: a figure or a code takes the blank cells on its left,
// a blank after the value before it, then the blank cells on its right, a blank before the
// value after it; "#" only where neither side holds it. Each of these was printed whole before.
TEST_F(Larguras, OrdinaryValuesWiderThanTheirCellsTakeBlankCellsOnEitherSide)
{
    // Ravessa with IPI: measure at 92, quantity padded to 7 from 95 (ends at 101), unit price
    // padded to 10 from 103 (ends at 112). A litre leaves a blank cell before the quantity's.
    exec(QStringLiteral("UPDATE tolva_ven.produto SET codigo_unidade_medida = 'L' WHERE sequencial_produto = 7"));
    exec(QStringLiteral("UPDATE tolva_ven.item_saida_produto SET quantidade = CASE ordem WHEN 1 THEN 1234.567 WHEN 2 THEN 12345.25 "
                        "ELSE 99999.999 END WHERE sequencial_nota_saida = 6001"));
    // Lumbrid: product codes padded to 5 from column 1, description at 11; the ICMS base padded
    // to 10 from column 3 (ends at 12), the ICMS at 40.
    exec(QStringLiteral("UPDATE tolva_ven.produto SET codigo_produto = CASE sequencial_produto WHEN 1 THEN 110070 "
                        "WHEN 2 THEN 12345678 ELSE 123456789012345 END WHERE sequencial_produto IN (1, 2, 3)"));
    exec(QStringLiteral("UPDATE tolva_ven.nota_saida SET base_icms = 10000000 WHERE sequencial_nota_saida = 5001"));
    // Fiscal prices: codes padded to 7 from 34 and 58, prices padded to 12 from 19, 43 and 67
    // (ending at 30, 54 and 78). Products 5 and 10 head the second column, or follow in the third.
    exec(QStringLiteral("UPDATE tolva_ven.produto SET codigo_produto = 123456789012345 WHERE sequencial_produto IN (5, 10)"));
    for (const Chamada& chamada : {Chamada{"cordalis", &ImprimeEspelhoCordalis, 1, {1001}},
                                   Chamada{"pradomar", &ImprimeEspelhoPradomar, 2, {2001}},
                                   Chamada{"tesqui", &ImprimeEspelhoTesqui, 4, {4001}},
                                   Chamada{"lumbrid", &ImprimeEspelhoLumbrid, 5, {5001}},
                                   Chamada{"ravessa com IPI", &ImprimeEspelhoRavessa, 6, {6001}}})
        imprimeLayout("ordinarios acima da largura", chamada);
    confere({
        {"ravessa com IPI", 1, 28, 112, "L 1234,567       2,50"},
        {"ravessa com IPI", 1, 29, 112, "UN 12345,25      5,00"},
        {"ravessa com IPI", 1, 30, 112, "UN 99999,999     7,50"},
        {"lumbrid", 1, 32, 36, "110070    PICANHA BOVINA RESFRIADA 1"},
        {"lumbrid", 1, 33, 28, "12345678  ALCATRA COMPLETA 2"},
        // Fifteen digits run into the description: the last resort.
        {"lumbrid", 1, 34, 20, "#####     COXAO MOLE"},
        {"lumbrid", 1, 60, 14, "10.000.000,00 "},
        {"cordalis", 1, 55, 54, "51,00 123456789012345   55,00"},
        {"cordalis", 1, 56, 78, "56,00 123456789012345   60,00"},
        {"pradomar", 1, 55, 54, "52,00 123456789012345   60,00"},
        {"tesqui", 1, 76, 54, "51,00 123456789012345   55,00"},
        {"tesqui", 1, 77, 78, "56,00 123456789012345   60,00"},
    });
}

} // namespace
