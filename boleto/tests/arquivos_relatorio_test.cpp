// The text report of a collection, and the slip-service column maps.
#include "boleto/mapas/de_dados_para_json.h"
#include "boleto/tests/arquivos_fixture.h"

#include "platform/files/file_calls.h"

using namespace boleto;
using namespace arquivos_teste;

// Reads the demo return, then fills in by hand fields that the expected text also needs, so one
// fixture covers discounts, instructions, the payer's address and a second kind of occurrence.
TEST(Relatorio, MatchesTheFixtureOfTheBank341Return)
{
    registraClassesBancos();
    TCobranca c;
    c.NomeArquivo = qEnvironmentVariable("QUADREL_SOURCE_DIR") + QStringLiteral("/boleto/demo/amostras/retorno-341-cnab400.ret");
    ASSERT_TRUE(c.LerRetorno());
    // A TDateTime counts in days, so 0.5 moves the file's date on by twelve hours.
    c.DataArquivo = c.DataArquivo + 0.5;
    // The full path was needed for reading; the bare name keeps the expected text independent of
    // where the sources lie.
    c.NomeArquivo = QStringLiteral("retorno-341-cnab400.ret");
    // A reference, so the changes below reach the slip inside the collection.
    TTitulo& t = c.Titulos[0];
    t.ValorDesconto = Currency::parse("10");
    t.DataDesconto = TDateTime::fromDate(2026, 4, 5);
    t.Instrucoes = QStringList{"Primeira linha", "Segunda linha"};
    t.Sacado->TipoInscricao = TTipoInscricao::tiPessoaFisica;
    t.Sacado->NumeroCPFCGC = "12345678909";
    t.Sacado->Endereco->Rua = "Rua A";
    t.Sacado->Endereco->Numero = "10";
    t.Sacado->Endereco->Bairro = "Centro";
    t.Sacado->Endereco->Cidade = "Lins";
    t.Sacado->Endereco->Estado = "SP";
    t.Sacado->Endereco->CEP = "16.400-000"; // shown as its digits under the mask
    t.Cedente->ContaBancaria->ImprimirDigitoBoleto = 1;
    c.Titulos[1].ValorDesconto = Currency::parse("1234.5");
    c.Titulos[1].TipoOcorrencia = TTipoOcorrencia::toRetornoLiquidadoEmCartorio;
    // One entry a line of the fixture; the instructions are one entry of two lines.
    const QString relatorio = c.GerarRelatorio().join(u'\n') + u'\n';
    // join puts line ends between entries only, so the last one is added by hand to match the
    // file's final line end.
    EXPECT_EQ(relatorio, QString::fromUtf8(conteudo(dados("relatorio-341.txt"))));

    // Written to a file line by line as it is made, the report is the same text.
    PastaTemporaria pasta;
    // The same path is used again below, when the second write fails and this first report has to
    // survive.
    const QString arquivo = pasta.caminho(QStringLiteral("relatorio.txt"));
    arquivos::gravaRelatorio(c, arquivo);
    EXPECT_EQ(conteudo(arquivo), conteudo(dados("relatorio-341.txt")));

    // A report that cannot reach the disk whole leaves the earlier file and says why.
    platform::files::ScopedFileFaults falhas;
    // The fault stays in force until the end of the test, so the next write stops after 500 bytes.
    falhas.diskFullAfter(500);
    EXPECT_EQ(mensagem([&] { arquivos::gravaRelatorio(c, arquivo); }),
              QStringLiteral("Não foi possível gravar o arquivo %1: No space left on device").arg(arquivo));
    EXPECT_EQ(conteudo(arquivo), conteudo(dados("relatorio-341.txt")));
}

// With no slips only the header is produced. The unset file date is day zero of TDateTime, which
// prints as 30/12/1899.
TEST(Relatorio, EmptyCollectionHasTheNineHeaderLines)
{
    TCobranca c;
    c.LayoutArquivo = TLayoutArquivo::laOutro;
    c.TipoMovimento = TTipoMovimento::tmRetornoTeste;
    const QStringList r = c.Relatorio();
    // Stops the test here when the size differs, since the lines below index into the list.
    ASSERT_EQ(r.size(), 9);
    EXPECT_EQ(r[5], "Layout do arquivo: Outro");
    EXPECT_EQ(r[6], "Tipo de movimento: Retorno - Teste");
    EXPECT_EQ(r[4], "Data do arquivo  : 30/12/1899");
}

TEST(Relatorio, PayerOfOtherKindShowsItsNumberUnformatted)
{
    registraClassesBancos();
    TCobranca c;
    TTitulo t;
    t.Sacado->TipoInscricao = TTipoInscricao::tiOutro;
    t.Sacado->Nome = "Fulano";
    t.Sacado->NumeroCPFCGC = "12345678909";
    // A remittance command has no description of its own in this report, so the same slip also
    // exercises the fallback text.
    t.TipoOcorrencia = TTipoOcorrencia::toRemessaAlterarNumeroControle;
    c.Titulos.Add(t);
    const QStringList r = c.GerarRelatorio();
    EXPECT_TRUE(r.contains(QString::fromUtf8(" Nome / Inscrição: Fulano / 12345678909")));
    EXPECT_TRUE(r.contains(QString::fromUtf8("Tipo ocorrência  : Outra ocorrência não identificada")));
}

// The report shows the CEP the remittance sends, under the mask, or nothing for none; a CEP the
// remittance refuses is refused here too, naming the slip and the field.
TEST(Relatorio, PostalCodesShowTheDigitsTheRemittanceSends)
{
    registraClassesBancos();
    // Builds a one-slip collection with the two postal codes and returns its report. The payee
    // gets only a city, so its address line also shows how empty parts are laid out.
    const auto relatorio = [](const char* cepSacado, const char* cepCedente) {
        TCobranca c;
        TTitulo t;
        t.NossoNumero = "12345678";
        t.SeuNumero = "NF1001";
        t.Sacado->Nome = "Fulano";
        t.Sacado->Endereco->Rua = "Rua A";
        t.Sacado->Endereco->Numero = "10";
        t.Sacado->Endereco->Bairro = "Centro";
        t.Sacado->Endereco->Cidade = "Lins";
        t.Sacado->Endereco->Estado = "SP";
        t.Sacado->Endereco->CEP = QString::fromUtf8(cepSacado);
        t.Cedente->Endereco->Cidade = "Dourados";
        t.Cedente->Endereco->CEP = QString::fromUtf8(cepCedente);
        c.Titulos.Add(t);
        return c.GerarRelatorio();
    };
    struct Caso {
        const char* cep;
        const char* mostrado;
    };
    // The same text goes to both parties. Punctuation, tabs and line ends drop out and the mask is
    // put back: "16.400-000" becomes 16400000 and then "16400-000".
    for (const Caso& c : {Caso{"16.400-000", "16400-000"}, Caso{"\t01310-100\r\n", "01310-100"}, Caso{"", ""},
                          Caso{"     -   ", ""}}) {
        const QStringList r = relatorio(c.cep, c.cep);
        const qsizetype cedente = r.indexOf(QStringLiteral("CEDENTE"));
        const qsizetype sacado = r.indexOf(QStringLiteral("SACADO"));
        // indexOf gives -1 for a missing heading, so these two checks guard the indexing below and
        // fix the payee before the payer.
        ASSERT_GT(cedente, 0);
        ASSERT_GT(sacado, cedente);
        // The address is the second entry after the heading. Empty street, number, district and
        // state still leave their separators.
        EXPECT_EQ(r[cedente + 2], QString::fromUtf8(" Endereço        :    -  - Dourados -  - ") + QString::fromUtf8(c.mostrado))
            << c.cep;
        EXPECT_EQ(r[sacado + 2], QString::fromUtf8(" Endereço        : Rua A 10  - Centro - Lins - SP - ") + QString::fromUtf8(c.mostrado))
            << c.cep;
    }
    const QString slip = QStringLiteral("Título com Nosso número 12345678 / Seu número NF1001: ");
    // The payee's code is valid here, so the error can only come from the payer's seven digits;
    // the next call turns the roles round.
    EXPECT_EQ(mensagem([&] { relatorio("1640000", "79800000"); }),
              slip + QStringLiteral("CEP do sacado (1640000) tem 7 dígitos, e um CEP tem 8"));
    EXPECT_EQ(mensagem([&] { relatorio("16400000", "O1310100"); }),
              slip + QStringLiteral("CEP do cedente (O1310100) tem o caractere \"O\", e um CEP leva 8 dígitos"));
}

// Checks the counts, some entries and the JSON types of the column maps.
TEST(MapasDeDadosParaJSON, TheFiveMapsAsTheServiceNamesThem)
{
    const MapasDeDadosParaJSON& m = mapasDeDadosParaJSON();
    // Both calls return the same object, so the maps are shared and not rebuilt for each caller.
    EXPECT_EQ(&m, &mapasDeDadosParaJSON());
    ASSERT_EQ(m.titulo.Count(), 59);
    int semNome = 0;
    for (int i = 0; i < m.titulo.Count(); ++i) {
        // isEmpty() adds 1 for an entry without a data set column; 26 of the 59 have none.
        semNome += m.titulo.nome(i).isEmpty();
        EXPECT_EQ(m.titulo.nome(i), m.titulo[i].NomeColunaDataSet);
    }
    EXPECT_EQ(semNome, 26);
    // Checked for null first because the next line dereferences the result.
    ASSERT_NE(m.titulo.procura("CEP"), nullptr);
    EXPECT_EQ(m.titulo.procura("CEP")->NomeColunaAPI, "SacadoEnderecoCep");
    EXPECT_EQ(m.titulo.procura("VALOR")->TipoDoCampoJSON, TJSONTipoCampo::tpMoney);
    EXPECT_EQ(m.titulo.procura("hibrido")->TipoDoCampoJSON, TJSONTipoCampo::tpBoolean);
    EXPECT_EQ(m.titulo.procura("CODIGO_PROTESTO")->NomeColunaAPI, "titulocodprotesto");
    EXPECT_EQ(m.titulo.procura("COMPLEMENTO_CEDENTE")->NomeColunaAPI, "SacadoEnderecoComplemento");
    EXPECT_EQ(m.titulo[m.titulo.Count() - 1].NomeColunaAPI, "hibrido");

    ASSERT_EQ(m.impressao.Count(), 1);
    EXPECT_EQ(m.impressao.procura("TIPO_IMPRESSAO_PLUGBOLETO")->NomeColunaAPI, "TipoImpressao");
    EXPECT_EQ(m.impressao[0].TipoDoCampoJSON, TJSONTipoCampo::tpInteger);
    EXPECT_EQ(m.cedente.Count(), 11);
    EXPECT_EQ(m.conta.Count(), 10);
    EXPECT_EQ(m.conta.procura("ContaValidacaoAtiva")->TipoDoCampoJSON, TJSONTipoCampo::tpBoolean);
    ASSERT_EQ(m.convenio.Count(), 15);
    EXPECT_EQ(m.convenio.procura("ConvenioDensidaDeRemessa")->TipoDoCampoJSON, TJSONTipoCampo::tpInteger);
    for (const char* credencial : {"ConvenioApiId", "ConvenioApiKey", "ConvenioApiSecret"}) {
        const TDeDadosParaJSON* e = m.convenio.procura(credencial);
        // These entries are found although their data set column is empty, so the lookup for them
        // cannot rest on NomeColunaDataSet.
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(e->NomeColunaDataSet.isEmpty());
        EXPECT_TRUE(e->NomeColunaAPI.isEmpty());
        EXPECT_EQ(e->TipoDoCampoJSON, TJSONTipoCampo::tpString);
    }
}
