// Remittance files of the four layouts: the golden files, the fields at their positions, and
// the writers' refusals.
#include "boleto/tests/arquivos_fixture.h"

#include "platform/files/file_calls.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

using namespace boleto;
using namespace boleto::demo;
using namespace arquivos_teste;

namespace {

// A demo layout with the file it must reproduce byte for byte. The name serves twice: for the
// expected file under dados() and for the one written into the temporary folder.
struct Golden {
    LayoutDemo layout;
    const char* arquivo;
    // Characters in a record, without the CR LF.
    int tamanho;
};

// The loop over this table is what compares whole files; the other tests look at chosen positions,
// so a new layout needs a row here to be compared in full.
constexpr Golden kGolden[] = {{LayoutDemo::Itau400, "remessa-341-cnab400.rem", 400},
                              {LayoutDemo::Indusval400, "remessa-653-cnab400.rem", 400},
                              {LayoutDemo::Caixa240, "remessa-104-cnab240.rem", 240},
                              {LayoutDemo::Caixa400, "remessa-104-cnab400.rem", 400}};

// Writes the collection to remessa.rem in the folder and reads it back as lines. Each call in the
// same folder replaces the file of the call before, so keep the returned lines and not the path.
QStringList remessa(TCobranca cobranca, const PastaTemporaria& pasta)
{
    cobranca.NomeArquivo = pasta.caminho(QStringLiteral("remessa.rem"));
    // A non-fatal check: after a false result the file is still read, and the caller's field
    // checks then report what is there.
    EXPECT_TRUE(cobranca.GerarRemessa());
    return arquivos::leLinhas(cobranca.NomeArquivo);
}

// Field checks: line (from 1), first and last position, expected text.
struct Campo {
    // Counted from 1, as the records number themselves: the file header is 1 and the first slip of
    // a CNAB 400 file is 2.
    int linha;
    int de;
    // Inclusive, so a field from 127 to 139 has 13 characters.
    int ate;
    const char* esperado;
};

// Compares pieces of lines with their expected text. The line must exist, since at() requires a
// valid index; tests that expect a fixed number of records assert it first.
void confereCampos(const QStringList& linhas, std::initializer_list<Campo> campos)
{
    // Positions from 1 become offsets from 0: {2, 127, 139} reads linhas.at(1).mid(126, 13). Each
    // field is checked even when an earlier one differs, so one run shows every mismatch.
    for (const Campo& c : campos)
        EXPECT_EQ(linhas.at(c.linha - 1).mid(c.de - 1, c.ate - c.de + 1), QString::fromUtf8(c.esperado))
            << "line " << c.linha << " positions " << c.de << "-" << c.ate;
}


using MudaCobranca = std::function<void(TCobranca&)>;

// A change to the demo remittance of a layout and the refusal it brings.
struct CasoRecusa {
    LayoutDemo layout;
    MudaCobranca muda;
    // Either the whole text or a short form with a marker character in front; the test that owns
    // the table completes it before comparing.
    const char* mensagem;
};

// The demo remittance of the layout, changed by `muda`, is refused with `esperada`, and the file
// it would have replaced is left as it was.
void confereRecusa(PastaTemporaria& pasta, LayoutDemo layout, const MudaCobranca& muda, const QString& esperada)
{
    // Writes a known earlier file, so that both a partial write and an emptied file would show at
    // the end.
    pasta.gravaBytes("ANTERIOR", QStringLiteral("anterior.rem"));
    TCobranca cobranca = cobrancaRemessaDemo(layout);
    cobranca.NomeArquivo = pasta.caminho(QStringLiteral("anterior.rem"));
    // Runs after the demo collection is complete, so a change may start from its values, such as a
    // date counted from the due date.
    muda(cobranca);
    // If the writer accepts the value, mensagem returns "<no error>" and the comparison fails, so
    // a missing refusal is caught as well as a wrong text.
    EXPECT_EQ(mensagem([&] { cobranca.GerarRemessa(); }), esperada);
    EXPECT_EQ(conteudo(cobranca.NomeArquivo), "ANTERIOR") << esperada.toStdString();
}

} // namespace

// Compares each demo remittance with its stored file and then checks the record lengths
// separately, so a wrong golden file would not hide a record of the wrong size.
TEST(Remessa, EachLayoutWritesItsGoldenFileWithCrLfAndExactLengths)
{
    PastaTemporaria pasta;
    for (const Golden& g : kGolden) {
        TCobranca cobranca = cobrancaRemessaDemo(g.layout);
        cobranca.NomeArquivo = pasta.caminho(QLatin1String(g.arquivo));
        ASSERT_TRUE(cobranca.GerarRemessa()) << g.arquivo;
        const QByteArray escrito = conteudo(cobranca.NomeArquivo);
        EXPECT_EQ(escrito, conteudo(dados(QLatin1String(g.arquivo)))) << g.arquivo;
        // Splitting on LF alone keeps the CR at the end of each piece, and a file ending in CR LF
        // gives one empty last piece.
        const QList<QByteArray> linhas = escrito.split('\n');
        EXPECT_TRUE(linhas.last().isEmpty()) << "the last line ends with CR LF too";
        // Stops before that empty last piece.
        for (qsizetype i = 0; i + 1 < linhas.size(); ++i) {
            // The extra one is the CR: a 400-character record gives 401 bytes here.
            EXPECT_EQ(linhas[i].size(), g.tamanho + 1) << g.arquivo << " line " << i + 1;
            EXPECT_TRUE(linhas[i].endsWith('\r')) << g.arquivo << " line " << i + 1;
        }
    }
}

// Record 1 is the header, 2 and 3 are the slips and 4 is the trailer. The first slip has no
// interest or discount and the second has both, so the two forms of those fields are covered.
TEST(Remessa, Cnab400Of341And653PutsEveryFieldAtItsPosition)
{
    PastaTemporaria pasta;
    const QStringList l = remessa(cobrancaRemessaDemo(LayoutDemo::Itau400), pasta);
    // Fatal, because the checks below read up to record 4.
    ASSERT_EQ(l.size(), 4);
    // Amounts are whole cents padded with zeros, so 1234.56 is "0000000123456" at 127-139. The 32
    // characters at 161-192 of record 3 are three fields in a row: "0000000000150" for 1.50,
    // "050426" for the date, and "0000000001000" for 10.00. At 27-38 of the header stand agency
    // "0057", "00", account "12345" and its digit "7".
    confereCampos(l, {{1, 1, 26, "01REMESSA01COBRANCA       "}, {1, 27, 38, "005700123457"},
                      {1, 47, 76, "FRIGORIFICO DEMONSTRACAO LTDA "}, {1, 77, 94, "341BANCO ITAU S.A."},
                      {1, 95, 100, "160326"}, {1, 395, 400, "000001"},
                      {2, 1, 17, "10212345678000195"}, {2, 18, 29, "005700123457"}, {2, 38, 62, "NF1001                   "},
                      {2, 63, 70, "12345678"}, {2, 71, 86, "0000000000000109"}, {2, 108, 110, "I01"},
                      {2, 111, 120, "NF-1001   "}, {2, 121, 126, "100426"}, {2, 127, 139, "0000000123456"},
                      {2, 140, 150, "3410000001N"}, {2, 151, 156, "020326"}, {2, 161, 179, "0000000000000000000"},
                      {2, 219, 234, "0100012345678909"}, {2, 235, 264, "ACOUGUE EXEMPLO ME            "},
                      {2, 275, 314, "RUA DAS PALMEIRAS 120 SALA 2            "}, {2, 315, 326, "CENTRO      "},
                      {2, 327, 351, "15015100SAO JOSE DO RIOSP"}, {2, 395, 400, "000002"},
                      {3, 150, 150, "A"}, {3, 161, 192, "00000000001500504260000000001000"},
                      {3, 219, 220, "02"}, {3, 395, 400, "000003"},
                      {4, 1, 1, "9"}, {4, 395, 400, "000004"}});

    // For bank 653 only its own name and code are checked here; its whole file is compared in the
    // golden test.
    const QStringList v = remessa(cobrancaRemessaDemo(LayoutDemo::Indusval400), pasta);
    confereCampos(v, {{1, 77, 94, "653BANCO INDUSVAL "}, {2, 140, 142, "653"}});
}

// A slip takes two records in this layout, segment P and segment Q, so the two demo slips fill
// records 3 to 6 between the file and lot headers and their trailers.
TEST(Remessa, Cnab240Of104PutsEveryFieldAtItsPosition)
{
    PastaTemporaria pasta;
    TCobranca cobranca = cobrancaRemessaDemo(LayoutDemo::Caixa240);
    // The test movement is what puts "REMESSA-TESTE" at 192-211 of the file header.
    cobranca.TipoMovimento = TTipoMovimento::tmRemessaTeste;
    const QStringList l = remessa(std::move(cobranca), pasta);
    // Eight records: two headers, four segments and two trailers.
    ASSERT_EQ(l.size(), 8);
    // Expected texts split into several literals are joined by the language; the breaks mark where
    // one field ends and the next begins. The trailers count records: the lot's "000006" is its
    // header, four segments and itself, and the file's "000001000008" is one lot and eight
    // records. In the file header, 143-171 holds "1", the date "16032026", the time "083015", the
    // file number "000007" and then "03000000".
    confereCampos(l, {{1, 1, 18, "10400000         2"}, {1, 19, 48, "123456780001950000000000123456"},
                      {1, 53, 72, "0005710000000123457" "5"}, {1, 103, 132, "CAIXA ECONOMICA FEDERAL       "},
                      {1, 143, 171, "11603202608301500000703000000"}, {1, 192, 211, "REMESSA-TESTE       "},
                      {2, 1, 18, "10400011R0100020 2"}, {2, 184, 199, "0000000716032026"},
                      {3, 1, 17, "1040001300001P 01"}, {3, 47, 62, "00012345678111" "22"},
                      {3, 63, 73, "00000NF1001"}, {3, 78, 100, "10042026000000000123456"},
                      {3, 107, 117, "02N02032026"}, {3, 118, 141, "3" "00000000" "000000000000000"},
                      {3, 221, 229, "300200009"},
                      {4, 1, 18, "1040001300002Q 011"}, {4, 19, 33, "000012345678909"},
                      {4, 129, 154, "15015100SAO JOSE DO RIOSP0"},
                      {5, 9, 13, "00003"}, {5, 118, 165, "1" "12042026" "000000000000150" "1" "05042026" "000000000001000"},
                      {5, 221, 229, "105200009"},
                      {7, 1, 23, "10400015         000006"}, {8, 1, 29, "10499999         000001000008"}});
}

// Bank 104 has its own CNAB 400 positions, different from those of banks 341 and 653: the account
// has 11 digits and the slip number stands in ten positions at 63-72.
TEST(Remessa, Cnab400Of104PutsEveryFieldAtItsPosition)
{
    PastaTemporaria pasta;
    const QStringList l = remessa(cobrancaRemessaDemo(LayoutDemo::Caixa400), pasta);
    ASSERT_EQ(l.size(), 4);
    // The last 11 characters of records 1 and 2 hold two numbers: five digits, which in the header
    // are the file number 7, and the six-digit record number.
    confereCampos(l, {{1, 1, 42, "01REMESSA01COBRANCA       0057000000123457"},
                      {1, 77, 100, "104C ECON FEDERAL 160326"}, {1, 390, 400, "00007000001"},
                      {2, 22, 37, "00000012345" "7" "  " "00"}, {2, 63, 72, "0012345678"},
                      {2, 107, 126, "1201NF1001    100426"}, {2, 148, 156, "09N020326"},
                      {2, 235, 274, "ACOUGUE EXEMPLO ME                      "}, {2, 390, 400, "00001000002"},
                      {3, 77, 106, "NAO RECEBER APOS 30 DIAS  MULT"}, {4, 395, 400, "000004"}});
    // The check digit at 73 is the bank's own.
    EXPECT_EQ(l[1].mid(72, 1), cobrancaRemessaDemo(LayoutDemo::Caixa400).Titulos[0].CalcularDigitoNossoNumero());
}

// A default TDateTime is day zero and stands for no date. It has to come out as zeros, not as its
// calendar value of 30/12/1899.
TEST(Remessa, ZeroDatesAreWrittenAsZeros)
{
    PastaTemporaria pasta;
    TCobranca cobranca = cobrancaRemessaDemo(LayoutDemo::Itau400);
    cobranca.Titulos[0].DataVencimento = TDateTime();
    const QStringList l = remessa(std::move(cobranca), pasta);
    // Offset 120 is position 121, the six-digit due date of the first slip.
    EXPECT_EQ(l[1].mid(120, 6), "000000");

    TCobranca caixa = cobrancaRemessaDemo(LayoutDemo::Caixa240);
    caixa.Titulos[0].DataVencimento = TDateTime();
    // Index 2 is segment P of the first slip, whose due date has eight digits at 78-85.
    EXPECT_EQ(remessa(std::move(caixa), pasta)[2].mid(77, 8), "00000000");
}

// Covers refusals about the collection as a whole: a command the layout has no code for, slips of
// different banks, and no slips. They come as errors, and the target file must not appear.
TEST(Remessa, WritersRefuseWhatTheyCannotSend)
{
    PastaTemporaria pasta;
    // All the refused collections share this path, so a single file written by mistake shows in
    // the existence checks.
    const QString nome = pasta.caminho(QStringLiteral("recusada.rem"));
    struct Caso {
        LayoutDemo layout;
        TTipoOcorrencia ocorrencia;
    };
    // The commands differ by layout, since a command refused in one may be valid in another:
    // toRemessaBaixar is refused by bank 104's CNAB 400 but is written as "02" for bank 341.
    for (const Caso& c : {Caso{LayoutDemo::Itau400, TTipoOcorrencia::toRemessaConcederDesconto},
                          Caso{LayoutDemo::Caixa240, TTipoOcorrencia::toRemessaDebitarEmConta},
                          Caso{LayoutDemo::Caixa240, TTipoOcorrencia::toRemessaAlterarNumeroControle},
                          Caso{LayoutDemo::Caixa400, TTipoOcorrencia::toRemessaBaixar}}) {
        TCobranca cobranca = cobrancaRemessaDemo(c.layout);
        cobranca.NomeArquivo = nome;
        // Placed on the second slip, so the refusal comes after a valid first one and still must
        // leave no file behind.
        cobranca.Titulos[1].TipoOcorrencia = c.ocorrencia;
        EXPECT_EQ(mensagem([&] { cobranca.GerarRemessa(); }),
                  QString::fromUtf8("Ocorrência inválida em remessa - Nosso número: 12345679 / Seu número: NF1002"));
        EXPECT_FALSE(QFileInfo::exists(nome));
    }

    // The first slip keeps its bank and the second gets another. The error names the first slip's
    // bank, which is the one the file belongs to.
    TCobranca misturada = cobrancaRemessaDemo(LayoutDemo::Itau400);
    misturada.NomeArquivo = nome;
    misturada.Titulos[1].Cedente->ContaBancaria->Banco.setCodigo("104");
    EXPECT_EQ(mensagem([&] { misturada.GerarRemessa(); }),
              QString::fromUtf8("Titulo não pertence ao banco 341 - Banco Itaú S.A."));
    TCobranca caixa400 = cobrancaRemessaDemo(LayoutDemo::Caixa400);
    caixa400.NomeArquivo = nome;
    caixa400.Titulos[1].Cedente->ContaBancaria->Banco.setCodigo("341");
    EXPECT_EQ(mensagem([&] { caixa400.GerarRemessa(); }),
              QString::fromUtf8("Titulo não pertence ao banco 104 - Caixa Econ. Federal"));
    // The CNAB 240 writer has its own wording for a slip of another bank, and it names the slip.
    TCobranca caixa240 = cobrancaRemessaDemo(LayoutDemo::Caixa240);
    caixa240.NomeArquivo = nome;
    caixa240.Titulos[1].Cedente->ContaBancaria->Banco.setCodigo("341");
    EXPECT_EQ(mensagem([&] { caixa240.GerarRemessa(); }),
              QString::fromUtf8("O título (Nosso Número: 12345679) não pertence ao banco 104 (Caixa Econ. Federal)"));
    // Checks the three mixed collections together, as they share the path.
    EXPECT_FALSE(QFileInfo::exists(nome));

    // It has no file name either; the empty list of slips is what gets reported.
    TCobranca vazia;
    EXPECT_EQ(mensagem([&] { vazia.GerarRemessa(); }),
              QString::fromUtf8("Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia"));
}

// A value its field cannot hold is refused with the slip and the field named, and the file is
// left as it was: cut digits or a sign would send the bank another instruction.
TEST(Remessa, ValuesThatDoNotFitTheirFieldAreRefused)
{
    PastaTemporaria pasta;
    const QString slip1 = QStringLiteral("Título com Nosso número 12345678 / Seu número NF1001: ");
    const QString slip2 = QStringLiteral("Título com Nosso número 12345679 / Seu número NF1002: ");
    // Ends every message in this table, so the rows leave it out.
    const QString fim = QStringLiteral(" sem sinal do arquivo remessa");
    // Returns the due date of slip i by value, so that limits given in days can be set relative to
    // it.
    const auto venc = [](TCobranca& c, int i) { return c.Titulos[i].DataVencimento; };
    // The first character of each text tells which slip the message must name: 1 or 2 for the
    // first or second, and a dash for a field of the file itself. The amounts are chosen by their
    // cents: 100000000000.00 has 14 digits and the field 13, and 10000000000000.00 has 16 for 15.
    // Days count whole, so 1000.5 after the due date is reported as 1000.
    const CasoRecusa casos[] = {
        {LayoutDemo::Itau400, [](TCobranca& c) { c.Titulos[0].ValorDocumento = Currency::parse("-1"); },
         "1ValorDocumento (-1.00) não cabe nas 13 posições"},
        {LayoutDemo::Itau400, [](TCobranca& c) { c.Titulos[0].ValorDocumento = Currency::parse("100000000000.00"); },
         "1ValorDocumento (100000000000.00) não cabe nas 13 posições"},
        {LayoutDemo::Indusval400, [](TCobranca& c) { c.Titulos[1].ValorAbatimento = Currency::parse("-0.01"); },
         "2ValorAbatimento (-0.01) não cabe nas 13 posições"},
        {LayoutDemo::Caixa400, [](TCobranca& c) { c.Titulos[0].ValorDocumento = Currency::parse("-5"); },
         "1ValorDocumento (-5.00) não cabe nas 13 posições"},
        {LayoutDemo::Caixa400, [](TCobranca& c) { c.NumeroArquivo = 100000; },
         "-NumeroArquivo (100000) não cabe nas 5 posições"},
        {LayoutDemo::Caixa240, [](TCobranca& c) { c.NumeroArquivo = -5; }, "-NumeroArquivo (-5) não cabe nas 6 posições"},
        {LayoutDemo::Caixa240, [](TCobranca& c) { c.Titulos[0].ValorIOF = Currency::parse("-1"); },
         "1ValorIOF (-1.00) não cabe nas 15 posições"},
        {LayoutDemo::Caixa240, [](TCobranca& c) { c.Titulos[0].ValorDocumento = Currency::parse("10000000000000.00"); },
         "1ValorDocumento (10000000000000.00) não cabe nas 15 posições"},
        {LayoutDemo::Caixa240, [&](TCobranca& c) { c.Titulos[1].DataProtesto = venc(c, 1) + 205; },
         "2DataProtesto (205 dias após o vencimento) não cabe nas 2 posições"},
        {LayoutDemo::Caixa240, [&](TCobranca& c) { c.Titulos[0].DataBaixa = venc(c, 0) + 1000.5; },
         "1DataBaixa (1000 dias após o vencimento) não cabe nas 3 posições"},
    };
    for (const CasoRecusa& c : casos) {
        // The marker is taken off before comparing: "2ValorAbatimento (-0.01)..." becomes the
        // second slip's heading, the text after the 2, and the common ending.
        const QString texto = QString::fromUtf8(c.mensagem);
        confereRecusa(pasta, c.layout, c.muda,
                      (texto[0] == u'1' ? slip1 : texto[0] == u'2' ? slip2 : QString()) + texto.mid(1) + fim);
    }
    // The largest values that fit are written.
    TCobranca cabe = cobrancaRemessaDemo(LayoutDemo::Caixa240);
    // Six nines fill the file number at 158-163 of the file header; the lot header has eight
    // positions for it and shows "00999999".
    cabe.NumeroArquivo = 999999;
    // 15 nines in cents, the exact width of the amount field at 86-100.
    cabe.Titulos[0].ValorDocumento = Currency::parse("9999999999999.99");
    // 99 days is the most that two positions hold; "199" is the code 1 followed by the days.
    cabe.Titulos[1].DataProtesto = cabe.Titulos[1].DataVencimento + 99;
    const QStringList l = remessa(std::move(cabe), pasta);
    confereCampos(l, {{1, 158, 163, "999999"}, {2, 184, 191, "00999999"}, {3, 86, 100, "999999999999999"},
                      {5, 221, 223, "199"}});
}

// A number that names something at the bank (a slip, an account, a person) too wide for its
// field is refused, not cut to its last digits: cut, it would name another one. Leading zeros
// may go. The file is not written and the earlier one stays.
TEST(Remessa, IdentifyingNumbersTooWideForTheirFieldAreRefused)
{
    PastaTemporaria pasta;
    // These texts are complete but for the common ending, because several rows change the slip's
    // own number and the heading has to show the changed one. Each value has more significant
    // digits than its field: "112.345.678/0001-95" has 15 for 14 positions once its punctuation is
    // gone. The same number may fit one layout and not another, such as 15 digits for the payer,
    // which CNAB 240 takes.
    const CasoRecusa casos[] = {
        {LayoutDemo::Itau400, [](TCobranca& c) { c.Titulos[0].NossoNumero = "123456789"; },
         "Título com Nosso número 123456789 / Seu número NF1001: NossoNumero (123456789) não cabe nas 8 posições"},
        {LayoutDemo::Itau400, [](TCobranca& c) { c.Titulos[0].Cedente->ContaBancaria->NumeroConta = "123456"; },
         "Título com Nosso número 12345678 / Seu número NF1001: NumeroConta (123456) não cabe nas 5 posições"},
        {LayoutDemo::Itau400, [](TCobranca& c) { c.Titulos[1].Sacado->NumeroCPFCGC = "112.345.678/0001-95"; },
         "Título com Nosso número 12345679 / Seu número NF1002: NumeroCPFCGC do sacado (112.345.678/0001-95) não cabe "
         "nas 14 posições"},
        {LayoutDemo::Indusval400, [](TCobranca& c) { c.Titulos[1].Carteira = "1090"; },
         "Título com Nosso número 12345679 / Seu número NF1002: Carteira (1090) não cabe nas 3 posições"},
        {LayoutDemo::Indusval400, [](TCobranca& c) { c.Titulos[1].Cedente->ContaBancaria->CodigoAgencia = "10057"; },
         "Título com Nosso número 12345679 / Seu número NF1002: CodigoAgencia (10057) não cabe nas 4 posições"},
        {LayoutDemo::Caixa400, [](TCobranca& c) { c.Titulos[0].NossoNumero = "14000000000012345"; },
         "Título com Nosso número 14000000000012345 / Seu número NF1001: NossoNumero (14000000000012345) não cabe nas "
         "10 posições"},
        {LayoutDemo::Caixa400, [](TCobranca& c) { c.Titulos[0].Cedente->ContaBancaria->NumeroConta = "123456789012"; },
         "Título com Nosso número 12345678 / Seu número NF1001: NumeroConta (123456789012) não cabe nas 11 posições"},
        {LayoutDemo::Caixa400, [](TCobranca& c) { c.Titulos[1].Carteira = "120"; },
         "Título com Nosso número 12345679 / Seu número NF1002: Carteira (120) não cabe nas 2 posições"},
        {LayoutDemo::Caixa400, [](TCobranca& c) { c.Titulos[1].Cedente->NumeroCPFCGC = "112345678000195"; },
         "Título com Nosso número 12345679 / Seu número NF1002: NumeroCPFCGC do cedente (112345678000195) não cabe nas "
         "14 posições"},
        {LayoutDemo::Caixa240, [](TCobranca& c) { c.Titulos[1].NossoNumero = "14000000000012345"; },
         "Título com Nosso número 14000000000012345 / Seu número NF1002: NossoNumero (14000000000012345) não cabe nas "
         "11 posições"},
        {LayoutDemo::Caixa240, [](TCobranca& c) { c.Titulos[0].Cedente->CodigoCedente = "12345678901234567"; },
         "Título com Nosso número 12345678 / Seu número NF1001: CodigoCedente (12345678901234567) não cabe nas 16 posições"},
        {LayoutDemo::Caixa240, [](TCobranca& c) { c.Titulos[0].Cedente->NumeroCPFCGC = "112.345.678/0001-95"; },
         "Título com Nosso número 12345678 / Seu número NF1001: NumeroCPFCGC do cedente (112.345.678/0001-95) não cabe "
         "nas 14 posições"},
        {LayoutDemo::Caixa240, [](TCobranca& c) { c.Titulos[0].Cedente->ContaBancaria->CodigoAgencia = "100057"; },
         "Título com Nosso número 12345678 / Seu número NF1001: CodigoAgencia (100057) não cabe nas 5 posições"},
        {LayoutDemo::Caixa240, [](TCobranca& c) { c.Titulos[1].SeuNumero = "NF-2026-00001"; },
         "Título com Nosso número 12345679 / Seu número NF-2026-00001: SeuNumero (NF-2026-00001) não cabe nas 11 posições"},
        {LayoutDemo::Caixa240, [](TCobranca& c) { c.Titulos[1].Sacado->NumeroCPFCGC = "1234567890123456"; },
         "Título com Nosso número 12345679 / Seu número NF1002: NumeroCPFCGC do sacado (1234567890123456) não cabe nas "
         "15 posições"},
        {LayoutDemo::Itau400, [](TCobranca& c) { c.Titulos[0].Cedente->ContaBancaria->DigitoConta = "12"; },
         "Título com Nosso número 12345678 / Seu número NF1001: DigitoConta (12) não cabe nas 1 posições"},
        {LayoutDemo::Caixa400, [](TCobranca& c) { c.Titulos[1].Cedente->ContaBancaria->DigitoConta = "12"; },
         "Título com Nosso número 12345679 / Seu número NF1002: DigitoConta (12) não cabe nas 1 posições"},
    };
    for (const CasoRecusa& c : casos)
        confereRecusa(pasta, c.layout, c.muda, QString::fromUtf8(c.mensagem) + QStringLiteral(" do arquivo remessa"));

    // Leading zeros and blanks are no digits of the number; the widest numbers are written whole.
    TCobranca itau = cobrancaRemessaDemo(LayoutDemo::Itau400);
    // Blanks and leading zeros go first, which leaves the eight digits that just fit.
    itau.Titulos[0].NossoNumero = " 000087654321 ";
    // Seven characters for a five-digit field: "98765" remains. The header shows "0098765" at
    // 31-37 because its own two zeros at 31-32 stand before the account, not because the typed
    // zeros were kept.
    itau.Titulos[0].Cedente->ContaBancaria->NumeroConta = "0098765";
    // Becomes "175" in three positions; "1090" in the table above is refused because its first
    // digit is not a zero.
    itau.Titulos[1].Carteira = "0175";
    confereCampos(remessa(std::move(itau), pasta),
                  {{1, 31, 37, "0098765"}, {2, 24, 28, "98765"}, {2, 63, 70, "87654321"}, {3, 84, 86, "175"}});
    TCobranca caixa = cobrancaRemessaDemo(LayoutDemo::Caixa240);
    // Eleven digits, the full width at 47-57 of segment P.
    caixa.Titulos[0].NossoNumero = "99999999999";
    caixa.Titulos[0].SeuNumero = "NF-20260001";
    caixa.Titulos[0].Cedente->CodigoCedente = "1234567890123456";
    confereCampos(remessa(std::move(caixa), pasta),
                  {{1, 33, 48, "1234567890123456"}, {3, 47, 57, "99999999999"}, {3, 63, 73, "NF-20260001"}});

    // Every field refused above still takes the widest number it holds, in every record that
    // carries it.
    const auto contas = [](TCobranca& c, const char* agencia, const char* conta) {
        for (int i = 0; i < c.Titulos.Count(); ++i) {
            TContaBancaria& b = c.Titulos[i].Cedente->ContaBancaria;
            b.CodigoAgencia = QLatin1String(agencia);
            b.DigitoAgencia = "9";
            b.NumeroConta = QLatin1String(conta);
            b.DigitoConta = "9";
        }
    };
    // The opposite of CasoRecusa: a change at the limit and the positions where it must be written
    // whole.
    struct Cabe {
        LayoutDemo layout;
        MudaCobranca muda;
        // The list does not own its elements. They live as long as the cabem array initialised
        // below, so a Cabe must not be copied to outlive it.
        std::initializer_list<Campo> campos;
    };
    // The runs of nines join neighbouring fields. In bank 341's record, "999900999999" is agency
    // 9999, the fixed "00", account 99999 and digit 9. In CNAB 240 the 19 nines are agency 5, its
    // digit 1, account 12 and its digit 1.
    const Cabe cabem[] = {
        {LayoutDemo::Itau400, [&](TCobranca& c) { contas(c, "9999", "99999"); },
         {{1, 27, 38, "999900999999"}, {2, 18, 29, "999900999999"}, {3, 18, 29, "999900999999"}}},
        {LayoutDemo::Indusval400,
         [](TCobranca& c) {
             c.Titulos[1].NossoNumero = "99999999";
             c.Titulos[1].Carteira = "999";
             c.Titulos[1].Sacado->NumeroCPFCGC = "99.999.999/9999-99";
             // Changed in every slip, as the payee's number is written in each detail record.
             for (int i = 0; i < c.Titulos.Count(); ++i)
                 c.Titulos[i].Cedente->NumeroCPFCGC = "99999999999999";
         },
         {{3, 4, 17, "99999999999999"}, {3, 63, 70, "99999999"}, {3, 84, 86, "999"}, {3, 221, 234, "99999999999999"}}},
        {LayoutDemo::Caixa400,
         [&](TCobranca& c) {
             // Four for the agency, eleven for the account and one for its digit make the 16 nines
             // expected at 27-42 and at 18-33.
             contas(c, "9999", "99999999999");
             c.NumeroArquivo = 99999;
             c.Titulos[0].NossoNumero = "9999999999";
             c.Titulos[0].Carteira = "99";
             c.Titulos[0].Sacado->NumeroCPFCGC = "99999999999999";
         },
         {{1, 27, 42, "9999999999999999"}, {1, 390, 394, "99999"}, {2, 18, 33, "9999999999999999"},
          {2, 63, 72, "9999999999"}, {2, 107, 108, "99"}, {2, 221, 234, "99999999999999"}}},
        {LayoutDemo::Caixa240,
         [&](TCobranca& c) {
             contas(c, "99999", "999999999999");
             for (int i = 0; i < c.Titulos.Count(); ++i)
                 c.Titulos[i].Cedente->NumeroCPFCGC = "99999999999999";
             // The payer's number has 15 positions in segment Q, one more than the payee's 14 in
             // the file header.
             c.Titulos[1].Sacado->NumeroCPFCGC = "999999999999999";
             // 25 characters: 14 zeros and 11 others. The zeros are dropped at 63-73, where only
             // 11 fit, and kept at 196-220, which holds the reference whole.
             c.Titulos[1].SeuNumero = "00000000000000NF-20260001";
         },
         {{1, 19, 32, "99999999999999"}, {1, 53, 71, "9999999999999999999"}, {2, 19, 33, "099999999999999"},
          {2, 54, 72, "9999999999999999999"}, {5, 18, 36, "9999999999999999999"}, {5, 63, 73, "NF-20260001"},
          {5, 196, 220, "00000000000000NF-20260001"}, {6, 19, 33, "999999999999999"}}},
    };
    for (const Cabe& c : cabem) {
        // Names the layout in a failure, as confereCampos reports only line and position.
        SCOPED_TRACE(int(c.layout));
        TCobranca cobranca = cobrancaRemessaDemo(c.layout);
        c.muda(cobranca);
        confereCampos(remessa(std::move(cobranca), pasta), c.campos);
    }
}

// Only the digits of a CPF or CNPJ are written, the punctuation people type with them left out.
TEST(Remessa, CpfAndCnpjAreWrittenAsTheirDigits)
{
    PastaTemporaria pasta;
    // The demo remittance with punctuated numbers: a CNPJ for the payee of both slips, a CPF for
    // the first payer and a CNPJ with blanks around it for the second.
    const auto pontuados = [](LayoutDemo layout) {
        TCobranca c = cobrancaRemessaDemo(layout);
        for (int i = 0; i < c.Titulos.Count(); ++i)
            c.Titulos[i].Cedente->NumeroCPFCGC = "12.345.678/0001-95";
        c.Titulos[0].Sacado->NumeroCPFCGC = "123.456.789-09";
        c.Titulos[1].Sacado->NumeroCPFCGC = " 11.222.333/0001-81 ";
        return c;
    };
    for (const LayoutDemo layout : {LayoutDemo::Itau400, LayoutDemo::Caixa400}) {
        SCOPED_TRACE(int(layout));
        // The 11 digits of a CPF are filled with zeros on the left to the 14 positions; a CNPJ
        // fills them exactly.
        confereCampos(remessa(pontuados(layout), pasta),
                      {{2, 4, 17, "12345678000195"}, {2, 221, 234, "00012345678909"}, {3, 4, 17, "12345678000195"},
                       {3, 221, 234, "11222333000181"}});
    }
    // The width depends on the record: the file header has 14 positions, while the lot header and
    // segment Q have 15, so the same CNPJ gains one leading zero there.
    confereCampos(remessa(pontuados(LayoutDemo::Caixa240), pasta),
                  {{1, 19, 32, "12345678000195"}, {2, 19, 33, "012345678000195"}, {4, 19, 33, "000012345678909"},
                   {6, 19, 33, "011222333000181"}});
}

// The postal code reaches the bank as the digits the user meant, in every layout: the hyphen,
// dots and blanks it is written with go, and so do a tab or a line end around it; none is zeros.
// The account's check digit (header and detail) and the state go as given when they are one digit
// and two letters.
TEST(Remessa, PostalCodeStateAndAccountDigitAreWrittenAsMeant)
{
    PastaTemporaria pasta;
    struct Caso {
        const char* cep;
        const char* escrito;
    };
    // The hyphen may even stand in the wrong place, as in "1501510-0": only the eight digits
    // count. A field with nothing but blanks and a hyphen is no postal code and becomes zeros,
    // like an empty one.
    const Caso casos[] = {{"15015-100", "15015100"}, {"15.015-100", "15015100"}, {" 15015 100 ", "15015100"},
                          {"1501510-0", "15015100"}, {"01310-100", "01310100"}, {"\t15015-100", "15015100"},
                          {"15015-100\r\n", "15015100"}, {"", "00000000"}, {"     -   ", "00000000"}};
    struct Layout {
        LayoutDemo layout;
        int linha; // the second slip's record with the postal code
        // First position of the postal code; the city and the state follow directly after it.
        int de;
        int contaLinha; // the second slip's record with the account's check digit, or 0
        int contaPosicao;
        int contaCabecalho; // the header's position of the account's check digit, or 0
    };
    // CNAB 240 puts the second slip's postal code in record 6, its segment Q at 129. Its account
    // positions are 0, which skips the check digit parts below for that layout.
    for (const Layout& l : {Layout{LayoutDemo::Itau400, 3, 327, 3, 29, 38}, Layout{LayoutDemo::Indusval400, 3, 327, 3, 29, 38},
                            Layout{LayoutDemo::Caixa400, 3, 327, 3, 33, 42}, Layout{LayoutDemo::Caixa240, 6, 129, 0, 0, 0}}) {
        for (const Caso& c : casos) {
            TCobranca cobranca = cobrancaRemessaDemo(l.layout);
            cobranca.Titulos[1].Sacado->Endereco->CEP = QString::fromUtf8(c.cep);
            // Lower case with blanks around it; "SP" is expected.
            cobranca.Titulos[1].Sacado->Endereco->Estado = " sp ";
            // Blanks and the leading zero go, leaving the single digit 7. It is set in every slip
            // because the header carries the digit too.
            for (int i = 0; i < cobranca.Titulos.Count(); ++i)
                cobranca.Titulos[i].Cedente->ContaBancaria->DigitoConta = " 07 ";
            const QStringList linhas = remessa(std::move(cobranca), pasta);
            // Reads 25 characters at once: 8 of postal code, 15 of city and 2 of state. A postal
            // code of the wrong length would push the city and fail here as well.
            EXPECT_EQ(linhas.at(l.linha - 1).mid(l.de - 1, 8 + 15 + 2), QString::fromUtf8(c.escrito) + "SAO JOSE DO RIOSP")
                << int(l.layout) << " \"" << c.cep << "\"";
            if (l.contaLinha) {
                EXPECT_EQ(linhas.at(l.contaLinha - 1).mid(l.contaPosicao - 1, 1), "7") << int(l.layout);
                EXPECT_EQ(linhas.at(0).mid(l.contaCabecalho - 1, 1), "7") << int(l.layout);
            }
        }
        // No check digit, empty or blank, is a blank, as no state is.
        if (l.contaLinha) {
            // Empty and blank must give the same result, a blank and not a zero, as a zero would
            // be a real check digit.
            for (const char* semDigito : {"", " "}) {
                TCobranca cobranca = cobrancaRemessaDemo(l.layout);
                for (int i = 0; i < cobranca.Titulos.Count(); ++i)
                    cobranca.Titulos[i].Cedente->ContaBancaria->DigitoConta = QLatin1String(semDigito);
                cobranca.Titulos[1].Sacado->Endereco->Estado.clear();
                const QStringList linhas = remessa(std::move(cobranca), pasta);
                EXPECT_EQ(linhas.at(l.contaLinha - 1).mid(l.contaPosicao - 1, 1), " ") << int(l.layout) << " \"" << semDigito << "\"";
                EXPECT_EQ(linhas.at(0).mid(l.contaCabecalho - 1, 1), " ") << int(l.layout) << " \"" << semDigito << "\"";
                // Offset 349 is position 350, where the state stands in the CNAB 400 layouts: 327
                // plus 8 for the postal code and 15 for the city.
                EXPECT_EQ(linhas.at(l.linha - 1).mid(349, 2), "  ") << int(l.layout);
            }
        }
    }

    // A state is two letters A to Z: a name, an abbreviation with a dot, an accented or a
    // full-width letter would reach the bank cut or as other bytes.
    const QString slip2 = QStringLiteral("Título com Nosso número 12345679 / Seu número NF1002: ");
    // Each spelling is tried in three layouts. "S" is too short, "S1" has a digit, and "SÃ" and
    // the full-width pair have two characters but none outside A to Z is accepted.
    for (const LayoutDemo layout : {LayoutDemo::Itau400, LayoutDemo::Caixa400, LayoutDemo::Caixa240})
        for (const char* escrito : {"São Paulo", "S.P", "S", "S1", "SÃ", "ＳＰ"})
            confereRecusa(pasta, layout, [&](TCobranca& c) { c.Titulos[1].Sacado->Endereco->Estado = QString::fromUtf8(escrito); },
                          slip2 + QStringLiteral("Estado do sacado (%1) não é a sigla de um estado: o campo do arquivo remessa "
                                                 "leva duas letras")
                                      .arg(QString::fromUtf8(escrito)));
}

// A CEP always has 8 digits: one that lost a leading zero ("1310-100" for 01310-100) filled up
// on the right, or a longer one cut, would be another address, and a sign or a digit of another
// script is no digit of it. It is refused naming the slip and the field; the earlier file stays.
TEST(Remessa, PostalCodesThatAreNoCepAreRefused)
{
    PastaTemporaria pasta;
    struct Caso {
        LayoutDemo layout;
        // Index of the slip, from 0; the expected message picks the slip's two numbers by it.
        int titulo;
        const char* cep;
        const char* motivo;
    };
    // Unlike account numbers, a postal code keeps its leading zeros as digits: "015.015-100"
    // counts nine and is refused. Wrong characters are named on their own, before any count:
    // "+15015100" has eight digits and still fails because of the sign.
    const Caso casos[] = {
        {LayoutDemo::Itau400, 1, "1310-100", "tem 7 dígitos, e um CEP tem 8"},
        {LayoutDemo::Indusval400, 0, "1310100", "tem 7 dígitos, e um CEP tem 8"},
        {LayoutDemo::Caixa400, 1, "15015", "tem 5 dígitos, e um CEP tem 8"},
        {LayoutDemo::Caixa240, 1, "1", "tem 1 dígitos, e um CEP tem 8"},
        {LayoutDemo::Caixa240, 0, " 1501510\r\n", "tem 7 dígitos, e um CEP tem 8"},
        {LayoutDemo::Itau400, 1, "150151000", "tem 9 dígitos, e um CEP tem 8"},
        {LayoutDemo::Caixa400, 0, "15015-1000", "tem 9 dígitos, e um CEP tem 8"},
        {LayoutDemo::Caixa240, 1, "015.015-100", "tem 9 dígitos, e um CEP tem 8"},
        {LayoutDemo::Itau400, 0, "O5015100", "tem o caractere \"O\", e um CEP leva 8 dígitos"},
        {LayoutDemo::Indusval400, 1, "+15015100", "tem o caractere \"+\", e um CEP leva 8 dígitos"},
        {LayoutDemo::Caixa400, 0, "15015/100", "tem o caractere \"/\", e um CEP leva 8 dígitos"},
        {LayoutDemo::Caixa240, 1, "１５０１５１００", "tem o caractere \"１\", e um CEP leva 8 dígitos"},
    };
    for (const Caso& c : casos) {
        const QString cep = QString::fromUtf8(c.cep);
        // The message shows the value trimmed, so " 1501510\r\n" is reported as (1501510); the
        // dots and hyphens inside stay as typed.
        confereRecusa(pasta, c.layout, [&](TCobranca& cobranca) { cobranca.Titulos[c.titulo].Sacado->Endereco->CEP = cep; },
                      QStringLiteral("Título com Nosso número %1 / Seu número %2: CEP do sacado (%3) %4")
                          .arg(c.titulo == 0 ? "12345678" : "12345679", c.titulo == 0 ? "NF1001" : "NF1002",
                               cep.trimmed(), QString::fromUtf8(c.motivo)));
    }
}

// A numeric field carries digits only: a letter typed for a zero, or an agency or account
// written with its check digit, would reach the bank as another number. A CPF or CNPJ may keep
// the punctuation people type with it; nothing else. The slip and the field are named, and the
// earlier file stays.
TEST(Remessa, LettersInNumericFieldsAreRefused)
{
    PastaTemporaria pasta;
    const QString slip1 = QStringLiteral("Título com Nosso número 12345678 / Seu número NF1001: ");
    const QString slip2 = QStringLiteral("Título com Nosso número 12345679 / Seu número NF1002: ");
    // Short forms again: 1 and 2 add that slip's heading. An equals sign marks a text that already
    // has its heading, needed where the row changes the slip's own number. The character named is
    // the first one not allowed: "ABC" reports A. What is allowed depends on the field: a hyphen
    // passes in a CPF but not in an agency or account.
    const CasoRecusa casos[] = {
        {LayoutDemo::Itau400, [](TCobranca& c) { c.Titulos[0].Cedente->NumeroCPFCGC = "12.345.678/OOO1-95"; },
         "1NumeroCPFCGC do cedente (12.345.678/OOO1-95) tem o caractere \"O\""},
        {LayoutDemo::Caixa400, [](TCobranca& c) { c.Titulos[1].Sacado->NumeroCPFCGC = "123.456.789-0X"; },
         "2NumeroCPFCGC do sacado (123.456.789-0X) tem o caractere \"X\""},
        {LayoutDemo::Caixa240, [](TCobranca& c) { c.Titulos[1].Sacado->NumeroCPFCGC = "ISENTO"; },
         "2NumeroCPFCGC do sacado (ISENTO) tem o caractere \"I\""},
        {LayoutDemo::Caixa240, [](TCobranca& c) { c.Titulos[0].Cedente->NumeroCPFCGC = "12,345,678/0001-95"; },
         "1NumeroCPFCGC do cedente (12,345,678/0001-95) tem o caractere \",\""},
        {LayoutDemo::Itau400, [](TCobranca& c) { c.Titulos[0].Cedente->ContaBancaria->CodigoAgencia = "0057-1"; },
         "1CodigoAgencia (0057-1) tem o caractere \"-\""},
        {LayoutDemo::Indusval400, [](TCobranca& c) { c.Titulos[1].Cedente->ContaBancaria->NumeroConta = "12345-7"; },
         "2NumeroConta (12345-7) tem o caractere \"-\""},
        {LayoutDemo::Itau400, [](TCobranca& c) { c.Titulos[1].NossoNumero = "1234 5678"; },
         "=Título com Nosso número 1234 5678 / Seu número NF1002: NossoNumero (1234 5678) tem o caractere \" \""},
        {LayoutDemo::Caixa400, [](TCobranca& c) { c.Titulos[0].Carteira = "1A"; }, "1Carteira (1A) tem o caractere \"A\""},
        {LayoutDemo::Caixa400, [](TCobranca& c) { c.Titulos[1].Cedente->ContaBancaria->CodigoAgencia = "OO57"; },
         "2CodigoAgencia (OO57) tem o caractere \"O\""},
        {LayoutDemo::Caixa240, [](TCobranca& c) { c.Titulos[1].NossoNumero = "ABC"; }, 
         "=Título com Nosso número ABC / Seu número NF1002: NossoNumero (ABC) tem o caractere \"A\""},
        {LayoutDemo::Caixa240, [](TCobranca& c) { c.Titulos[0].Cedente->CodigoCedente = "12345X"; },
         "1CodigoCedente (12345X) tem o caractere \"X\""},
        {LayoutDemo::Caixa240, [](TCobranca& c) { c.Titulos[1].Cedente->ContaBancaria->DigitoAgencia = "X"; },
         "2DigitoAgencia (X) tem o caractere \"X\""},
        {LayoutDemo::Caixa240, [](TCobranca& c) { c.Titulos[1].Cedente->ContaBancaria->DigitoConta = "-"; },
         "2DigitoConta (-) tem o caractere \"-\""},
        // Digits of other scripts are no digits of the file: they would reach it as blanks.
        {LayoutDemo::Itau400, [](TCobranca& c) { c.Titulos[1].NossoNumero = "١٢٣٤٥٦٧٨"; },
         "=Título com Nosso número ١٢٣٤٥٦٧٨ / Seu número NF1002: NossoNumero (١٢٣٤٥٦٧٨) tem o caractere \"١\""},
        {LayoutDemo::Caixa240, [](TCobranca& c) { c.Titulos[0].Cedente->ContaBancaria->NumeroConta = "１２３４５"; },
         "1NumeroConta (１２３４５) tem o caractere \"１\""},
        {LayoutDemo::Caixa400, [](TCobranca& c) { c.Titulos[1].Sacado->NumeroCPFCGC = "123.456.789-0９"; },
         "2NumeroCPFCGC do sacado (123.456.789-0９) tem o caractere \"９\""},
        // A NUL in a value is named, and the message goes on past it.
        {LayoutDemo::Caixa240, [](TCobranca& c) { c.Titulos[1].NossoNumero = QStringLiteral("1") + QChar(0) + "2345679"; },
         "=Título com Nosso número 1␀2345679 / Seu número NF1002: NossoNumero (1␀2345679) tem o caractere \"␀\""},
        // The account's check digit of the CNAB 400 layouts is one digit.
        {LayoutDemo::Itau400, [](TCobranca& c) { c.Titulos[1].Cedente->ContaBancaria->DigitoConta = "-7"; },
         "2DigitoConta (-7) tem o caractere \"-\""},
        {LayoutDemo::Indusval400, [](TCobranca& c) { c.Titulos[0].Cedente->ContaBancaria->DigitoConta = "+7"; },
         "1DigitoConta (+7) tem o caractere \"+\""},
        {LayoutDemo::Caixa400, [](TCobranca& c) { c.Titulos[1].Cedente->ContaBancaria->DigitoConta = "７"; },
         "2DigitoConta (７) tem o caractere \"７\""},
        {LayoutDemo::Caixa400, [](TCobranca& c) { c.Titulos[0].Cedente->ContaBancaria->DigitoConta = "O"; },
         "1DigitoConta (O) tem o caractere \"O\""},
    };
    for (const CasoRecusa& c : casos) {
        // Any marker other than 1 or 2 adds no heading; the character itself is dropped in every
        // case.
        const QString texto = QString::fromUtf8(c.mensagem);
        confereRecusa(pasta, c.layout, c.muda,
                      (texto[0] == u'1' ? slip1 : texto[0] == u'2' ? slip2 : QString()) + texto.mid(1)
                          + QStringLiteral(", e o campo do arquivo remessa só leva dígitos"));
    }
    // The agency's check digit has one position in CNAB 240: two digits do not fit it.
    confereRecusa(pasta, LayoutDemo::Caixa240,
                  [](TCobranca& c) { c.Titulos[0].Cedente->ContaBancaria->DigitoAgencia = "12"; },
                  slip1 + QStringLiteral("DigitoAgencia (12) não cabe nas 1 posições do arquivo remessa"));

    // The significant digits are what must fit: a CPF or CNPJ held with a leading zero more than
    // the field has (as CNAB 240 returns carry them, in 15 positions) is written whole.
    TCobranca itau = cobrancaRemessaDemo(LayoutDemo::Itau400);
    // 15 characters but 11 significant digits, so the 14-position field takes them with three
    // zeros in front.
    itau.Titulos[0].Sacado->NumeroCPFCGC = "000012345678909";
    itau.Titulos[1].Cedente->NumeroCPFCGC = "012.345.678/0001-95";
    confereCampos(remessa(std::move(itau), pasta), {{2, 221, 234, "00012345678909"}, {3, 4, 17, "12345678000195"}});
    TCobranca caixa = cobrancaRemessaDemo(LayoutDemo::Caixa240);
    // 16 characters with two leading zeros: the 14 that remain fit the file header exactly and get
    // one zero in the lot header.
    caixa.Titulos[0].Cedente->NumeroCPFCGC = "0012345678000195";
    confereCampos(remessa(std::move(caixa), pasta), {{1, 19, 32, "12345678000195"}, {2, 19, 33, "012345678000195"}});
}

// A bank code typed with blanks around it is the bank's code: the file is the bank's.
TEST(Remessa, BankCodeWithBlanksAroundIt)
{
    PastaTemporaria pasta;
    // The code as typed, for each layout, and the positions where the plain three digits must
    // stand.
    struct Caso {
        LayoutDemo layout;
        const char* digitado;
        std::initializer_list<Campo> campos;
    };
    // In CNAB 400 the code is in the header and in every slip; in CNAB 240 it opens the records,
    // so a blank left in front would shift everything after it.
    const Caso casos[] = {
        {LayoutDemo::Itau400, " 341 ", {{1, 77, 79, "341"}, {2, 140, 142, "341"}, {3, 140, 142, "341"}}},
        {LayoutDemo::Indusval400, "653 ", {{1, 77, 79, "653"}, {2, 140, 142, "653"}, {3, 140, 142, "653"}}},
        {LayoutDemo::Caixa400, " 104", {{1, 77, 79, "104"}, {2, 140, 142, "104"}, {3, 140, 142, "104"}}},
        {LayoutDemo::Caixa240, " 104 ", {{1, 1, 3, "104"}, {3, 1, 3, "104"}}},
    };
    for (const Caso& c : casos) {
        TCobranca cobranca = cobrancaRemessaDemo(c.layout);
        // Set in both slips, since a file whose slips name different banks is refused.
        for (int i = 0; i < cobranca.Titulos.Count(); ++i)
            cobranca.Titulos[i].Cedente->ContaBancaria->Banco.setCodigo(QLatin1String(c.digitado));
        // The blanks are already gone when the code is read back, before any file is written.
        EXPECT_EQ(cobranca.Titulos[1].Cedente->ContaBancaria->Banco.Codigo(), QLatin1String(c.digitado).trimmed());
        confereCampos(remessa(std::move(cobranca), pasta), c.campos);
    }
}

// Amounts are written in whole cents, rounded: half a cent or more in the fourth decimal place
// counts as a cent, in every amount field of every layout.
TEST(Remessa, AmountsRoundToTheNearestCentInEveryField)
{
    PastaTemporaria pasta;
    // Fills the first slip with amounts just at or below half a cent. 1234.5650 gives 123457
    // cents, 1.5050 gives 151, 0.0050 gives 1 and 2.9999 gives 300, while 10.0049 stays at 1000.
    const auto comMeiosCentavos = [](LayoutDemo layout) {
        TCobranca c = cobrancaRemessaDemo(layout);
        TTitulo& t = c.Titulos[0];
        t.ValorDocumento = Currency::parse("1234.5650");
        t.ValorMoraJuros = Currency::parse("1.5050");
        t.DataMoraJuros = TDateTime::fromDate(2026, 4, 12);
        t.ValorDesconto = Currency::parse("10.0049");
        t.DataDesconto = TDateTime::fromDate(2026, 4, 5);
        t.ValorIOF = Currency::parse("0.0050");
        t.ValorAbatimento = Currency::parse("2.9999");
        return c;
    };
    // These two share their positions, so one list of fields serves both.
    for (const LayoutDemo layout : {LayoutDemo::Itau400, LayoutDemo::Indusval400}) {
        SCOPED_TRACE(int(layout));
        confereCampos(remessa(comMeiosCentavos(layout), pasta),
                      {{2, 127, 139, "0000000123457"}, {2, 161, 173, "0000000000151"}, {2, 180, 192, "0000000001000"},
                       {2, 193, 205, "0000000000001"}, {2, 206, 218, "0000000000300"}});
    }
    // For bank 104's CNAB 400 only the slip's amount is compared.
    confereCampos(remessa(comMeiosCentavos(LayoutDemo::Caixa400), pasta), {{2, 127, 139, "0000000123457"}});
    // The same cents as above in the 15 positions of segment P, record 3.
    confereCampos(remessa(comMeiosCentavos(LayoutDemo::Caixa240), pasta),
                  {{3, 86, 100, "000000000123457"}, {3, 127, 141, "000000000000151"}, {3, 151, 165, "000000000001000"},
                   {3, 166, 180, "000000000000001"}, {3, 181, 195, "000000000000300"}});
}

// Protest and write-off are written only for a date after the due date: the same day is none.
TEST(Remessa, Cnab240Of104ProtestAndWriteOffOnlyAfterTheDueDate)
{
    PastaTemporaria pasta;
    struct Caso {
        // Added to the due date, so fractions and negative numbers are possible; 0 gives the due
        // date itself.
        double protesto; // days after the due date, or 0 for none
        double baixa;
        // One code and two digits of days for protest, then one code and three digits for the
        // write-off: "1991999" is 1, 99, 1, 999.
        const char* campos; // positions 221-227
    };
    // Without a later date the codes are 3 and 2 and the days are zero. Half a day after the due
    // date already counts as later but has no whole day, which gives "1001000": both codes are 1,
    // with 00 and 000 days.
    for (const Caso& c : {Caso{0, 0, "3002000"}, Caso{1, 1, "1011001"}, Caso{0.5, 0.5, "1001000"}, Caso{-3, -3, "3002000"},
                          Caso{99, 999, "1991999"}}) {
        TCobranca cobranca = cobrancaRemessaDemo(LayoutDemo::Caixa240);
        // The second slip, whose segment P is record 5.
        TTitulo& t = cobranca.Titulos[1];
        t.DataProtesto = t.DataVencimento + c.protesto;
        t.DataBaixa = t.DataVencimento + c.baixa;
        confereCampos(remessa(std::move(cobranca), pasta), {{5, 221, 227, c.campos}});
    }
}

// Every command of the bank-341 layout with its code at positions 109-110.
TEST(Remessa, Cnab400Of341WritesTheCodeOfEveryCommand)
{
    PastaTemporaria pasta;
    using O = TTipoOcorrencia;
    struct Caso {
        O ocorrencia;
        const char* codigo;
    };
    // The codes are not in sequence, so each command has its own row; a new command needs one too.
    for (const Caso& c : {Caso{O::toRemessaRegistrar, "01"}, {O::toRemessaBaixar, "02"},
                          {O::toRemessaConcederAbatimento, "04"}, {O::toRemessaCancelarAbatimento, "05"},
                          {O::toRemessaAlterarVencimento, "06"}, {O::toRemessaAlterarNumeroControle, "08"},
                          {O::toRemessaProtestar, "09"}, {O::toRemessaCancelarInstrucaoProtesto, "18"},
                          {O::toRemessaDispensarJuros, "47"}}) {
        TCobranca cobranca = cobrancaRemessaDemo(LayoutDemo::Itau400);
        // Only the second slip changes; the first must keep "I01", which shows that the code is
        // taken from each slip and not from the collection.
        cobranca.Titulos[1].TipoOcorrencia = c.ocorrencia;
        const QStringList l = remessa(std::move(cobranca), pasta);
        // The std::string built here lives until the end of the whole statement, so the pointer
        // from c_str() is still valid while confereCampos compares.
        confereCampos(l, {{2, 108, 110, "I01"}, {3, 108, 110, (std::string("I") + c.codigo).c_str()}});
    }
}

// A remittance that cannot reach the disk whole leaves the earlier file as it was and names the
// system's cause.
TEST(Remessa, AFileThatCannotBeWrittenWholeKeepsTheEarlierOneAndSaysWhy)
{
    using platform::files::ScopedFileFaults;
    PastaTemporaria pasta;
    const QString nome = pasta.caminho(QStringLiteral("remessa.rem"));
    // Two ways to fail: the disk fills during the writing, or the writing succeeds and closing the
    // file reports the error. The second checks that the result of the close is not ignored.
    for (const bool discoCheio : {true, false}) {
        {
            // Kept in its own block so that the file is closed, and its text on disk, before the
            // remittance is written over it.
            QFile anterior(nome);
            ASSERT_TRUE(anterior.open(QIODevice::WriteOnly | QIODevice::Truncate));
            anterior.write("remessa anterior");
        }
        TCobranca cobranca = cobrancaRemessaDemo(LayoutDemo::Itau400);
        cobranca.NomeArquivo = nome;
        // Ends with each pass of the loop, so the fault of one case does not reach the next.
        ScopedFileFaults falhas;
        // The remittance is four records of 402 bytes with CR LF, 1608 in all, so a limit of 500
        // stops it inside the second record.
        if (discoCheio)
            falhas.diskFullAfter(500);
        else
            falhas.failCall(ScopedFileFaults::Call::Close, 1, EDQUOT);
        EXPECT_EQ(mensagem([&] { cobranca.GerarRemessa(); }),
                  QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                      .arg(nome, discoCheio ? QStringLiteral("No space left on device") : QStringLiteral("Disk quota exceeded")));
        EXPECT_EQ(conteudo(nome), "remessa anterior");
        // Hidden files are listed too, so a temporary file left behind by the failed write would
        // show.
        EXPECT_EQ(QFileInfo(nome).dir().entryList(QDir::Files | QDir::Hidden), QStringList{"remessa.rem"});
    }
}

// GerarRemessa also changes the collection: a movement type that belongs to a return is set to
// tmRemessa, while the test remittance type is kept.
TEST(Remessa, MovementTypeAndLayoutChoice)
{
    PastaTemporaria pasta;
    TCobranca cobranca = cobrancaRemessaDemo(LayoutDemo::Caixa240);
    cobranca.NomeArquivo = pasta.caminho(QStringLiteral("r.rem"));
    cobranca.TipoMovimento = TTipoMovimento::tmRetornoTeste;
    // The same path is written twice with success, so the file only has to exist; the movement
    // type is what is compared.
    EXPECT_TRUE(cobranca.GerarRemessa());
    EXPECT_EQ(cobranca.TipoMovimento, TTipoMovimento::tmRemessa);
    cobranca.TipoMovimento = TTipoMovimento::tmRemessaTeste;
    EXPECT_TRUE(cobranca.GerarRemessa());
    EXPECT_EQ(cobranca.TipoMovimento, TTipoMovimento::tmRemessaTeste);

    // Bank 104 writes nothing for a layout it does not know; a bank without files says false.
    cobranca.NomeArquivo = pasta.caminho(QStringLiteral("outro.rem"));
    // A false result and not an error: callers have to check it, because no file is written and no
    // exception tells them.
    cobranca.LayoutArquivo = TLayoutArquivo::laOutro;
    EXPECT_FALSE(cobranca.GerarRemessa());
    EXPECT_FALSE(QFileInfo::exists(cobranca.NomeArquivo));
    TCobranca bradesco = cobrancaRemessaDemo(LayoutDemo::Itau400);
    // The same path again, still without a file, so the last check shows that this bank wrote
    // nothing either.
    bradesco.NomeArquivo = cobranca.NomeArquivo;
    // Only the first slip changes bank, which is enough: the result is false and not the error for
    // mixed banks, so the first slip's bank is looked at before the slips are compared.
    bradesco.Titulos[0].Cedente->ContaBancaria->Banco.setCodigo("237");
    EXPECT_FALSE(bradesco.GerarRemessa());
    EXPECT_FALSE(QFileInfo::exists(cobranca.NomeArquivo));
}

// The payee's own references (seu número, document number) are alphanumeric fields, written
// left-aligned with blanks as the payee wrote them. The seu número comes back from the bank in the
// return, so one longer than its field is refused, not cut into another; a copy the return does
// not give back (bank 104's positions 111-120, the document number of banks 341 and 653) holds
// its first 10 characters, and a reference of an ERP (invoice with series or instalment) still
// reaches the bank.
TEST(Remessa, ReferencesAreWrittenLeftAlignedWithBlanksAndCutOnlyWhereNotGivenBack)
{
    PastaTemporaria pasta;
    struct Escrito {
        const char* seuNumero;
        // The whole reference, filled with blanks to 25 characters.
        const char* posicoes38a62; // bank 104, CNAB 400
        // The first ten characters of the same reference, after trimming and conversion.
        const char* posicoes111a120;
    };
    // "120" and "000120" stay different because zeros in front are part of the reference. "
    // nf000123456-01\t" loses the blank and the tab and goes to upper case, and "Nota-Ação-123"
    // also loses its accents. The cut comes afterwards: "NF000123456-01" leaves "NF00012345" at
    // 111-120. The last row has exactly 25 characters.
    for (const Escrito& e : {Escrito{"120", "120                      ", "120       "},
                             Escrito{"000120", "000120                   ", "000120    "},
                             Escrito{"NF1001", "NF1001                   ", "NF1001    "},
                             Escrito{" NF-2026-01 ", "NF-2026-01               ", "NF-2026-01"},
                             Escrito{"000123456-1", "000123456-1              ", "000123456-"},
                             Escrito{"NF000123456-01", "NF000123456-01           ", "NF00012345"},
                             Escrito{" nf000123456-01\t", "NF000123456-01           ", "NF00012345"},
                             Escrito{"Nota-Ação-123", "NOTA-ACAO-123            ", "NOTA-ACAO-"},
                             Escrito{"FAT2026/000123456-PARC-01", "FAT2026/000123456-PARC-01", "FAT2026/00"}}) {
        SCOPED_TRACE(e.seuNumero);
        TCobranca cobranca = cobrancaRemessaDemo(LayoutDemo::Caixa400);
        cobranca.Titulos[1].SeuNumero = QString::fromUtf8(e.seuNumero);
        // Also reads the date right after the short field and the first slip's own references, so
        // a reference that ran over its field or reached another record would show.
        confereCampos(remessa(std::move(cobranca), pasta),
                      {{3, 38, 62, e.posicoes38a62}, {3, 111, 120, e.posicoes111a120}, {3, 121, 126, "110426"},
                       {2, 38, 62, "NF1001                   "}, {2, 111, 120, "NF1001    "}});
    }
    // Banks 341 and 653: the seu número at its widest, and the document number.
    struct Documento {
        LayoutDemo layout;
        // Has no limit that refuses it in these rows: 26 characters are accepted and cut to ten.
        const char* numeroDocumento;
        const char* posicoes111a120;
    };
    for (const Documento& d : {Documento{LayoutDemo::Itau400, "NF-2026-01", "NF-2026-01"},
                               Documento{LayoutDemo::Itau400, "000123456-1", "000123456-"},
                               Documento{LayoutDemo::Itau400, "NF000123456-01", "NF00012345"},
                               Documento{LayoutDemo::Indusval400, "NF000123456-01", "NF00012345"},
                               Documento{LayoutDemo::Indusval400, "FAT2026/000123456-PARC-001", "FAT2026/00"}}) {
        SCOPED_TRACE(d.numeroDocumento);
        TCobranca cobranca = cobrancaRemessaDemo(d.layout);
        cobranca.Titulos[1].NumeroDocumento = QString::fromUtf8(d.numeroDocumento);
        // 25 characters, the widest that 38-62 takes; one more zero is refused in the table below.
        cobranca.Titulos[1].SeuNumero = "PEDIDO-2026-0000000000001";
        confereCampos(remessa(std::move(cobranca), pasta),
                      {{3, 111, 120, d.posicoes111a120}, {3, 121, 126, "110426"}, {3, 38, 62, "PEDIDO-2026-0000000000001"},
                       {2, 111, 120, "NF-1001   "}});
    }

    // Each reference here has 26 characters, one more than the field. The CNAB 240 row has 15
    // zeros and 11 other characters, so it would fit at 63-73 without the zeros and is refused for
    // the 25 positions that carry it whole.
    const CasoRecusa casos[] = {
        {LayoutDemo::Caixa400, [](TCobranca& c) { c.Titulos[1].SeuNumero = "FAT2026/000123456-PARC-001"; },
         "Título com Nosso número 12345679 / Seu número FAT2026/000123456-PARC-001: SeuNumero "
         "(FAT2026/000123456-PARC-001) não cabe nas 25 posições"},
        {LayoutDemo::Itau400, [](TCobranca& c) { c.Titulos[1].SeuNumero = "PEDIDO-2026-00000000000001"; },
         "Título com Nosso número 12345679 / Seu número PEDIDO-2026-00000000000001: SeuNumero "
         "(PEDIDO-2026-00000000000001) não cabe nas 25 posições"},
        {LayoutDemo::Indusval400, [](TCobranca& c) { c.Titulos[0].SeuNumero = "PEDIDO-2026-00000000000001"; },
         "Título com Nosso número 12345678 / Seu número PEDIDO-2026-00000000000001: SeuNumero "
         "(PEDIDO-2026-00000000000001) não cabe nas 25 posições"},
        // CNAB 240 carries it twice: in 11 positions at 63-73 (leading zeros may go) and whole at 196-220.
        {LayoutDemo::Caixa240, [](TCobranca& c) { c.Titulos[1].SeuNumero = "000000000000000NF-20260001"; },
         "Título com Nosso número 12345679 / Seu número 000000000000000NF-20260001: SeuNumero "
         "(000000000000000NF-20260001) não cabe nas 25 posições"},
    };
    for (const CasoRecusa& c : casos)
        confereRecusa(pasta, c.layout, c.muda, QString::fromUtf8(c.mensagem) + QStringLiteral(" do arquivo remessa"));
}

// Every amount of every layout: a negative one or one of more digits than its field is refused
// naming the slip and the field, never written as none or cut; the widest amount is written.
TEST(Remessa, EveryAmountRefusesANegativeOrTooLargeValue)
{
    PastaTemporaria pasta;
    struct Caso {
        LayoutDemo layout;
        // A pointer to the member, so a row can name the amount to change and the loop can set it
        // with the .* operator.
        Currency TTitulo::*campo;
        const char* nome;
        int linha; // the first slip's record
        int de;
    };
    // A row for each amount and the position where its field starts. CNAB 240 amounts are in
    // record 3, segment P of the first slip, and the others in record 2.
    const Caso casos[] = {
        {LayoutDemo::Itau400, &TTitulo::ValorDocumento, "ValorDocumento", 2, 127},
        {LayoutDemo::Itau400, &TTitulo::ValorMoraJuros, "ValorMoraJuros", 2, 161},
        {LayoutDemo::Itau400, &TTitulo::ValorDesconto, "ValorDesconto", 2, 180},
        {LayoutDemo::Itau400, &TTitulo::ValorIOF, "ValorIOF", 2, 193},
        {LayoutDemo::Itau400, &TTitulo::ValorAbatimento, "ValorAbatimento", 2, 206},
        {LayoutDemo::Indusval400, &TTitulo::ValorDesconto, "ValorDesconto", 2, 180},
        {LayoutDemo::Caixa400, &TTitulo::ValorDocumento, "ValorDocumento", 2, 127},
        {LayoutDemo::Caixa240, &TTitulo::ValorDocumento, "ValorDocumento", 3, 86},
        {LayoutDemo::Caixa240, &TTitulo::ValorMoraJuros, "ValorMoraJuros", 3, 127},
        {LayoutDemo::Caixa240, &TTitulo::ValorDesconto, "ValorDesconto", 3, 151},
        {LayoutDemo::Caixa240, &TTitulo::ValorIOF, "ValorIOF", 3, 166},
        {LayoutDemo::Caixa240, &TTitulo::ValorAbatimento, "ValorAbatimento", 3, 181},
    };
    const QString slip1 = QStringLiteral("Título com Nosso número 12345678 / Seu número NF1001: ");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const bool cnab400 = c.layout != LayoutDemo::Caixa240;
        // Width of an amount field in digits, cents included.
        const int n = cnab400 ? 13 : 15;
        // The smallest amounts with too many digits: 14 digits of cents for 13 positions and 16
        // for 15.
        const char* grande = cnab400 ? "100000000000.00" : "10000000000000.00";
        for (const char* recusado : {"-0.01", "-1000", grande}) {
            // Parsed once and captured, so the message is built from the same value the slip
            // receives, in the form toString() gives it.
            const Currency quantia = Currency::parse(QLatin1String(recusado));
            confereRecusa(pasta, c.layout, [&](TCobranca& cobranca) { cobranca.Titulos[0].*c.campo = quantia; },
                          slip1 + QStringLiteral("%1 (%2) não cabe nas %3 posições sem sinal do arquivo remessa")
                                      .arg(QLatin1String(c.nome), quantia.toString())
                                      .arg(n));
        }
        TCobranca cabe = cobrancaRemessaDemo(c.layout);
        // All nines: 11 digits before the decimal point plus two of cents fill 13 positions, and
        // 13 plus two fill 15.
        cabe.Titulos[0].*c.campo = Currency::parse(cnab400 ? "99999999999.99" : "9999999999999.99");
        // The last position is inclusive, hence the minus one: 127 with 13 digits ends at 139.
        confereCampos(remessa(std::move(cabe), pasta), {{c.linha, c.de, c.de + n - 1, cnab400 ? "9999999999999" : "999999999999999"}});
    }
}

// Segment P's interest and discount codes say what the amounts written beside them say: an
// amount that comes to no cent is none.
TEST(Remessa, Cnab240Of104InterestAndDiscountCodesFollowTheCentsWritten)
{
    PastaTemporaria pasta;
    struct Caso {
        const char* juros;
        const char* desconto;
        // 48 characters: the interest code, its date in 8 and its amount in 15, then the same
        // three for the discount.
        const char* posicoes118a165;
    };
    // 0.0049 rounds to no cent, so it must look just like 0: code 3 for interest, 0 for discount,
    // and zeros for both dates. 0.005 rounds to one cent and brings code 1 with the date. The last
    // row has interest alone, which shows that the two codes are decided separately.
    for (const Caso& c :
         {Caso{"0", "0", "3" "00000000" "000000000000000" "0" "00000000" "000000000000000"},
          Caso{"0.0049", "0.0049", "3" "00000000" "000000000000000" "0" "00000000" "000000000000000"},
          Caso{"0.005", "0.005", "1" "12042026" "000000000000001" "1" "05042026" "000000000000001"},
          Caso{"1.50", "0", "1" "12042026" "000000000000150" "0" "00000000" "000000000000000"}}) {
        TCobranca cobranca = cobrancaRemessaDemo(LayoutDemo::Caixa240);
        TTitulo& t = cobranca.Titulos[0];
        t.ValorMoraJuros = Currency::parse(QLatin1String(c.juros));
        // Both dates are set in every row, so zeros in the file come from the amount and not from
        // a missing date.
        t.DataMoraJuros = TDateTime::fromDate(2026, 4, 12);
        t.ValorDesconto = Currency::parse(QLatin1String(c.desconto));
        t.DataDesconto = TDateTime::fromDate(2026, 4, 5);
        confereCampos(remessa(std::move(cobranca), pasta), {{3, 118, 165, c.posicoes118a165}});
    }
}

// A date is written only where its field holds it: "ddmmyyyy" years 1 to 9999, "ddmmyy" the years
// a two-digit year is read back as, 1970 to 2069. Any other is refused naming the slip (for a
// slip's date) and the field, and the earlier file stays; the dates at the ends are written.
TEST(Remessa, DatesAFieldCannotHoldAreRefused)
{
    PastaTemporaria pasta;
    // One day past the last date that eight digits can hold; the next two are one day outside
    // either end of the range for two-digit years.
    const TDateTime ano10000 = TDateTime::fromDate(10000, 1, 1);
    const TDateTime ano2070 = TDateTime::fromDate(2070, 1, 1);
    const TDateTime ano1969 = TDateTime::fromDate(1969, 12, 31);
    const QString slip1 = QStringLiteral("Título com Nosso número 12345678 / Seu número NF1001: ");
    const QString slip2 = QStringLiteral("Título com Nosso número 12345679 / Seu número NF1002: ");
    const char* const ddmmaaaa = " não cabe no campo de data ddmmaaaa do arquivo remessa, que leva os anos de 1 a 9999";
    const char* const ddmmaa = " não cabe no campo de data ddmmaa do arquivo remessa, que leva os anos de 1970 a 2069";
    // Each text has a marker at both ends. The first character picks the slip, with a dash for the
    // file's own date; the last digit tells whether the field has 8 or 6 digits, and so which
    // ending follows. TDateTime(1e300) lies beyond any calendar date, so the message shows the
    // number itself.
    const CasoRecusa casos[] = {
        {LayoutDemo::Caixa240, [&](TCobranca& c) { c.Titulos[0].DataVencimento = ano10000; }, "1DataVencimento (01/01/10000)8"},
        {LayoutDemo::Caixa240, [&](TCobranca& c) { c.Titulos[1].DataDocumento = ano10000; }, "2DataDocumento (01/01/10000)8"},
        {LayoutDemo::Caixa240, [&](TCobranca& c) { c.Titulos[1].DataMoraJuros = ano10000; }, "2DataMoraJuros (01/01/10000)8"},
        {LayoutDemo::Caixa240, [&](TCobranca& c) { c.Titulos[1].DataDesconto = ano10000; }, "2DataDesconto (01/01/10000)8"},
        {LayoutDemo::Caixa240, [&](TCobranca& c) { c.DataArquivo = ano10000; }, "-DataArquivo (01/01/10000)8"},
        {LayoutDemo::Caixa240, [&](TCobranca& c) { c.Titulos[0].DataVencimento = TDateTime(1e300); },
         "1DataVencimento (1e+300)8"},
        {LayoutDemo::Itau400, [&](TCobranca& c) { c.Titulos[0].DataVencimento = ano2070; }, "1DataVencimento (01/01/2070)6"},
        {LayoutDemo::Itau400, [&](TCobranca& c) { c.Titulos[1].DataDocumento = ano1969; }, "2DataDocumento (31/12/1969)6"},
        {LayoutDemo::Indusval400, [&](TCobranca& c) { c.Titulos[1].DataDesconto = ano10000; }, "2DataDesconto (01/01/10000)6"},
        {LayoutDemo::Itau400, [&](TCobranca& c) { c.DataArquivo = ano2070; }, "-DataArquivo (01/01/2070)6"},
        {LayoutDemo::Caixa400, [&](TCobranca& c) { c.Titulos[0].DataVencimento = ano10000; }, "1DataVencimento (01/01/10000)6"},
        {LayoutDemo::Caixa400, [&](TCobranca& c) { c.Titulos[1].DataDocumento = ano1969; }, "2DataDocumento (31/12/1969)6"},
        {LayoutDemo::Caixa400, [&](TCobranca& c) { c.DataArquivo = ano10000; }, "-DataArquivo (01/01/10000)6"},
    };
    for (const CasoRecusa& c : casos) {
        const QString texto = QString::fromUtf8(c.mensagem);
        // mid(1, size - 2) takes off both markers: "2DataDocumento (31/12/1969)6" becomes the
        // second slip's heading, "DataDocumento (31/12/1969)" and the six-digit ending.
        confereRecusa(pasta, c.layout, c.muda,
                      (texto[0] == u'1' ? slip1 : texto[0] == u'2' ? slip2 : QString()) + texto.mid(1, texto.size() - 2)
                          + QString::fromUtf8(texto.endsWith(u'8') ? ddmmaaaa : ddmmaa));
    }

    TCobranca itau = cobrancaRemessaDemo(LayoutDemo::Itau400);
    // The last day that two digits of year can mean, written as "311269"; the document date below
    // is the first, written as "010170".
    itau.DataArquivo = TDateTime::fromDate(2069, 12, 31);
    itau.Titulos[0].DataVencimento = TDateTime::fromDate(2069, 12, 31);
    itau.Titulos[0].DataDocumento = TDateTime::fromDate(1970, 1, 1);
    confereCampos(remessa(std::move(itau), pasta), {{1, 95, 100, "311269"}, {2, 121, 126, "311269"}, {2, 151, 156, "010170"}});
    TCobranca caixa = cobrancaRemessaDemo(LayoutDemo::Caixa240);
    // Written in two records, at 144-151 of the file header and 192-199 of the lot header, so both
    // are compared.
    caixa.DataArquivo = TDateTime::fromDate(9999, 12, 31);
    caixa.Titulos[0].DataVencimento = TDateTime::fromDate(9999, 12, 31);
    // Year 1 fills its four digits with zeros and gives "01010001", which differs from the
    // all-zero text used for no date.
    caixa.Titulos[0].DataDocumento = TDateTime::fromDate(1, 1, 1);
    confereCampos(remessa(std::move(caixa), pasta),
                  {{1, 144, 151, "31129999"}, {2, 192, 199, "31129999"}, {3, 78, 85, "31129999"}, {3, 110, 117, "01010001"}});
}
