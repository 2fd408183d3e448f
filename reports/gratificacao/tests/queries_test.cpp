/*
 * Checks the detailed and the summarised gratification statements, and the company list, against
 * literal rows. The first tests read the demo data; the later ones clear it and build the smallest
 * case that shows one rule, such as a driver in two settlements or a CT-e with several vehicles.
 * Results are compared as whole tables, so the order of rows is tested along with their values.
 * Both statements run over the same data with the same filters, which shows where they must agree
 * and where they differ.
 */
#include "gratificacao_fixture.h"
#include "platform/format/tests/qstring_printer.h"
#include "reports/gratificacao/gratificacao_sql.h"

using namespace quadrel::gratificacao;

namespace {

using Table = std::vector<QStringList>;

class QueriesTest : public GratificacaoFixture {
protected:
    // Joins each row's cells with a slash, so {"13", "504", "11"} becomes "13/504/11" and a filter
    // case can list its rows as short keys.
    static QStringList ids(const Table& table)
    {
        QStringList out;
        for (const QStringList& row : table)
            out << row.join(u'/');
        return out;
    }
};

// Settlement 11 runs into December and stays out; CT-e 1 is reported with its tractor unit
// (QAB1A23) though its trailer is listed first; the client is the party in the payer's role
// (trips 1 to 5: sender, dispatcher, receiver, recipient, the payer named apart); each
// settlement driver's gratification sits on one row and the driver's freight total is per
// settlement (João has 20500 in settlement 10 and 7000 in 12); the return time is dropped from
// the arrival date.
TEST_F(QueriesTest, AnalyticRowsOfTheDemoMonth)
{
    // The order of these names is the order of the cells in each expected row; changing one means
    // changing the other.
    const QStringList columns{"ID_APURACAO_GRATIFICACAO", "QUEBRA", "CODIGO_MOTORISTA", "ID_CTE_VIAGEM", "NUMERO_PLACA",
                              "VALOR_FRETE", "VLR_GRATIFICACAO", "FATURAMENTO_MOTORISTA", "CHEGADA_VIAGEM", "EXPEDIDOR",
                              "RECEBEDOR", "CLIENTE_CODIGO", "CLIENTE_NOME", "ORIGEM"};
    // The later trips of a settlement driver carry a gratification of "0", not null, so adding up
    // the lines gives the amount once: João's trips 1 and 2 give 410 + 0. The freight total
    // repeats on both lines instead, 12000 + 8500 = 20500, and must not be added up.
    const Table expected{
        {"10", "10-501", "501", "1", "QAB1A23", "12000", "410", "20500", "2026-11-05 00:00:00", "Fazenda Boa Esperança Agropecuária", "Supermercados Paulistão S.A.", "7001", "Fazenda Boa Esperança Agropecuária", "Campo Grande/MS"},
        {"10", "10-501", "501", "2", "QAB1A23", "8500", "0", "20500", "2026-11-11 00:00:00", "Transbordo Central Logística", "Supermercados Paulistão S.A.", "7002", "Transbordo Central Logística", "Campo Grande/MS"},
        {"10", "10-502", "502", "3", "SEF5E67", "9000", "620", "31000", "2026-11-06 00:00:00", "Fazenda Boa Esperança Agropecuária", "Entreposto Frio Norte Ltda", "7004", "Entreposto Frio Norte Ltda", "Cuiabá/MT"},
        {"10", "10-502", "502", "4", "SEF5E67", "7000", "0", "31000", "2026-11-13 00:00:00", "Fazenda Boa Esperança Agropecuária", "Supermercados Paulistão S.A.", "7003", "Supermercados Paulistão S.A.", "Rondonópolis/MT"},
        {"10", "10-502", "502", "5", "SEF6F78", "15000", "0", "31000", "2026-11-22 00:00:00", "Fazenda Boa Esperança Agropecuária", "Supermercados Paulistão S.A.", "7005", "Exportadora Atlântico Carnes", "Campo Grande/MS"},
        {"10", "10-503", "503", "6", "RCD3C45", "11000", "275", "11000", "2026-11-19 00:00:00", "Transbordo Central Logística", "Exportadora Atlântico Carnes", "7001", "Fazenda Boa Esperança Agropecuária", "Cuiabá/MT"},
        {"12", "12-501", "501", "8", "QAB1A23", "7000", "140", "7000", "2026-11-08 00:00:00", "Fazenda Boa Esperança Agropecuária", "Entreposto Frio Norte Ltda", "7001", "Fazenda Boa Esperança Agropecuária", "Campo Grande/MS"},
        {"12", "12-505", "505", "9", "RCD4D56", "4000", "150", "7500", "2026-11-05 00:00:00", "Fazenda Boa Esperança Agropecuária", "Supermercados Paulistão S.A.", "7001", "Fazenda Boa Esperança Agropecuária", "Presidente Prudente /SP"},
        {"12", "12-505", "505", "10", "RCD7G89", "3500", "0", "7500", "2026-11-11 00:00:00", "Fazenda Boa Esperança Agropecuária", "Entreposto Frio Norte Ltda", "7004", "Entreposto Frio Norte Ltda", "Presidente Prudente /SP"},
        {"13", "13-504", "504", "11", "RCD3C45", "6200", "124", "6200", "2026-11-21 00:00:00", "Fazenda Boa Esperança Agropecuária", "Exportadora Atlântico Carnes", "7001", "Fazenda Boa Esperança Agropecuária", "Cuiabá/MT"},
        {"14", "14-502", "502", "12", "SEF6F78", "5000", "100", "5000", "2026-11-26 00:00:00", "Fazenda Boa Esperança Agropecuária", "Supermercados Paulistão S.A.", "7001", "Fazenda Boa Esperança Agropecuária", "Campo Grande/MS"},
    };
    EXPECT_EQ(rows(sqlAnalitico(), novembro(), columns), expected);

    // The general total covers the freight of every driver in the result: 20500 + 31000 + 11000 +
    // 7000 + 7500 + 6200 + 5000 = 88200.
    const Table names = rows(sqlAnalitico(), novembro(), {"NOME_MOTORISTA", "MOTORISTA", "CNH", "DESCRICAO_VEICULO",
                                                          "DESC_CATEGORIA_META", "FATURAMENTO_BRUTO_GERAL", "USUARIO"});
    EXPECT_EQ(names.front().mid(0, 6), (QStringList{"501 - João Batista Ferreira", "João Batista Ferreira", "04512378901",
                                                    "101 - Cavalo Scania R450", "Carreta LS", "88200"}));
    // The user column is only required to be filled; its value is left out of the comparison
    // above.
    EXPECT_FALSE(names.front().at(6).isEmpty());
}

// One line per settlement, driver, category and plate; the settlement driver's amounts on
// the first line only; neighbours in the printed order, null at both ends.
TEST_F(QueriesTest, SyntheticLinesOfTheDemoMonth)
{
    const QStringList columns{"ID_APURACAO_GRATIFICACAO", "CODIGO_MOTORISTA", "MOTORISTA", "NUMERO_PLACA",
                              "DESC_CATEGORIA_META", "QTD_VIAGEM", "TOTAL_FRETE", "FATURAMENTO_BRUTO", "VLR_GRATIFICACAO",
                              "ANTERIOR_CODIGO_MOTORISTA", "PROXIMO_CODIGO_MOTORISTA", "ANTERIOR_APURACAO", "PROXIMO_APURACAO"};
    // Settlement 13 tells the two amounts apart: its trip freight adds up to 6200, while the gross
    // amount held for the settlement driver is 6500. The neighbour columns run across settlements,
    // so Pedro's line, the last of settlement 10, has driver 501 of settlement 12 as its next. The
    // settlement neighbours are what reveal that edge, since the same driver could stand on both
    // sides of it.
    const Table expected{
        {"10", "501", "João Batista Ferreira", "QAB1A23", "Carreta LS", "2", "20500", "20500", "410", "", "502", "", "10"},
        {"10", "502", "Marcos Antônio Lima", "SEF5E67", "Carreta LS", "2", "16000", "31000", "620", "501", "502", "10", "10"},
        {"10", "502", "Marcos Antônio Lima", "SEF6F78", "Carreta LS", "1", "15000", "0", "0", "502", "503", "10", "10"},
        {"10", "503", "Pedro Henrique Souza", "RCD3C45", "Bitrem", "1", "11000", "11000", "275", "502", "501", "10", "12"},
        {"12", "501", "João Batista Ferreira", "QAB1A23", "Carreta LS", "1", "7000", "7000", "140", "503", "505", "10", "12"},
        {"12", "505", "Luiz Fernando Alves", "RCD4D56", "Truck", "1", "4000", "7500", "150", "501", "505", "12", "12"},
        {"12", "505", "Luiz Fernando Alves", "RCD7G89", "Truck", "1", "3500", "0", "0", "505", "504", "12", "13"},
        {"13", "504", "Carlos Eduardo Ramos", "RCD3C45", "Bitrem", "1", "6200", "6500", "124", "505", "502", "12", "14"},
        {"14", "502", "Marcos Antônio Lima", "SEF6F78", "Carreta LS", "1", "5000", "5000", "100", "504", "", "13", ""},
    };
    EXPECT_EQ(rows(sqlSintetico(), novembro(), columns), expected);
}

// Each filter narrows both queries; 0 means all; a settlement must lie inside the period.
TEST_F(QueriesTest, FiltersNarrowBothQueries)
{
    struct Case {
        const char* name;
        Filtros filtros;
        QStringList analytic;  // settlement/driver/trip
        QStringList synthetic; // settlement/driver/plate
    };
    // Starts each case from the November filter, so a case states only what it changes.
    auto with = [](auto change) {
        Filtros f = novembro();
        change(f);
        return f;
    };
    // The period applies to the settlement and not to its trips: from 16 November on nothing is
    // left, although trip 5 arrives on the 22nd. Extending the end to 15 December lets settlement
    // 11 in, and its number is set as well because the November settlements would also match.
    // Driver 502 has four trips but three summary lines, as trips 3 and 4 share a plate.
    const Case cases[] = {
        {"company 3", with([](Filtros& f) { f.codigoEmpresa = 3; }), {"13/504/11"}, {"13/504/RCD3C45"}},
        {"driver 502", with([](Filtros& f) { f.codigoMotorista = 502; }), {"10/502/3", "10/502/4", "10/502/5", "14/502/12"},
         {"10/502/SEF5E67", "10/502/SEF6F78", "14/502/SEF6F78"}},
        {"settlement 12", with([](Filtros& f) { f.apuracao = 12; }), {"12/501/8", "12/505/9", "12/505/10"},
         {"12/501/QAB1A23", "12/505/RCD4D56", "12/505/RCD7G89"}},
        {"company 1, driver 501, settlement 10", with([](Filtros& f) { f.codigoEmpresa = 1; f.codigoMotorista = 501; f.apuracao = 10; }),
         {"10/501/1", "10/501/2"}, {"10/501/QAB1A23"}},
        {"second half of November", with([](Filtros& f) { f.dataInicio = platform::fmt::DateTime::fromDate(2026, 11, 16); }), {}, {}},
        {"November to mid December, settlement 11",
         with([](Filtros& f) { f.dataFim = platform::fmt::DateTime::fromDate(2026, 12, 15); f.apuracao = 11; }), {"11/503/7"},
         {"11/503/RCD3C45"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ids(rows(sqlAnalitico(), c.filtros, {"ID_APURACAO_GRATIFICACAO", "CODIGO_MOTORISTA", "ID_CTE_VIAGEM"})), c.analytic)
            << c.name;
        EXPECT_EQ(ids(rows(sqlSintetico(), c.filtros, {"ID_APURACAO_GRATIFICACAO", "CODIGO_MOTORISTA", "NUMERO_PLACA"})), c.synthetic)
            << c.name;
    }
}

// Settlement 1 with driver 23 and settlement 12 with driver 3 are two pages, not one.
TEST_F(QueriesTest, BreakKeyKeepsSettlementAndDriverApart)
{
    // Without a separator both keys would read "123", and the two drivers would fall into one
    // group.
    clearGratificacao();
    // Neither driver is in the sample data, so each needs an entity and an employee linked to it.
    // Driver 3 uses entity 33, which keeps the employee code and the entity id distinct.
    exec("insert into tolva_ven.entidade values (23, 9023, 'Ana Vinte e Três'), (33, 9003, 'Bruno Três')");
    exec("insert into tolva_rh.funcionario (codigo_funcionario, nome, id_entidade) values (23, 'Ana Vinte e Três', 23), "
         "(3, 'Bruno Três', 33)");
    addSettlementDriver(1, 1, 23, 1, 100, 10, {{1, 100}});
    addSettlementDriver(12, 2, 3, 1, 200, 20, {{2, 200}});
    const Table table = rows(sqlAnalitico(), novembro(), {"QUEBRA", "VLR_GRATIFICACAO", "FATURAMENTO_MOTORISTA"});
    EXPECT_EQ(table, (Table{{"1-23", "10", "100"}, {"12-3", "20", "200"}}));
}

// A driver in two settlements gets each settlement's gratification once, and the
// driver's freight total of each settlement, in both modes.
TEST_F(QueriesTest, DriverInTwoSettlementsIsCountedPerSettlement)
{
    clearGratificacao();
    addSettlementDriver(1, 1, 501, 1, 300, 30, {{1, 100}, {2, 200}});
    // The trip is numbered 3 because 1 and 2 are already used as ids by the first settlement.
    addSettlementDriver(2, 2, 501, 1, 400, 40, {{3, 400}});
    // The freight total starts again with the settlement: 100 + 200 = 300 for the first and 400
    // for the second, never 700 for the driver.
    EXPECT_EQ(rows(sqlAnalitico(), novembro(), {"QUEBRA", "VLR_GRATIFICACAO", "FATURAMENTO_MOTORISTA"}),
              (Table{{"1-501", "30", "300"}, {"1-501", "0", "300"}, {"2-501", "40", "400"}}));
    // Trips 1 and 2 have the same plate and category, so they merge into one line with a count of
    // 2.
    EXPECT_EQ(rows(sqlSintetico(), novembro(), {"ID_APURACAO_GRATIFICACAO", "QTD_VIAGEM", "TOTAL_FRETE", "FATURAMENTO_BRUTO",
                                               "VLR_GRATIFICACAO"}),
              (Table{{"1", "2", "300", "300", "30"}, {"2", "1", "400", "400", "40"}}));
}

// A CT-e carried by several vehicles is one trip, reported with the tractor unit when
// there is one and with the first vehicle listed otherwise.
TEST_F(QueriesTest, OneVehiclePerTransportDocument)
{
    clearGratificacao();
    addSettlementDriver(1, 1, 501, 1, 300, 30, {{1, 100}}, 102);
    // The tractor unit gets the highest row id of the three vehicles, so a choice by position
    // alone would not find it.
    exec("insert into tolva_fis.cte_veiculo values (50, 1, 104), (51, 1, 101)");  // a truck and the tractor unit
    addSettlementDriver(2, 2, 502, 1, 300, 30, {{2, 100}}, 102);
    exec("insert into tolva_fis.cte_veiculo values (52, 2, 104)");  // no tractor unit
    // Each trip must come back once with its freight of 100. Joining all the vehicles would list
    // trip 1 three times and raise its total to 300.
    EXPECT_EQ(rows(sqlAnalitico(), novembro(), {"ID_CTE_VIAGEM", "NUMERO_PLACA", "VALOR_FRETE"}),
              (Table{{"1", "QAB1A23", "100"}, {"2", "QAB2B34", "100"}}));
    // The summary has to pick the same vehicle, or one trip would spread over several plates and
    // be counted on each.
    EXPECT_EQ(rows(sqlSintetico(), novembro(), {"CODIGO_MOTORISTA", "NUMERO_PLACA", "QTD_VIAGEM"}),
              (Table{{"501", "QAB1A23", "1"}, {"502", "QAB2B34", "1"}}));
}

TEST_F(QueriesTest, CompanyListHasTheAllRowAndThePermittedCompanies)
{
    // This statement takes no filter, so it is opened without bindFiltros and read here directly
    // instead of through rows.
    platform::db::Query query;
    query.setDatabaseName(QStringLiteral("Data_Base"));
    query.setSql(sqlEmpresas());
    query.open();
    QStringList list;
    for (; !query.eof(); query.next())
        list << query.fieldByName("CODIGO_EMPRESA").asString() + "=" + query.fieldByName("EMPRESA").asString();
    // The row for all companies comes first with code 0, the value that the filters read as no
    // restriction.
    EXPECT_EQ(list, (QStringList{"0=( 00) < Todas >", "1=( 01) Frigorífico Cordalis Ltda", "2=( 02) Pradomar Alimentos S.A.",
                                 "3=( 03) Ravessa Carnes e Derivados Ltda"}));
}

} // namespace
