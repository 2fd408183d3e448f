// The shared print flow and the behaviour of each layout on the sample database: the print
// dialog, preview mode, errors in mid-job, the page geometry and the branches of each form.
#include "janela_de_teste.h"
#include "mirror/fluxo_impressao.h"
#include "mirror/grade.h"
#include "mirror_fixture.h"
#include "platform/format/tests/qstring_printer.h"

#include <functional>
#include <initializer_list>
#include <utility>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

using namespace quadrel::espelho;

ConsultaDeTeste& deTeste(ConsultaEspelho& consulta)
{
    return static_cast<ConsultaDeTeste&>(consulta);
}

// A line of the grid from its texts, each at its 1-based column, trailing blanks removed.
QString linhaDe(std::initializer_list<std::pair<int, QString>> textos)
{
    QString linha;
    for (const auto& [coluna, texto] : textos) {
        if (linha.size() < coluna - 1 + texto.size())
            linha = linha.leftJustified(coluna - 1 + int(texto.size()), u' ');
        linha.replace(coluna - 1, texto.size(), texto);
    }
    while (linha.endsWith(u' '))
        linha.chop(1);
    return linha;
}

using PrintFlow = MirrorFixture;

TEST_F(PrintFlow, ACancelledPrintDialogTouchesNoQueryAndOpensNoJob)
{
    JanelaDeTeste janela(janela_);
    janela.respostaDoDialogo = false;
    for (QuadrelEspelhoEntry layout : {&ImprimeEspelhoCordalis, &ImprimeEspelhoPradomar, &ImprimeEspelhoTesqui,
                                       &ImprimeEspelhoLumbrid, &ImprimeEspelhoRavessa})
        imprime(layout, 1, {1001}, &janela);
    EXPECT_EQ(janela.dialogos, 5);
    EXPECT_TRUE(janela.log.isEmpty()) << janela.log.join(u' ').toStdString();
    EXPECT_TRUE(gravacao_->jobs().empty());
    EXPECT_FALSE(janela_.printer().Aberto());
    // Nor does the Tesqui layout change the page geometry.
    EXPECT_EQ(janela_.printer().TamanhoQteLinhas(), 72);
}

TEST_F(PrintFlow, PreviewModeSkipsTheDialogAndClosesIntoThePreview)
{
    JanelaDeTeste janela(janela_);
    janela_.printer().setPreview(true);
    imprime(&ImprimeEspelhoPradomar, 2, {2001}, &janela);
    EXPECT_EQ(janela.dialogos, 0);
    ASSERT_EQ(gravacao_->jobs().size(), 1u);
    EXPECT_TRUE(job().preview);
    EXPECT_EQ(job().pages.size(), 1u);
}

TEST_F(PrintFlow, NoSelectedInvoiceOpensAndClosesAnEmptyJob)
{
    imprime(&ImprimeEspelhoCordalis, 1, {});
    ASSERT_EQ(gravacao_->jobs().size(), 1u);
    EXPECT_FALSE(job().hasOutput());
}

TEST_F(PrintFlow, AMissingColumnClosesTheJobWithoutTheHalfWrittenInvoiceAndReachesTheCaller)
{
    JanelaDeTeste janela(janela_);
    // Only the second invoice (a discount) reads the products' total of its items.
    deTeste(janela.Q_Item_Nota()).esconde(QStringLiteral("TOTAL_PRODUTOS"));
    try {
        imprime(&ImprimeEspelhoCordalis, 1, {1001, 1002}, &janela);
        FAIL() << "the error did not reach the caller";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Field 'TOTAL_PRODUTOS' not found");
    }
    EXPECT_FALSE(janela_.printer().Aberto());
    ASSERT_EQ(gravacao_->jobs().size(), 1u);
    ASSERT_EQ(job().pages.size(), 1u);  // the first invoice, whole
    EXPECT_TRUE(linha(0, 1, 5).endsWith(QStringLiteral("005101")));
    EXPECT_TRUE(linha(0, 1, 62).contains(QStringLiteral("Motorista: JOAO BATISTA DE SOUZA")));

    // Failing on the first invoice leaves nothing to print.
    gravacao_->clear();
    deTeste(janela.Q_Imprime_Nota()).esconde(QStringLiteral("DATA_SAIDA"));
    EXPECT_THROW(imprime(&ImprimeEspelhoPradomar, 2, {2001}, &janela), std::runtime_error);
    ASSERT_EQ(gravacao_->jobs().size(), 1u);
    EXPECT_FALSE(job().hasOutput());
}

TEST_F(PrintFlow, AFailureAfterAWholeInvoiceKeepsThatInvoice)
{
    // The step after an invoice (the move to the next row, the new page) fails: the invoice
    // written before it is printed; only an invoice that was being written is dropped.
    const struct {
        const char* caso;
        const char* erro;
        std::function<void(JanelaDeTeste&)> arma;
    } casos[] = {
        {"Next", "Q_Imprime_Nota: falha no Next", [](JanelaDeTeste& j) { deTeste(j.Q_Imprime_Nota()).falhaNoNext(1); }},
        {"segundo Next", "Q_Imprime_Nota: falha no Next", [](JanelaDeTeste& j) { deTeste(j.Q_Imprime_Nota()).falhaNoNext(2); }},
        {"nova página", "NOVA PÁGINA: falha de teste", [](JanelaDeTeste& j) { j.componente().falhaNaNovaPagina = true; }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        gravacao_->clear();
        JanelaDeTeste janela(janela_);
        caso.arma(janela);
        try {
            imprime(&ImprimeEspelhoCordalis, 1, {1001, 1002}, &janela);
            ADD_FAILURE() << "the error did not reach the caller";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), caso.erro);
        }
        EXPECT_FALSE(janela_.printer().Aberto());
        ASSERT_EQ(gravacao_->jobs().size(), 1u);
        const std::size_t paginas = std::string_view(caso.caso) == "segundo Next" ? 2 : 1;
        ASSERT_EQ(job().pages.size(), paginas);
        EXPECT_TRUE(linha(0, 1, 5).endsWith(QStringLiteral("005101")));
        EXPECT_TRUE(linha(0, 1, 62).contains(QStringLiteral("Motorista: JOAO BATISTA DE SOUZA")));
        if (paginas == 2) {
            EXPECT_TRUE(linha(0, 2, 5).endsWith(QStringLiteral("005102")));
        }
    }
}

// Two values of a layout in one cell are a fault of the layout, not of the invoice: the error
// stays an internal one, names the invoice it stopped, and the invoices before it are printed.
TEST_F(PrintFlow, AnInternalErrorNamesTheInvoiceItStopped)
{
    session_.setCurrentCompany(1);
    janela_.selecionaNotas({1001, 1002});
    int notas = 0;
    try {
        imprimeNotasSelecionadas(janela_, std::nullopt, [&] {
            Grade grade(janela_.RDprint());
            grade.texto(10, 5, QStringLiteral("NOTA"));
            if (++notas == 2)
                grade.figura(10, 5, QStringLiteral("1,00"));
            grade.conclui();
        });
        FAIL() << "the error did not reach the caller";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Nota 005102: two values at line 10, column 5");
    }
    EXPECT_FALSE(janela_.printer().Aberto());
    ASSERT_EQ(gravacao_->jobs().size(), 1u);
    ASSERT_EQ(job().pages.size(), 1u);
    EXPECT_EQ(linha(0, 1, 10), QStringLiteral("    NOTA"));
}

TEST_F(PrintFlow, ABodyTooLongForTheFormFailsInsteadOfWritingOverTheTotals)
{
    exec(QStringLiteral("INSERT INTO tolva_ven.item_saida_produto (sequencial_item, sequencial_nota_saida, ordem, tipo, "
                        "sequencial_produto, quantidade, peso_liquido, valor_unitario, total_item, aliquota_icms) "
                        "SELECT sequencial_item + 50, 1002, ordem + 50, 1, sequencial_produto, 1, 1, 1, 1, 0 "
                        "FROM tolva_ven.item_saida_produto WHERE sequencial_nota_saida = 1002 AND ordem <= 8"));
    try {
        imprime(&ImprimeEspelhoCordalis, 1, {1001, 1002});
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Nota 005102: os itens e observações não cabem no corpo do formulário (linha 43, a última do corpo é 42).");
    }
    ASSERT_EQ(job().pages.size(), 1u);
    for (int l = 43; l <= 45; ++l)
        EXPECT_FALSE(linha(0, 1, l).contains(QStringLiteral("SEBO"))) << l;
}

TEST_F(PrintFlow, ClosedChecksAndParametersOfTheHostAreOpenedBeforeTheyAreRead)
{
    janela_.Q_VerificaMarchant().Close();
    janela_.Q_VerificaDistribuicao().Close();
    session_.setCurrentCompany(3);
    janela_.selecionaNotas({3001});
    janela_.Q_VerificaMarchant().Close();
    janela_.Q_Parametros().Close();
    quadrel::espelho::TF_Espelho_Nota_Saida* janela = &janela_;
    ImprimeEspelhoRavessa(janela);
    EXPECT_EQ(linha(0, 1, 24), QStringLiteral("        ESTA NF ACOMPANHA SELO FISCAL N. SF-00012345"));
    EXPECT_EQ(linha(0, 1, 41), QStringLiteral("        Mercadoria entregue conforme pedido."));
}

TEST_F(PrintFlow, SelectionRowsArePrivateToTheSession)
{
    janela_.selecionaNotas({1001, 1002});
    platform::db::Database outra(QStringLiteral("OutraSessao"));
    outra.setParams({QStringLiteral("SERVER NAME=") + sample_.mainFile()});
    outra.open();
    auto conta = [](const QString& database) {
        platform::db::Query query;
        query.setDatabaseName(database);
        query.setSql(QStringLiteral("SELECT COUNT(*) QUANTOS FROM TOLVA.CLAUSULA_IN WHERE CHAVE = 1"));
        query.open();
        return query.fieldByName(QStringLiteral("QUANTOS")).asInteger();
    };
    EXPECT_EQ(conta(session_.database().databaseName()), 2);
    EXPECT_EQ(conta(QStringLiteral("OutraSessao")), 0);
}

TEST_F(PrintFlow, HeadFieldsLongerThanTheirSpaceAreCutAtItsEdge)
{
    exec(QStringLiteral("UPDATE tolva_ven.cliente SET nome = '%1', endereco = '%2'").arg(QString(2000, u'N'), QString(300, u'E')));
    exec(QStringLiteral("UPDATE tolva_ven.nota_saida SET descricao_natureza_operacao = '%1'").arg(QString(60, u'D')));
    // Each field ends a blank before the next field of its line (the natureza in 17 characters
    // an inch: 0.85 of a character a cell), so nothing of it lies under the next one.
    const struct {
        const char* firma;
        QuadrelEspelhoEntry layout;
        int empresa;
        double nota;
        int pagina;
        int linhaNome, colunaNome, nomes;
        int linhaEndereco, colunaEndereco, enderecos;
        int linhaNatureza, colunaNatureza, naturezas;
    } casos[] = {
        {"cordalis", &ImprimeEspelhoCordalis, 1, 1001, 1, 13, 5, 109, 15, 5, 79, 11, 5, 35},
        {"pradomar", &ImprimeEspelhoPradomar, 2, 2001, 1, 13, 5, 109, 15, 5, 79, 11, 5, 35},
        {"tesqui", &ImprimeEspelhoTesqui, 4, 4001, 1, 15, 12, 97, 18, 12, 73, 11, 12, 38},
        {"lumbrid", &ImprimeEspelhoLumbrid, 5, 5002, 1, 15, 2, 107, 17, 2, 87, 11, 2, 40},
        {"lumbrid, continuation page", &ImprimeEspelhoLumbrid, 5, 5002, 2, 15, 2, 107, 17, 2, 87, 11, 2, 40},
        {"ravessa", &ImprimeEspelhoRavessa, 6, 6001, 1, 17, 5, 109, 19, 5, 79, 14, 5, 35},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.firma);
        gravacao_->clear();
        imprime(caso.layout, caso.empresa, {caso.nota});
        ASSERT_EQ(gravacao_->jobs().size(), 1u);
        const auto texto = [&](int linhaDaPagina, int coluna) {
            for (const auto& write : job().pages.at(caso.pagina - 1).writes)
                if (write.line == linhaDaPagina && write.column == coluna)
                    return write.text;
            return QStringLiteral("(nothing written)");
        };
        EXPECT_EQ(texto(caso.linhaNome, caso.colunaNome), QString(caso.nomes, u'N'));
        EXPECT_EQ(texto(caso.linhaEndereco, caso.colunaEndereco), QString(caso.enderecos, u'E'));
        EXPECT_EQ(texto(caso.linhaNatureza, caso.colunaNatureza), QString(caso.naturezas, u'D'));
        // On the grid the name fills its space up to a blank before the document.
        const QString nome = linha(0, caso.pagina, caso.linhaNome);
        EXPECT_EQ(nome.left(caso.colunaNome - 1 + caso.nomes), QString(caso.colunaNome - 1, u' ') + QString(caso.nomes, u'N'));
        EXPECT_EQ(nome.at(caso.colunaNome - 1 + caso.nomes), u' ');
        EXPECT_NE(nome.at(caso.colunaNome + caso.nomes), u' ');
    }
}

using Cordalis = MirrorFixture;

TEST_F(Cordalis, ShortBodiesGetABlankLineBeforeTheFreightClause)
{
    imprime(&ImprimeEspelhoCordalis, 1, {1001, 1002});
    ASSERT_EQ(job().pages.size(), 2u);
    // 18 body lines: observations end on 39, line 40 stays blank, the clause on 41.
    EXPECT_EQ(linha(0, 1, 39), QStringLiteral("        Pedido do cliente 99812."));
    EXPECT_EQ(linha(0, 1, 40), QString());
    EXPECT_EQ(linha(0, 1, 41), QStringLiteral("        VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ 150,00"));
    // 19 body lines and no freight: the last observation piece on 40, nothing on 41.
    EXPECT_TRUE(linha(0, 2, 40).startsWith(QStringLiteral("        icao, em duas vias")));
    EXPECT_EQ(linha(0, 2, 41), QString());
    EXPECT_EQ(linha(0, 1, 13).mid(114, 14), QStringLiteral("123.456.789-01"));
    EXPECT_EQ(linha(0, 2, 13).mid(114, 18), QStringLiteral("11.222.333/0001-44"));
}

// The quantity is printed whenever it is not zero, below zero too: fmt("00#.###", -2.5) is
// "-002,5", padded to 7 characters at the quantity's column.
TEST_F(MirrorFixture, ANegativeItemQuantityIsPrinted)
{
    const struct {
        const char* firma;
        QuadrelEspelhoEntry layout;
        int empresa;
        double nota;
        int linha, coluna;
    } casos[] = {
        {"cordalis", &ImprimeEspelhoCordalis, 1, 1001, 21, 60},
        {"pradomar", &ImprimeEspelhoPradomar, 2, 2001, 21, 60},
        {"tesqui", &ImprimeEspelhoTesqui, 4, 4001, 31, 79},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.firma);
        gravacao_->clear();
        exec(QStringLiteral("UPDATE tolva_ven.item_saida_produto SET quantidade = -2.5 WHERE sequencial_nota_saida = %1 AND ordem = 1")
                 .arg(caso.nota));
        imprime(caso.layout, caso.empresa, {caso.nota});
        EXPECT_EQ(linha(0, 1, caso.linha).mid(caso.coluna - 2, 8), QStringLiteral("  -002,5"));
    }
}

TEST_F(Cordalis, ListsTwelveFiscalPricesAndNothingOfTheOrderForServices)
{
    imprime(&ImprimeEspelhoCordalis, 1, {1001, 1002});
    int entradas = 0;
    for (const auto& write : job().pages[0].writes)
        if (write.line >= 55 && write.line <= 58 && (write.column == 10 || write.column == 34 || write.column == 58))
            ++entradas;
    EXPECT_EQ(entradas, 12);  // 13 products sell below their fiscal price
    EXPECT_EQ(linha(0, 1, 58).mid(9, 7), QStringLiteral("   1028"));
    for (const auto& write : job().pages[1].writes)
        EXPECT_LT(write.line, 53) << write.text.toStdString();
}

TEST_F(MirrorFixture, TesquiGeometryIsUsedAndStaysOnTheComponent)
{
    imprime(&ImprimeEspelhoTesqui, 4, {4001});
    EXPECT_EQ(job().geometry, (platform::gridprint::GridGeometry{100, 165, 8, 20}));
    EXPECT_EQ(janela_.printer().TamanhoQteLinhas(), 100);
    EXPECT_EQ(janela_.printer().TamanhoQteColunas(), 165);
    EXPECT_EQ(janela_.printer().TamanhoQteLPP(), 8);
    for (const auto& write : job().pages[0].writes) {
        if (write.line < 11) {
            EXPECT_EQ(write.text, QStringLiteral("000880"));
        }
    }
    EXPECT_EQ(linha(0, 1, 82), QStringLiteral("                             Vencimento 15/01/2027"));
    // A later layout that writes no geometry prints on Tesqui's page.
    imprime(&ImprimeEspelhoPradomar, 2, {2001});
    EXPECT_EQ(job(1).geometry.lines, 100);
}

TEST_F(MirrorFixture, TesquiTwentyFiveItemsReachLine55AndTheObservationLine57BeforeTheTotals)
{
    exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 21 UNION ALL SELECT i + 1 FROM n WHERE i < 25) "
                        "INSERT INTO tolva_ven.item_saida_produto (sequencial_item, sequencial_nota_saida, ordem, tipo, "
                        "sequencial_produto, quantidade, peso_liquido, valor_unitario, total_item, aliquota_icms, "
                        "codigo_situacao_tributaria) SELECT 400000 + i, 4001, i, 1, 1, 2, 100, 3.5, 350, 12, '000' FROM n"));
    imprime(&ImprimeEspelhoTesqui, 4, {4001});
    ASSERT_EQ(job().pages.size(), 1u);
    for (int l = 31; l <= 55; ++l)
        EXPECT_NE(linha(0, 1, l).mid(10, 7).trimmed(), QString()) << "no item on line " << l;
    const QString item25 = linhaDe({{11, QStringLiteral("   1007")},
                                    {20, QStringLiteral("PICANHA BOVINA RESFRIADA 1")},
                                    {79, QStringLiteral("    002")},
                                    {86, QStringLiteral("01")},
                                    {91, QStringLiteral("000")},
                                    {99, QStringLiteral("KG")},
                                    {109, QStringLiteral(" 100,00")},
                                    {124, QStringLiteral("      3,50")},
                                    {145, QStringLiteral("    350,00")},
                                    {157, QStringLiteral("12,0")}});
    EXPECT_EQ(linha(0, 1, 55), item25);
    EXPECT_EQ(linha(0, 1, 56), QString());
    EXPECT_EQ(linha(0, 1, 57), linhaDe({{22, QStringLiteral("Descarga por conta do destinatario.")}}));
    EXPECT_EQ(linha(0, 1, 58), linhaDe({{23, QStringLiteral("5.230,40")},
                                        {52, QStringLiteral("627,65")},
                                        {83, QStringLiteral("0,00")},
                                        {111, QStringLiteral("0,00")},
                                        {141, QStringLiteral("5.230,40")}}));
}

using Lumbrid = MirrorFixture;

TEST_F(Lumbrid, TwentyOneRowsCarryTheirTotalToASecondPage)
{
    imprime(&ImprimeEspelhoLumbrid, 5, {5002});
    ASSERT_EQ(job().pages.size(), 2u);
    EXPECT_EQ(job().geometry, (platform::gridprint::GridGeometry{96, 175, 8, 20}));
    // The carry lines in 12 characters per inch: the caption and its leader from column 8 end
    // before the total's first cell, column 66 (234 points) and 65 (230.4 points): 34
    // characters of 6 points from 25.2 points end at 229.2.
    const QString leader(21, u'.');
    EXPECT_EQ(escritas(0, 1, 52), (std::vector<std::tuple<int, QString, int>>{
                                       {8, QStringLiteral("A TRANSPORTAR") + leader, 32}, {66, QStringLiteral(" 7.205,00"), 32}}));
    EXPECT_EQ(escritas(0, 2, 32), (std::vector<std::tuple<int, QString, int>>{
                                       {8, QStringLiteral("DE TRANSPORTE") + leader, 32}, {65, QStringLiteral("  7.205,00"), 32}}));
    EXPECT_EQ(linha(0, 1, 60).mid(2, 10), QStringLiteral("**********"));
    EXPECT_EQ(linha(0, 1, 89).mid(152), QStringLiteral("01 / 02"));
    EXPECT_TRUE(linha(0, 2, 33).startsWith(QStringLiteral(" 1168     MUSCULO")));
    EXPECT_EQ(linha(0, 2, 4).mid(109, 2), QStringLiteral("XX"));
    EXPECT_EQ(linha(0, 2, 15).mid(109), QStringLiteral("00.000.000/0000-00                       11/12/2026"));
    EXPECT_EQ(linha(0, 2, 89).mid(152), QStringLiteral("02 / 02"));
    EXPECT_EQ(linha(0, 2, 78), QStringLiteral(" 02-02062200"));
    // Abroad: the fixed document, "ISENTO" and the gross weight.
    EXPECT_EQ(linha(0, 1, 15).mid(109, 26), QStringLiteral("00.000.000/0000-0        0"));
    EXPECT_EQ(linha(0, 2, 72).mid(89, 10), QStringLiteral("   1260,75"));
}

// A page that ends with a carried amount opens the next with that amount, whatever its sign:
// the second page opens with "DE TRANSPORTE" on line 32 and the 21st row on line 33.
TEST_F(Lumbrid, ACarriedAmountOfZeroOrBelowOpensTheNextPage)
{
    const struct {
        const char* caso;
        const char* totalDasLinhas;  // of each of the first twenty rows
        const char* aTransportar;    // padded to 9 characters
        const char* deTransporte;    // padded to 10 characters
    } casos[] = {
        {"zero", "0", "     0,00", "      0,00"},
        {"zero from both signs", "CASE WHEN ordem = 20 THEN -190 ELSE 10 END", "     0,00", "      0,00"},
        {"below zero", "-5", "  -100,00", "   -100,00"},
    };
    const QString leader(21, u'.');
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        gravacao_->clear();
        exec(QStringLiteral("UPDATE tolva_ven.item_saida_produto SET total_item = %1 WHERE sequencial_nota_saida = 5002 AND ordem <= 20")
                 .arg(QString::fromUtf8(caso.totalDasLinhas)));
        imprime(&ImprimeEspelhoLumbrid, 5, {5002});
        ASSERT_EQ(job().pages.size(), 2u);
        EXPECT_EQ(escritas(0, 1, 52), (std::vector<std::tuple<int, QString, int>>{
                                           {8, QStringLiteral("A TRANSPORTAR") + leader, 32},
                                           {66, QString::fromUtf8(caso.aTransportar), 32}}));
        EXPECT_EQ(escritas(0, 2, 32), (std::vector<std::tuple<int, QString, int>>{
                                           {8, QStringLiteral("DE TRANSPORTE") + leader, 32},
                                           {65, QString::fromUtf8(caso.deTransporte), 32}}));
        EXPECT_TRUE(linha(0, 2, 33).startsWith(QStringLiteral(" 1168     MUSCULO"))) << linha(0, 2, 33).toStdString();
    }
}

TEST_F(Lumbrid, AMultipleOfTwentyRowsEndsOnItsLastPage)
{
    imprime(&ImprimeEspelhoLumbrid, 5, {5001});
    imprime(&ImprimeEspelhoLumbrid, 5, {5003});
    ASSERT_EQ(job(0).pages.size(), 1u);
    EXPECT_EQ(linha(0, 1, 89), QString());
    EXPECT_EQ(linha(0, 1, 77), QStringLiteral(" 01-02013000"));
    ASSERT_EQ(job(1).pages.size(), 2u);
    EXPECT_EQ(linha(1, 2, 89).mid(152), QStringLiteral("02 / 02"));
    EXPECT_FALSE(linha(1, 2, 60).contains(u'*'));
    EXPECT_EQ(gravacao_->jobs().size(), 2u);
    EXPECT_TRUE(linha(1, 2, 63).endsWith(QStringLiteral("11.430,00")));
}

TEST_F(Lumbrid, EachInvoiceOfACallStartsAPageWithItsOwnCountersAndExemption)
{
    imprime(&ImprimeEspelhoLumbrid, 5, {5001, 5002, 5003});
    ASSERT_EQ(gravacao_->jobs().size(), 1u);
    ASSERT_EQ(job().pages.size(), 5u);
    EXPECT_TRUE(linha(0, 1, 5).endsWith(QStringLiteral("031020")));
    EXPECT_TRUE(linha(0, 2, 5).endsWith(QStringLiteral("031021")));
    EXPECT_TRUE(linha(0, 4, 5).endsWith(QStringLiteral("031022")));
    // 5001 is exempt (no ICMS rate); 5003 has no registration and gets its rates.
    EXPECT_EQ(linha(0, 1, 32).size(), 154);
    EXPECT_TRUE(linha(0, 4, 33).endsWith(QStringLiteral("12")));
    EXPECT_EQ(linha(0, 4, 89).mid(152), QStringLiteral("01 / 02"));
    // The carrier "." and the state registration "0" stand for none.
    EXPECT_EQ(linha(0, 1, 67).size(), 112);
}

using Ravessa = MirrorFixture;

TEST_F(Ravessa, IpiColumnsRetainedIcmsOnFreightAndLegalTexts)
{
    imprime(&ImprimeEspelhoRavessa, 6, {6001});
    EXPECT_EQ(linha(0, 1, 28).mid(141), QStringLiteral("12,00 5,00     25,00"));
    EXPECT_EQ(linha(0, 1, 47).mid(115, 5), QStringLiteral("75,00"));
    EXPECT_EQ(linha(0, 1, 59), QStringLiteral("         BASE DE CALCULO    R$               20,00"));
    EXPECT_EQ(linha(0, 1, 60), QStringLiteral("         ICMS A SER RETIDO  R$                2,40"));
    EXPECT_EQ(linha(0, 1, 61), QStringLiteral("         RESPONSAVEL PELO ICMS - RAVESSA INDUSTRIA DE ALIMENTOS LTDA"));
    // The legal texts go below the representative's line.
    EXPECT_EQ(linha(0, 1, 66), QStringLiteral("         Representante REPRES. SUL"));
    EXPECT_EQ(linha(0, 1, 69), QStringLiteral("         DO RICMS."));
}

TEST_F(Ravessa, DiscountBlockSummaryCorrectedForFreightAndDefaultKindOfVolumes)
{
    imprime(&ImprimeEspelhoRavessa, 3, {3001, 3002});
    EXPECT_TRUE(linha(0, 1, 37).contains(QStringLiteral("SUBTOTAL.........:")));
    EXPECT_TRUE(linha(0, 1, 40).contains(QStringLiteral("VALOR TOTAL......:          3.010,60")));
    EXPECT_EQ(linha(0, 1, 54).mid(33, 8), QStringLiteral("DIVERSOS"));
    EXPECT_EQ(linha(0, 1, 58), QStringLiteral("           5.101      2.860,00 VENDA ESTADUAL                 343,20     12,00"));
    EXPECT_EQ(linha(0, 1, 45).mid(25, 4), QStringLiteral("0,00"));        // substitution, not soap
    EXPECT_EQ(linha(0, 2, 45).mid(25, 6), QStringLiteral("800,00"));      // soap
    EXPECT_EQ(linha(0, 2, 62), QStringLiteral("         O DESTINATARIO DEVERA, COM RELACAO AS OPERACOES C/ MERCADORIAS RECEBIDAS"));
}

TEST_F(Ravessa, TenItemsPutTheBlockAndTheObservationsBelowTheItems)
{
    // A tenth item for 3001 (a promotional discount of 3%, products' total 2,980.00).
    exec(QStringLiteral("INSERT INTO tolva_ven.item_saida_produto (sequencial_item, sequencial_nota_saida, ordem, tipo, "
                        "sequencial_produto, quantidade, peso_liquido, valor_unitario, total_item, aliquota_icms, "
                        "codigo_situacao_tributaria) VALUES (300010, 3001, 10, 1, 1, 1, 50, 3.5, 175, 12, '000')"));
    const QString item10 = linhaDe({{5, QStringLiteral("   1007")},
                                    {15, QStringLiteral("PICANHA BOVINA RESFRIADA 1")},
                                    {60, QStringLiteral("02013000")},
                                    {77, QStringLiteral("      50,000")},
                                    {92, QStringLiteral("000")},
                                    {97, QStringLiteral("KG")},
                                    {105, QStringLiteral("    001")},
                                    {121, QStringLiteral("      3,50")},
                                    {147, QStringLiteral("    175,00")},
                                    {159, QStringLiteral("12,00")}});
    const QString observacao = QStringLiteral("Mercadoria entregue conforme pedido.");
    const QString linhaDaObservacao = QStringLiteral("Pagamento por boleto bancário.");

    // The block ends with the total on line 41 and the observations start below it, on 42, the
    // body's last line: their second line would fall below the body, and the invoice is refused
    // rather than print the observations over the total.
    EXPECT_EQ(falhaAoImprimir(&ImprimeEspelhoRavessa, 3, {3001}),
              "Nota 061001: os itens e observações não cabem no corpo do formulário (linha 43, a última do corpo é 42).");

    // One observation line fits.
    gravacao_->clear();
    exec(QStringLiteral("DELETE FROM tolva_ven.observacao_nota WHERE sequencial_nota_saida = 3001"));
    imprime(&ImprimeEspelhoRavessa, 3, {3001});
    EXPECT_EQ(linha(0, 1, 37), item10);
    EXPECT_EQ(linha(0, 1, 38), linhaDe({{121, QStringLiteral("SUBTOTAL.........: ")}, {147, QStringLiteral("  2.980,00")}}));
    EXPECT_EQ(linha(0, 1, 39), linhaDe({{121, QStringLiteral("DESCONTO (3,00%) :")}, {147, QStringLiteral("     89,40")}}));
    EXPECT_EQ(linha(0, 1, 40), linhaDe({{147, QStringLiteral("................. ")}}));
    EXPECT_EQ(linha(0, 1, 41), linhaDe({{121, QStringLiteral("VALOR TOTAL......: ")}, {147, QStringLiteral("  3.010,60")}}));
    EXPECT_EQ(linha(0, 1, 42), linhaDe({{9, observacao}}));

    // Without the block the observations start on line 38, below the items.
    gravacao_->clear();
    exec(QStringLiteral("INSERT INTO tolva_ven.observacao_nota VALUES (3001, 1, 'C', '%1')").arg(linhaDaObservacao));
    exec(QStringLiteral("UPDATE tolva_ven.nota_saida SET desconto_promocional = 0 WHERE sequencial_nota_saida = 3001"));
    imprime(&ImprimeEspelhoRavessa, 3, {3001});
    EXPECT_EQ(linha(0, 1, 37), item10);
    EXPECT_EQ(linha(0, 1, 38), linhaDe({{9, observacao}}));
    EXPECT_EQ(linha(0, 1, 39), linhaDe({{9, linhaDaObservacao}}));
    for (int l = 40; l <= 42; ++l)
        EXPECT_EQ(linha(0, 1, l), QString()) << l;
}

// An item line of invoice 3001 (no IPI columns): unit price 3,50, ICMS 12 %, situation 000.
QString itemRavessa(const char* codigo, const char* descricao, const char* ncm, const char* peso, const char* unidade,
                    const char* quantidade, const char* total)
{
    return linhaDe({{5, QString::fromUtf8(codigo)},
                    {15, QString::fromUtf8(descricao)},
                    {60, QString::fromUtf8(ncm)},
                    {77, QString::fromUtf8(peso)},
                    {92, QStringLiteral("000")},
                    {97, QString::fromUtf8(unidade)},
                    {105, QString::fromUtf8(quantidade)},
                    {121, QStringLiteral("      3,50")},
                    {147, QString::fromUtf8(total)},
                    {159, QStringLiteral("12,00")}});
}

// The nine items of invoice 3001, then five more (products 1 to 5 again).
const QStringList ItensRavessa{
    itemRavessa("   1007", "PICANHA BOVINA RESFRIADA 1", "02013000", "      91,000", "KG", "    001", "    318,50"),
    itemRavessa("   1014", "ALCATRA COMPLETA 2", "02013000", "      92,000", "KG", "    002", "    322,00"),
    itemRavessa("   1021", "COXAO MOLE BOVINO CONGELADO 3", "02013000", "      93,000", "KG", "    003", "    325,50"),
    itemRavessa("   1028", "FIGADO BOVINO CONGELADO 4", "02062200", "      94,000", "KG", "    004", "    329,00"),
    itemRavessa("   1035", "COSTELA JANELA 5", "02013000", "      95,000", "KG", "    005", "    332,50"),
    itemRavessa("   1042", "MUSCULO DIANTEIRO EM PECAS ACONDICIONADO", "02013000", "      96,000", "KG", "    006", "    336,00"),
    itemRavessa("   1049", "SEBO INDUSTRIAL 7", "34011190", "      97,000", "UN", "    007", "    339,50"),
    itemRavessa("   1056", "LINGUA BOVINA 8", "02062200", "      98,000", "KG", "    008", "    343,00"),
    itemRavessa("   1063", "CONTRA FILE RESFRIADO 9", "02013000", "      99,000", "KG", "    009", "    346,50"),
    itemRavessa("   1007", "PICANHA BOVINA RESFRIADA 1", "02013000", "     100,000", "KG", "    010", "    350,00"),
    itemRavessa("   1014", "ALCATRA COMPLETA 2", "02013000", "     101,000", "KG", "    011", "    353,50"),
    itemRavessa("   1021", "COXAO MOLE BOVINO CONGELADO 3", "02013000", "     102,000", "KG", "    012", "    357,00"),
    itemRavessa("   1028", "FIGADO BOVINO CONGELADO 4", "02062200", "     103,000", "KG", "    013", "    360,50"),
    itemRavessa("   1035", "COSTELA JANELA 5", "02013000", "     104,000", "KG", "    014", "    364,00"),
};

class RavessaItens : public MirrorFixture {
protected:
    // Invoice 3001 with the first `quantos` items of ItensRavessa (its own nine, then the
    // products again), whatever items it had before.
    void comItens(int quantos)
    {
        exec(QStringLiteral("DELETE FROM tolva_ven.item_saida_produto WHERE sequencial_nota_saida = 3001"));
        exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                            "INSERT INTO tolva_ven.item_saida_produto (sequencial_item, sequencial_nota_saida, ordem, tipo, "
                            "sequencial_produto, quantidade, peso_liquido, valor_unitario, total_item, aliquota_icms, "
                            "codigo_situacao_tributaria) "
                            "SELECT 300000 + i, 3001, i, 1, CASE WHEN i > 9 THEN i - 9 ELSE i END, i, 90 + i, 3.5, round(3.5 * (90 + i), 2), 12, '000' FROM n "
                            "WHERE i <= %1")
                 .arg(quantos));
    }
    // Lines 26 to 42 of the invoice's page: the items from line 28, then `depois`.
    void confereCorpo(int itens, const QStringList& depois)
    {
        QStringList esperado{linhaDe({{65, QStringLiteral("NCM")}}), QString()};
        esperado << ItensRavessa.mid(0, itens) << depois;
        while (esperado.size() < 17)
            esperado << QString();
        for (int l = 26; l <= 42; ++l)
            EXPECT_EQ(linha(0, 1, l), esperado.at(l - 26)) << "line " << l;
    }
    const QString subtotal = linhaDe({{121, QStringLiteral("SUBTOTAL.........: ")}, {147, QStringLiteral("  2.980,00")}});
    const QString desconto = linhaDe({{121, QStringLiteral("DESCONTO (3,00%) :")}, {147, QStringLiteral("     89,40")}});
    const QString pontos = linhaDe({{147, QStringLiteral("................. ")}});
    const QString total = linhaDe({{121, QStringLiteral("VALOR TOTAL......: ")}, {147, QStringLiteral("  3.010,60")}});
    const QString observacao = linhaDe({{9, QStringLiteral("Mercadoria entregue conforme pedido.")}});
    const QString linhaDaObservacao = linhaDe({{9, QStringLiteral("Pagamento por boleto bancário.")}});
};

// The form's line for the discount block (35 for fewer than ten items) and for the observations
// (39, 40 or 41) would fall on the last items of eight, nine and more than twelve items: the
// block and the observations start on the line after the items instead, never above it.
TEST_F(RavessaItens, TheBlockAndTheObservationsNeverPrintOverTheItems)
{
    comItens(9);
    imprime(&ImprimeEspelhoRavessa, 3, {3001});
    confereCorpo(9, {subtotal, desconto, pontos, total, observacao, linhaDaObservacao});

    gravacao_->clear();
    comItens(8);
    imprime(&ImprimeEspelhoRavessa, 3, {3001});
    confereCorpo(8, {subtotal, desconto, pontos, total, observacao, linhaDaObservacao});

    // Seven items end above the form's lines: block on 35, observations on 39, as the form has them.
    gravacao_->clear();
    comItens(7);
    imprime(&ImprimeEspelhoRavessa, 3, {3001});
    confereCorpo(7, {subtotal, desconto, pontos, total, observacao, linhaDaObservacao});
}

TEST_F(RavessaItens, ManyItemsPutTheObservationsOnTheFormsLineOrBelowTheItems)
{
    exec(QStringLiteral("UPDATE tolva_ven.nota_saida SET desconto_promocional = 0 WHERE sequencial_nota_saida = 3001"));
    exec(QStringLiteral("DELETE FROM tolva_ven.observacao_nota WHERE sequencial_nota_saida = 3001"));
    // Nine items end on line 36: the observations take the form's line 39.
    comItens(9);
    imprime(&ImprimeEspelhoRavessa, 3, {3001});
    confereCorpo(9, {QString(), QString(), observacao});

    // Thirteen items end on line 40: the observations take the form's line 41.
    gravacao_->clear();
    comItens(13);
    imprime(&ImprimeEspelhoRavessa, 3, {3001});
    confereCorpo(13, {observacao});

    // Fourteen end on line 41: the observations go below them, on 42.
    gravacao_->clear();
    comItens(14);
    imprime(&ImprimeEspelhoRavessa, 3, {3001});
    confereCorpo(14, {observacao});

    // Fourteen items and a discount block do not fit the body: the invoice fails rather than
    // print its figures over one another.
    gravacao_->clear();
    exec(QStringLiteral("UPDATE tolva_ven.nota_saida SET desconto_promocional = 3 WHERE sequencial_nota_saida = 3001"));
    EXPECT_EQ(falhaAoImprimir(&ImprimeEspelhoRavessa, 3, {3001}),
              "Nota 061001: os itens e observações não cabem no corpo do formulário (linha 45, a última do corpo é 42).");

    // Eleven items and the block fill the body to its last line, 42: no line is left for the
    // observations, and the invoice fails; without observations it prints.
    gravacao_->clear();
    comItens(11);
    EXPECT_EQ(falhaAoImprimir(&ImprimeEspelhoRavessa, 3, {3001}),
              "Nota 061001: os itens e observações não cabem no corpo do formulário (linha 43, a última do corpo é 42).");
    gravacao_->clear();
    exec(QStringLiteral("UPDATE tolva_ven.nota_saida SET observacoes_corpo = NULL WHERE sequencial_nota_saida = 3001"));
    imprime(&ImprimeEspelhoRavessa, 3, {3001});
    confereCorpo(11, {subtotal, desconto, pontos, total});
}

// The body holds lines 28 to 42: the items from line 28, the discount block, then the
// observation lines. Which invoices fit, by their items, discount and observation lines (as
// the README lists them): the largest count of observation lines each takes, and one more.
TEST_F(RavessaItens, WhichInvoicesTheBodyHolds)
{
    struct Case {
        int itens;
        bool desconto;
        int linhas;       // observation lines
        int primeira;     // the first observation line; 0: the invoice is refused
    } cases[] = {
        {1, false, 4, 39},  {1, false, 5, 0},  {9, false, 4, 39},  {9, false, 5, 0},  {10, false, 5, 38}, {10, false, 6, 0},
        {11, false, 3, 40}, {11, false, 4, 0}, {12, false, 3, 40}, {12, false, 4, 0}, {13, false, 2, 41}, {13, false, 3, 0},
        {14, false, 1, 42}, {14, false, 2, 0}, {15, false, 0, 43}, {15, false, 1, 0}, {16, false, 0, 0},
        {7, true, 4, 39},   {7, true, 5, 0},   {8, true, 3, 40},   {8, true, 4, 0},   {9, true, 2, 41},   {9, true, 3, 0},
        {10, true, 1, 42},  {10, true, 2, 0},  {11, true, 0, 43},  {11, true, 1, 0},  {12, true, 0, 0},
    };
    exec(QStringLiteral("UPDATE tolva_ven.nota_saida SET observacoes_corpo = NULL WHERE sequencial_nota_saida = 3001"));
    for (const Case& c : cases) {
        const std::string caso = std::to_string(c.itens) + (c.desconto ? " items with a discount, " : " items, ")
            + std::to_string(c.linhas) + " observation lines";
        comItens(c.itens);
        exec(QStringLiteral("UPDATE tolva_ven.nota_saida SET desconto_promocional = %1 WHERE sequencial_nota_saida = 3001")
                 .arg(c.desconto ? 3 : 0));
        exec(QStringLiteral("DELETE FROM tolva_ven.observacao_nota WHERE sequencial_nota_saida = 3001"));
        for (int k = 1; k <= c.linhas; ++k)
            exec(QStringLiteral("INSERT INTO tolva_ven.observacao_nota VALUES (3001, %1, 'C', 'Observação %1')").arg(k));
        gravacao_->clear();
        const std::string falha = falhaAoImprimir(&ImprimeEspelhoRavessa, 3, {3001});
        if (c.primeira == 0) {
            EXPECT_NE(falha.find("não cabem no corpo do formulário"), std::string::npos) << caso << ": " << falha;
            continue;
        }
        ASSERT_EQ(falha, "") << caso;
        for (int k = 1; k <= c.linhas; ++k)
            EXPECT_EQ(linha(0, 1, c.primeira + k - 1), linhaDe({{9, QStringLiteral("Observação %1").arg(k)}})) << caso;
    }
}

TEST_F(Ravessa, LongObservationsPrintEachPieceOnce)
{
    const QString texto = QString(150, u'A') + QString(150, u'B') + QStringLiteral("CCC");
    exec(QStringLiteral("UPDATE tolva_ven.nota_saida SET observacoes_corpo = '%1' WHERE sequencial_nota_saida = 6001").arg(texto));
    imprime(&ImprimeEspelhoRavessa, 6, {6001});
    EXPECT_EQ(linha(0, 1, 39), QStringLiteral("        ") + QString(150, u'A'));
    EXPECT_EQ(linha(0, 1, 40).left(170), (QStringLiteral("        ") + QString(150, u'B')).left(170));
    EXPECT_EQ(linha(0, 1, 41), QStringLiteral("        CCC"));
}

} // namespace

namespace {

using HostWindow = MirrorFixture;

TEST_F(HostWindow, AFieldReadPastTheLastRowGivesTheLastRowsValue)
{
    auto& itens = janela_.Q_Item_Nota();
    itens.ParamAsFloat("sequencial_nota_saida", 2001);
    itens.Open();
    int linhas = 0;
    for (itens.First(); !itens.Eof(); itens.Next())
        ++linhas;
    EXPECT_EQ(linhas, 7);
    itens.Next();
    EXPECT_STREQ(itens.FieldByName("DESCRICAO").texto, "DESCONTO COMERCIAL");
    EXPECT_TRUE(itens.FieldByName("CODIGO_PRODUTO").nulo);
    EXPECT_EQ(itens.FieldByName("TOTAL_ITEM").numero, -10);
    EXPECT_THROW(itens.FieldByName("NAO_EXISTE"), std::runtime_error);
    itens.Close();
    EXPECT_THROW(itens.FieldByName("DESCRICAO"), std::runtime_error);
}

TEST_F(HostWindow, DatesReadAsShortDateTextsAndDayCounts)
{
    janela_.selecionaNotas({5001});
    auto& notas = janela_.Q_Imprime_Nota();
    notas.SqlAdd(" AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = 5001");
    notas.Open();
    EXPECT_STREQ(notas.FieldByName("DATA_EMISSAO").texto, "10/12/2026");
    EXPECT_LT(notas.FieldByName("DATA_EMISSAO").numero, notas.FieldByName("DATA_VALIDADE_SUFRAMA").numero);
    EXPECT_EQ(notas.FieldByName("DATA_EMISSAO").numero, platform::fmt::DateTime::fromDate(2026, 12, 10).days());
    EXPECT_EQ(janela_.NumeroNota(), 31020);
    EXPECT_STREQ(janela_.DadosFrete().FieldByName("tipo_frete").texto, "F");
}

} // namespace

namespace {

// The ICMS summary of a Ravessa invoice: its rows from line 58 and the freight line after them
// go down to line 61 when the closing texts start on line 62 (the order's texts of 3001, the
// legal texts of the cleaning-products branch on 3002), or to the page's last line, 72, when
// the invoice has none. One line more and the invoice is refused, naming it; nothing of it is
// printed.
class RavessaResumo : public MirrorFixture {
protected:
    // The invoice's summary rows: 5.101, 5.102... with a base of 1.000,00 a row and a tax of 120,00.
    void comResumo(int nota, int linhas)
    {
        exec(QStringLiteral("DELETE FROM tolva_fis.resumo_icms_nota WHERE sequencial_nota_saida = %1").arg(nota));
        exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
                            "INSERT INTO tolva_fis.resumo_icms_nota SELECT %1, "
                            "CASE WHEN i < 10 THEN '5.10' || i ELSE '5.1' || i END, 1000 * i, 120 * i, 'CFOP ' || i, 12 FROM n")
                 .arg(nota)
                 .arg(linhas));
    }
};

// A summary row: the operation ends in column 16, the base in 30, the tax in 68 (right-aligned
// in 7, 12 and 12 characters from columns 10, 19 and 57), the text from 32 and the rate from 74.
QString linhaDoResumo(const char* natureza, const char* base, const char* texto, const char* imposto, const char* aliquota)
{
    const QString n = QString::fromUtf8(natureza), b = QString::fromUtf8(base), i = QString::fromUtf8(imposto);
    return linhaDe({{17 - int(n.size()), n}, {31 - int(b.size()), b}, {32, QString::fromUtf8(texto)},
                    {69 - int(i.size()), i}, {74, QString::fromUtf8(aliquota)}});
}

// The freight line: the freight ends in column 38 and its ICMS in 66 (9 characters from 30 and 58).
QString linhaDoFrete(const char* frete, const char* icms, const char* aliquota)
{
    const QString f = QString::fromUtf8(frete), i = QString::fromUtf8(icms);
    return linhaDe({{10, QStringLiteral("Base Cálculo FRETE:")}, {39 - int(f.size()), f}, {42, QStringLiteral("Valor ICMS Frete:")},
                    {67 - int(i.size()), i}, {67, QStringLiteral(" Aliq:")}, {74, QString::fromUtf8(aliquota)}});
}

const QStringList ResumoSemCorrecao{
    linhaDoResumo("5.101", "1.000,00", "CFOP 1", "120,00", "12,00"), linhaDoResumo("5.102", "2.000,00", "CFOP 2", "240,00", "12,00"),
    linhaDoResumo("5.103", "3.000,00", "CFOP 3", "360,00", "12,00"), linhaDoResumo("5.104", "4.000,00", "CFOP 4", "480,00", "12,00"),
    linhaDoResumo("5.105", "5.000,00", "CFOP 5", "600,00", "12,00"), linhaDoResumo("5.106", "6.000,00", "CFOP 6", "720,00", "12,00"),
};

TEST_F(RavessaResumo, RowsAndFreightLineStopBeforeTheClosingTextsOrAtThePagesEnd)
{
    const QString favor = linhaDe({{10, QStringLiteral("FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO.")}});
    const QString destinatario =
        linhaDe({{10, QStringLiteral("O DESTINATARIO DEVERA, COM RELACAO AS OPERACOES C/ MERCADORIAS RECEBIDAS")}});
    const QString freteDe3002 = linhaDoFrete("0,00", "0,00", "0,00");
    const std::string recusa61 = "o resumo do ICMS não cabe no formulário (linha 62, a última livre é 61).";
    struct Caso {
        int nota;
        int linhas;
        bool frete;           // the company prints freight: the freight line, and 3001's rows less its freight
        bool textosFinais;    // 3002 of the cleaning-products branch (legal texts) or of a meat packer (none)
        QStringList esperado;  // lines from 58 on, the line after the summary included; empty: refused
        std::string recusa;
    };
    const Caso casos[] = {
        // 3001, an order's invoice with 120,00 of freight at 12 %: 3 rows and the freight line fill 58 to 61.
        {3001, 3, true, true,
         {linhaDoResumo("5.101", "880,00", "CFOP 1", "105,60", "12,00"), linhaDoResumo("5.102", "1.880,00", "CFOP 2", "225,60", "12,00"),
          linhaDoResumo("5.103", "2.880,00", "CFOP 3", "345,60", "12,00"), linhaDoFrete("120,00", "14,40", "12,00"), favor},
         ""},
        {3001, 4, true, true, {}, "Nota 061001: " + recusa61},
        {3001, 5, true, true, {}, "Nota 061001: " + recusa61},
        {3001, 6, true, true, {}, "Nota 061001: " + recusa61},
        {3001, 4, false, true, ResumoSemCorrecao.mid(0, 4) << favor, ""},
        {3001, 5, false, true, {}, "Nota 061001: " + recusa61},
        {3001, 6, false, true, {}, "Nota 061001: " + recusa61},
        // 3002, the branch's invoice with its legal texts from 62 (no freight: the freight line shows zeros).
        {3002, 3, true, true, ResumoSemCorrecao.mid(0, 3) << freteDe3002 << destinatario, ""},
        {3002, 4, true, true, {}, "Nota 061002: " + recusa61},
        {3002, 5, true, true, {}, "Nota 061002: " + recusa61},
        {3002, 6, true, true, {}, "Nota 061002: " + recusa61},
        {3002, 4, false, true, ResumoSemCorrecao.mid(0, 4) << destinatario, ""},
        {3002, 5, false, true, {}, "Nota 061002: " + recusa61},
        {3002, 6, false, true, {}, "Nota 061002: " + recusa61},
        // 3002 of a meat packer: no closing texts, and the page has room below line 61.
        {3002, 4, true, false, ResumoSemCorrecao.mid(0, 4) << freteDe3002 << QString(), ""},
        {3002, 5, true, false, ResumoSemCorrecao.mid(0, 5) << freteDe3002 << QString(), ""},
        {3002, 6, true, false, QStringList(ResumoSemCorrecao) << freteDe3002 << QString(), ""},
        {3002, 4, false, false, ResumoSemCorrecao.mid(0, 4) << QString(), ""},
        {3002, 5, false, false, ResumoSemCorrecao.mid(0, 5) << QString(), ""},
        {3002, 6, false, false, QStringList(ResumoSemCorrecao) << QString(), ""},
        // ... down to the page's last line: 14 rows and the freight line, or 15 rows.
        {3002, 15, true, false, {}, "Nota 061002: o resumo do ICMS não cabe no formulário (linha 73, a última livre é 72)."},
        {3002, 16, false, false, {}, "Nota 061002: o resumo do ICMS não cabe no formulário (linha 73, a última livre é 72)."},
    };
    for (const Caso& c : casos) {
        const std::string caso = std::to_string(c.nota) + ", " + std::to_string(c.linhas) + " rows"
            + (c.frete ? ", freight line" : "") + (c.textosFinais ? "" : ", no closing texts");
        SCOPED_TRACE(caso);
        comResumo(c.nota, c.linhas);
        exec(QStringLiteral("UPDATE tolva_ven.parametro_venda SET imprime_frete_nota = %1 WHERE codigo_empresa = 3").arg(c.frete ? 1 : 0));
        exec(QStringLiteral("UPDATE tolva_fis.empresa SET ramo_atividade = '%1' WHERE codigo_empresa = 6")
                 .arg(c.textosFinais ? QStringLiteral("SOAP") : QStringLiteral("FRIGORIFICO")));
        gravacao_->clear();
        EXPECT_EQ(falhaAoImprimir(&ImprimeEspelhoRavessa, 3, {double(c.nota)}), c.recusa);
        ASSERT_EQ(gravacao_->jobs().size(), 1u);
        if (!c.recusa.empty()) {
            EXPECT_FALSE(job().hasOutput());
            continue;
        }
        for (int i = 0; i < c.esperado.size(); ++i)
            EXPECT_EQ(linha(0, 1, 58 + i), c.esperado.at(i)) << "line " << 58 + i;
        if (!c.textosFinais) {
            for (int l = 58 + int(c.esperado.size()); l <= 72; ++l) {
                EXPECT_EQ(linha(0, 1, l), QString()) << "line " << l;
            }
        }
    }

    // The page's last line holds the 15th row, or the freight line after 14.
    comResumo(3002, 15);
    exec(QStringLiteral("UPDATE tolva_ven.parametro_venda SET imprime_frete_nota = 0 WHERE codigo_empresa = 3"));
    gravacao_->clear();
    imprime(&ImprimeEspelhoRavessa, 3, {3002});
    EXPECT_EQ(linha(0, 1, 72), linhaDoResumo("5.115", "15.000,00", "CFOP 15", "1.800,00", "12,00"));
    comResumo(3002, 14);
    exec(QStringLiteral("UPDATE tolva_ven.parametro_venda SET imprime_frete_nota = 1 WHERE codigo_empresa = 3"));
    gravacao_->clear();
    imprime(&ImprimeEspelhoRavessa, 3, {3002});
    EXPECT_EQ(linha(0, 1, 71), linhaDoResumo("5.114", "14.000,00", "CFOP 14", "1.680,00", "12,00"));
    EXPECT_EQ(linha(0, 1, 72), freteDe3002);
}

} // namespace

namespace {

// Every layout with the most rows each of its moving parts holds: the body to its last line, the
// ICMS summary to the last line free for it, twelve fiscal prices, a Lumbrid invoice of three
// pages with eight classifications. The lines that move with the rows share no cell with a fixed
// value of the form (the fitting would stop the invoice with an internal error), nothing is
// printed over anything, and the form's fixed lines keep their texts; one summary row more and
// the invoice is refused, naming it.
class MaisLinhas : public MirrorFixture {
protected:
    // Summary rows 6.101, 6.102... after the invoice's own, with a base of 100,00 a row and a tax of 12,00.
    void maisResumo(int nota, int linhas)
    {
        exec(QStringLiteral("DELETE FROM tolva_fis.resumo_icms_nota WHERE sequencial_nota_saida = %1 AND observacao LIKE 'CFOP %'").arg(nota));
        exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
                            "INSERT INTO tolva_fis.resumo_icms_nota SELECT %1, "
                            "CASE WHEN i < 10 THEN '6.10' || i ELSE '6.1' || i END, 100 * i, 12 * i, 'CFOP ' || i, 12 FROM n")
                 .arg(nota)
                 .arg(linhas));
    }
    void maisObservacoes(int nota, int linhas)
    {
        exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
                            "INSERT INTO tolva_ven.observacao_nota SELECT %1, 90 + i, 'C', 'Linha extra ' || i FROM n")
                 .arg(nota)
                 .arg(linhas));
    }
    std::string falha(QuadrelEspelhoEntry layout, int empresa, const QList<double>& notas)
    {
        gravacao_->clear();
        janela_.printer().setTamanhoQteLinhas(72);
        janela_.printer().setTamanhoQteColunas(170);
        janela_.printer().setTamanhoQteLPP(6);
        try {
            imprime(layout, empresa, notas);
        } catch (const std::exception& error) {
            return error.what();
        }
        return {};
    }
};

// A summary row of the classic forms: the operation ends in column 92, the base in 106, the tax
// in 144 (right-aligned in 7, 12 and 12 characters from 86, 95 and 133), the text from 108 and
// the rate from 150; `antes` is what the line holds on its left.
QString linhaDoResumoClassico(std::initializer_list<std::pair<int, QString>> antes, const char* natureza, const char* base,
                              const char* texto, const char* imposto)
{
    const QString n = QString::fromUtf8(natureza), b = QString::fromUtf8(base), i = QString::fromUtf8(imposto);
    std::vector<std::pair<int, QString>> textos(antes);
    textos.insert(textos.end(), {{93 - int(n.size()), n}, {107 - int(b.size()), b}, {108, QString::fromUtf8(texto)},
                                 {145 - int(i.size()), i}, {150, QStringLiteral("12,00")}});
    QString linha;
    for (const auto& [coluna, t] : textos) {
        if (linha.size() < coluna - 1 + t.size())
            linha = linha.leftJustified(coluna - 1 + int(t.size()), u' ');
        linha.replace(coluna - 1, t.size(), t);
    }
    return linha;
}

TEST_F(MaisLinhas, NoMovingLineMeetsAFixedOneInAnyLayout)
{
    // Cordalis 1001: two more observation rows put the freight clause on the body's last line, 42;
    // 2 + 16 summary rows fill lines 55 to 72 beside the 12 fiscal prices and the order's texts.
    maisObservacoes(1001, 2);
    maisResumo(1001, 16);
    ASSERT_EQ(falha(&ImprimeEspelhoCordalis, 1, {1001}), "");
    confereNoPdf("cordalis");
    EXPECT_EQ(linha(0, 1, 42), linhaDe({{9, QStringLiteral("VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ 150,00")}}));
    EXPECT_EQ(linha(0, 1, 43).mid(147), QStringLiteral("4.210,50"));
    EXPECT_EQ(linha(0, 1, 58), linhaDoResumoClassico({{10, QStringLiteral("   1028")}, {26, QStringLiteral("54,00")},
                                                      {34, QStringLiteral("   1056")}, {50, QStringLiteral("58,00")},
                                                      {58, QStringLiteral("   1084")}, {74, QStringLiteral("62,00")}},
                                                     "6.102", "200,00", "CFOP 2", "24,00"));
    EXPECT_EQ(linha(0, 1, 59), linhaDoResumoClassico({{10, QStringLiteral("Pedido 4471 / 4472")}}, "6.103", "300,00", "CFOP 3", "36,00"));
    EXPECT_EQ(linha(0, 1, 60), linhaDoResumoClassico({{10, QStringLiteral("Romaneio 501")}, {30, QStringLiteral("Vencimento 14/01/2027 28/01/2027")}},
                                                     "6.104", "400,00", "CFOP 4", "48,00"));
    EXPECT_EQ(linha(0, 1, 61), linhaDoResumoClassico({{10, QStringLiteral("Representante REPRES. NORTE")}}, "6.105", "500,00", "CFOP 5", "60,00"));
    EXPECT_EQ(linha(0, 1, 62), linhaDoResumoClassico({{10, QStringLiteral("Motorista: JOAO BATISTA DE SOUZA")}}, "6.106", "600,00", "CFOP 6", "72,00"));
    EXPECT_EQ(linha(0, 1, 72), linhaDoResumoClassico({}, "6.116", "1.600,00", "CFOP 16", "192,00"));
    maisResumo(1001, 17);
    EXPECT_EQ(falha(&ImprimeEspelhoCordalis, 1, {1001}),
              "Nota 005101: o resumo do ICMS não cabe no formulário (linha 73, a última livre é 72).");

    // Pradomar 2001: eleven more observation rows take the body to line 42; 1 + 17 summary rows.
    maisObservacoes(2001, 11);
    maisResumo(2001, 17);
    ASSERT_EQ(falha(&ImprimeEspelhoPradomar, 2, {2001}), "");
    confereNoPdf("pradomar");
    EXPECT_EQ(linha(0, 1, 42), linhaDe({{9, QStringLiteral("Linha extra 11")}}));
    EXPECT_EQ(linha(0, 1, 72), linhaDoResumoClassico({}, "6.117", "1.700,00", "CFOP 17", "204,00"));
    maisResumo(2001, 18);
    EXPECT_EQ(falha(&ImprimeEspelhoPradomar, 2, {2001}),
              "Nota 007301: o resumo do ICMS não cabe no formulário (linha 73, a última livre é 72).");

    // Tesqui 4001: five observation rows take the body to line 57, above the totals on 58;
    // 1 + 24 summary rows fill lines 76 to 100 beside the order's texts on 80 to 84.
    maisObservacoes(4001, 5);
    maisResumo(4001, 24);
    ASSERT_EQ(falha(&ImprimeEspelhoTesqui, 4, {4001}), "");
    confereNoPdf("tesqui");
    EXPECT_EQ(linha(0, 1, 57), linhaDe({{9, QStringLiteral("Linha extra 5")}}));
    EXPECT_EQ(linha(0, 1, 58).mid(140), QStringLiteral("5.230,40"));
    EXPECT_EQ(linha(0, 1, 80), linhaDoResumoClassico({{10, QStringLiteral("Pedido 7001")}}, "6.104", "400,00", "CFOP 4", "48,00"));
    EXPECT_EQ(linha(0, 1, 84), linhaDoResumoClassico({{10, QStringLiteral("Motorista: MARIA APARECIDA LIMA")}}, "6.108", "800,00", "CFOP 8", "96,00"));
    EXPECT_EQ(linha(0, 1, 100), linhaDoResumoClassico({}, "6.124", "2.400,00", "CFOP 24", "288,00"));
    maisResumo(4001, 25);
    EXPECT_EQ(falha(&ImprimeEspelhoTesqui, 4, {4001}),
              "Nota 000880: o resumo do ICMS não cabe no formulário (linha 101, a última livre é 100).");

    // Lumbrid 5003 with 60 rows: the middle page carries in on line 32 and out on line 53, its
    // twenty rows between; the last page lists 8 of the 10 classifications, on lines 78 to 85.
    exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20) "
                        "INSERT INTO tolva_ven.item_saida_produto (sequencial_item, sequencial_nota_saida, ordem, tipo, "
                        "sequencial_produto, quantidade, peso_liquido, valor_unitario, total_item, aliquota_icms, "
                        "codigo_situacao_tributaria) SELECT 500300 + i, 5003, 40 + i, 1, i, 1, 60, 5, 300, 12, '000' FROM n"));
    exec(QStringLiteral("INSERT INTO tolva_fis.classificacao_fiscal VALUES (5, '05', '05000000'), (6, '06', '06000000'), "
                        "(7, '07', '07000000'), (8, '08', '08000000'), (9, '09', '09000000'), (10, '10', '10000000')"));
    exec(QStringLiteral("UPDATE tolva_ven.produto SET id_classificacao_fiscal = sequencial_produto WHERE sequencial_produto BETWEEN 5 AND 10"));
    ASSERT_EQ(falha(&ImprimeEspelhoLumbrid, 5, {5003}), "");
    confereNoPdf("lumbrid");
    ASSERT_EQ(job().pages.size(), 3u);
    const auto abre = [](const std::vector<std::tuple<int, QString, int>>& escritas, const char* legenda) {
        return !escritas.empty() && std::get<0>(escritas.front()) == 8 && std::get<1>(escritas.front()).startsWith(QString::fromUtf8(legenda));
    };
    EXPECT_TRUE(abre(escritas(0, 1, 52), "A TRANSPORTAR"));
    EXPECT_TRUE(abre(escritas(0, 2, 32), "DE TRANSPORTE"));
    EXPECT_TRUE(linha(0, 2, 33).startsWith(QStringLiteral(" 1140     ALCATRA COMPLETA 20")));
    EXPECT_TRUE(abre(escritas(0, 2, 53), "A TRANSPORTAR"));
    EXPECT_TRUE(abre(escritas(0, 3, 32), "DE TRANSPORTE"));
    EXPECT_TRUE(linha(0, 3, 33).startsWith(QStringLiteral(" 1007     PICANHA BOVINA RESFRIADA 1")));
    EXPECT_TRUE(linha(0, 3, 52).startsWith(QStringLiteral(" 1140     ALCATRA COMPLETA 20")));
    EXPECT_TRUE(linha(0, 3, 63).endsWith(QStringLiteral("11.430,00")));
    for (int l = 78; l <= 85; ++l)
        EXPECT_EQ(linha(0, 3, l).mid(3, 1), QStringLiteral("-")) << "no classification on line " << l;
    EXPECT_EQ(linha(0, 3, 86), QString());
    EXPECT_EQ(linha(0, 3, 89).mid(152), QStringLiteral("03 / 03"));

    // Ravessa 3001: its body already reaches line 42; 1 + 2 summary rows and the freight line
    // fill lines 58 to 61 above the order's texts. 6001: the freight service lines on 57 to 61
    // and the legal texts at their lowest, 67 to 69, below the order's texts.
    maisResumo(3001, 2);
    ASSERT_EQ(falha(&ImprimeEspelhoRavessa, 3, {3001}), "");
    confereNoPdf("ravessa");
    EXPECT_EQ(linha(0, 1, 42), linhaDe({{9, QStringLiteral("Pagamento por boleto bancário.")}}));
    EXPECT_EQ(linha(0, 1, 60), linhaDoResumo("6.102", "80,00", "CFOP 2", "9,60", "12,00"));
    EXPECT_EQ(linha(0, 1, 61), linhaDoFrete("120,00", "14,40", "12,00"));
    EXPECT_EQ(linha(0, 1, 62), linhaDe({{10, QStringLiteral("FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO.")}}));
    maisResumo(3001, 3);
    EXPECT_EQ(falha(&ImprimeEspelhoRavessa, 3, {3001}),
              "Nota 061001: o resumo do ICMS não cabe no formulário (linha 62, a última livre é 61).");
    ASSERT_EQ(falha(&ImprimeEspelhoRavessa, 6, {6001}), "");
    confereNoPdf("ravessa 6001");
    EXPECT_EQ(linha(0, 1, 61), QStringLiteral("         RESPONSAVEL PELO ICMS - RAVESSA INDUSTRIA DE ALIMENTOS LTDA"));
    EXPECT_EQ(linha(0, 1, 62), linhaDe({{10, QStringLiteral("FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO.")}}));
    EXPECT_EQ(linha(0, 1, 69), QStringLiteral("         DO RICMS."));
}

} // namespace
