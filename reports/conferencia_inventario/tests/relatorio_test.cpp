// The report query against the demo stock and the demo counted-stock file.
#include "conferencia_fixture.h"
#include "reports/conferencia_inventario/conferencia_sql.h"
#include "reports/conferencia_inventario/importacao_inventario.h"

using namespace quadrel::conferencia;

namespace {

struct Filtros {
    platform::fmt::DateTime dataBase = platform::fmt::DateTime::fromDate(2026, 12, 15);
    double empresa = 1, almoxarifado = 1, familia = 0, grupo = 0;
};

class Relatorio : public ConferenciaFixture {
protected:
    void SetUp() override { ImportaArquivoInventario(sample_.countedStockDemoFile()); }

    // "product: stock qty/weight, file qty/weight, difference qty/weight" per line.
    std::vector<QString> linhas(const Filtros& filtros, const QString& extra = QString())
    {
        platform::db::Query query;
        query.setDatabaseName(QStringLiteral("Data_Base"));
        query.setSql(sqlRelatorio());
        query.paramByName("data_base").setAsDateTime(filtros.dataBase);
        query.paramByName("codigo_empresa").setAsFloat(filtros.empresa);
        query.paramByName("codigo_almoxarifado").setAsFloat(filtros.almoxarifado);
        query.paramByName("codigo_familia").setAsFloat(filtros.familia);
        query.paramByName("codigo_grupo").setAsFloat(filtros.grupo);
        query.open();
        std::vector<QString> result;
        auto n = [&](const char* field) { return QString::number(query.fieldByName(field).asFloat(), 'g', 10); };
        for (; !query.eof(); query.next()) {
            QString line = QStringLiteral("%1: %2/%3 %4/%5 %6/%7")
                               .arg(query.fieldByName("CODIGO_PRODUTO").asString(), n("QUANTIDADE_ESTOQUE"),
                                    n("PESO_ESTOQUE"), n("QUANTIDADE_ARQUIVO"), n("PESO_ARQUIVO"), n("DIFERENCA_QUANTIDADE"),
                                    n("DIFERENCA_PESO"));
            if (extra == "familia")
                line += QStringLiteral(" | %1 %2/%3").arg(query.fieldByName("FAMILIA").asString(),
                                                         n("DIFERENCA_QUANTIDADE_FAMILIA"), n("DIFERENCA_PESO_FAMILIA"));
            if (extra == "total")
                line = n("DIFERENCA_QUANTIDADE_TOTAL") + "/" + n("DIFERENCA_PESO_TOTAL");
            if (extra == "nomes")
                line = query.fieldByName("RAZAO_SOCIAL").asString() + " | " + query.fieldByName("NOME_ALMOXARIFADO").asString();
            result.push_back(line);
        }
        return result;
    }
};

TEST_F(Relatorio, RecordedCountedAndBothLinesWithTheirDifferences)
{
    const std::vector<QString> esperado{
        // Bovinos, Cortes Dianteiros
        "1001: 11/1230 12/1250.5 -1/-20.5",   // last balance at or before the base date, not the later one
        "1002: 9/700 8/640.25 1/59.75",
        // Bovinos, Cortes Traseiros
        "1005: -2/-150 4/410.8 2/260.8",      // a negative balance S with count F gives F - |S|
        "1003: 0/0 0/0 0/0",                  // counted at zero; its zero balance is not listed
        "1004: 6/310.4 0/0 6/310.4",          // recorded only
        // Embalagens
        "3001: 210/52.5 200/48.6 10/3.9",
        // Suínos
        "2002: 0/0 5/150 -5/-150",            // counted only: the count negated
        "2001: 28/880 30/905.125 -2/-25.125", // a balance dated on the base date itself counts
    };
    EXPECT_EQ(linhas(Filtros{}), esperado);
}

TEST_F(Relatorio, FamilyAndTotalDifferencesAreTheSumsOfTheLines)
{
    const std::vector<QString> familias = linhas(Filtros{}, "familia");
    ASSERT_EQ(familias.size(), 8u);
    for (int i : {0, 1, 2, 3, 4})
        EXPECT_TRUE(familias[i].endsWith("| Bovinos 8/610.45")) << familias[i].toStdString();
    EXPECT_TRUE(familias[5].endsWith("| Embalagens 10/3.9"));
    EXPECT_TRUE(familias[6].endsWith("| Suínos -7/-175.125"));
    for (const QString& total : linhas(Filtros{}, "total"))
        EXPECT_EQ(total, "11/439.225");
}

TEST_F(Relatorio, TheBaseDatePicksTheLastBalanceAtOrBeforeIt)
{
    Filtros filtros;
    filtros.familia = 1;
    filtros.grupo = 10;
    filtros.dataBase = platform::fmt::DateTime::fromDate(2026, 12, 10);
    EXPECT_EQ(linhas(filtros), (std::vector<QString>{"1001: 11/1230 12/1250.5 -1/-20.5", "1002: 0/0 8/640.25 -8/-640.25"}));
    filtros.dataBase = platform::fmt::DateTime::fromDate(2026, 12, 9);
    EXPECT_EQ(linhas(filtros).front(), "1001: 10/1100 12/1250.5 -2/-150.5");
    filtros.dataBase = platform::fmt::DateTime::fromDate(2026, 12, 31);
    EXPECT_EQ(linhas(filtros).front(), "1001: 99/9999 12/1250.5 87/8748.5");
}

TEST_F(Relatorio, FamilyAndGroupNarrowBothSidesAndZeroMeansAll)
{
    Filtros suinos;
    suinos.familia = 2;
    EXPECT_EQ(linhas(suinos), (std::vector<QString>{"2002: 0/0 5/150 -5/-150", "2001: 28/880 30/905.125 -2/-25.125"}));
    Filtros grupoSemFamilia; // a group kept in the disabled edit still narrows the report
    grupoSemFamilia.grupo = 11;
    EXPECT_EQ(linhas(grupoSemFamilia).size(), 3u);
}

TEST_F(Relatorio, CountedLinesBelongToTheChosenStoreRoom)
{
    Filtros expedicao;
    expedicao.almoxarifado = 2;
    EXPECT_EQ(linhas(expedicao, "nomes").front(), "1-Frigorífico Cordalis Ltda | 2-Expedição");
    const std::vector<QString> linhasExpedicao = linhas(expedicao);
    EXPECT_EQ(linhasExpedicao.front(), "1001: 4/400 12/1250.5 -8/-850.5");
    EXPECT_EQ(linhasExpedicao.size(), 7u) << "the counted file is compared with store-room 2";
}

// The counted lines are compared with the store-room typed, whether or not it has a row of
// its own: none of them is lost.
TEST_F(Relatorio, ACountedLineIsListedEvenForAStoreRoomCodeWithNoRow)
{
    Filtros desconhecido;
    desconhecido.almoxarifado = 99;
    const std::vector<QString> esperado{
        "1001: 0/0 12/1250.5 -12/-1250.5",
        "1002: 0/0 8/640.25 -8/-640.25",
        "1005: 0/0 4/410.8 -4/-410.8",
        "1003: 0/0 0/0 0/0",
        "3001: 0/0 200/48.6 -200/-48.6",
        "2002: 0/0 5/150 -5/-150",
        "2001: 0/0 30/905.125 -30/-905.125",
    };
    ASSERT_EQ(linhas(desconhecido), esperado);
    EXPECT_EQ(linhas(desconhecido, "nomes").front(), "1-Frigorífico Cordalis Ltda | 99-");
}

// A product code the catalogue does not know is listed, under no family, when the report
// asks for every family; a family or group asked for narrows it away as any other product.
TEST_F(Relatorio, ACountedProductCodeWithNoProductIsListedAsSuch)
{
    exec("insert into tolva_ven.temp_inventario (codigo_produto, quantidade, peso, data) "
         "values ('9999', 3, 1.5, '2026-12-15 10:00:00')");
    const std::vector<QString> todas = linhas(Filtros{}, "familia");
    ASSERT_EQ(todas.size(), 9u);
    EXPECT_EQ(todas.back(), "9999: 0/0 3/1.5 -3/-1.5 |  -3/-1.5") << "last, after the named families";
    EXPECT_EQ(linhas(Filtros{}, "total").front(), "8/437.725");

    platform::db::Query descricao;
    descricao.setDatabaseName(QStringLiteral("Data_Base"));
    descricao.setSql(sqlRelatorio());
    descricao.paramByName("data_base").setAsDateTime(Filtros{}.dataBase);
    descricao.paramByName("codigo_empresa").setAsFloat(1);
    descricao.paramByName("codigo_almoxarifado").setAsFloat(1);
    descricao.paramByName("codigo_familia").setAsFloat(0);
    descricao.paramByName("codigo_grupo").setAsFloat(0);
    descricao.open();
    QString texto;
    for (; !descricao.eof(); descricao.next())
        if (descricao.fieldByName("CODIGO_PRODUTO").asString() == "9999")
            texto = descricao.fieldByName("DESCRICAO_PRODUTO").asString();
    EXPECT_EQ(texto, "Produto não cadastrado");

    Filtros bovinos;
    bovinos.familia = 1;
    for (const QString& linha : linhas(bovinos))
        EXPECT_FALSE(linha.startsWith("9999")) << linha.toStdString();
}

TEST_F(Relatorio, AnEmptyCountListsTheRecordedStockOnly)
{
    exec("delete from tolva_ven.temp_inventario");
    const std::vector<QString> rows = linhas(Filtros{});
    EXPECT_EQ(rows.size(), 6u);
    for (const QString& row : rows)
        EXPECT_TRUE(row.contains(" 0/0 ")) << row.toStdString();
}

} // namespace
