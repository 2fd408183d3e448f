// Return files written by hand from the layout tables, field by field, each field with a value
// of its own: a position the writer and the reader got wrong the same way shows here.
#include "boleto/tests/arquivos_fixture.h"

#include <cstring>

using namespace boleto;
using namespace arquivos_teste;

namespace {

// The text's length sets the field's width, so {109, "06"} fills positions 109 and 110.
struct Campo {
    int de; // first position, from 1
    // Read as Latin-1 up to its NUL. A pointer into a temporary buffer must stay valid until
    // registro returns, which copies the characters into the line.
    const char* texto;
};

// A record of `tamanho` blanks with each text at its position.
QString registro(int tamanho, std::initializer_list<Campo> campos)
{
    // Positions that no Campo names stay blank, so leaving a field out of a record is how a test
    // writes a blank field.
    QString linha(tamanho, u' ');
    for (const Campo& c : campos) {
        const QString texto = QString::fromLatin1(c.texto);
        // A text running past the end would make replace() lengthen the line. The last sequence
        // number just fits: 395 - 1 + 6 = 400. EXPECT is used because ASSERT needs a function that
        // returns void.
        EXPECT_LE(c.de - 1 + texto.size(), tamanho) << c.texto;
        // Position 1 is index 0. As many characters are replaced as are put in, so the length
        // holds and later fields keep their positions. Where two fields overlap, the later one in
        // the list wins.
        linha.replace(c.de - 1, texto.size(), texto);
    }
    return linha;
}

// Writes the lines to a file in the folder, reads that file into a new collection and returns it.
// The folder belongs to the caller and has to outlive the read.
TCobranca le(const QStringList& linhas, const PastaTemporaria& pasta)
{
    // Done on each call and before the read, so a test that goes through le does not depend on
    // another test having run first.
    registraClassesBancos();
    TCobranca c;
    c.NomeArquivo = pasta.grava(linhas);
    // A failed read is recorded but the collection is still returned, so callers assert the number
    // of slips before they index into it.
    EXPECT_TRUE(c.LerRetorno());
    return c;
}

} // namespace

// The first detail fills its fields with distinct values; the second leaves fields blank or zero,
// or uses other codes, to fix what the reader gives in those cases.
TEST(RetornoManual, Cnab400Of341)
{
    PastaTemporaria pasta;
    // One header, two details and a trailer, numbered 000001 to 000004 at position 395. The
    // company's name and the bank come from the header, while the registration number and the
    // account come from each detail.
    const TCobranca c = le(
        {registro(400, {{1, "02RETORNO01COBRANCA"}, {47, "EMPRESA CEDENTE LTDA"}, {77, "341"}, {80, "BANCO ITAU SA"},
                        {95, "150326"}, {109, "00042"}, {395, "000001"}}),
         registro(400, {{1, "1"}, {2, "02"}, {4, "12345678000195"}, {18, "0057"}, {22, "00"}, {24, "12345"}, {29, "7"},
                        {38, "SEU-NUMERO-1"}, {63, "87654321"}, {83, "109"}, {109, "06"}, {153, "0000000123456"},
                        {174, "08"}, {176, "0000000000250"}, {215, "0000000000011"}, {228, "0000000000300"},
                        {241, "0000000000400"}, {267, "0000000000500"}, {280, "0000000000600"}, {296, "160326"},
                        {325, "PAGADOR DA SILVA"}, {395, "000002"}}),
         registro(400, {{1, "1"}, {2, "01"}, {4, "00012345678909"}, {18, "0057"}, {24, "12345"}, {29, "7"},
                        {63, "00000001"}, {83, "175"}, {109, "35"}, {153, "0000000000100"}, {174, "  "},
                        {176, "0000000000000"}, {215, "0000000000000"}, {228, "0000000000000"}, {241, "0000000000000"},
                        {267, "0000000000000"}, {296, "000000"}, {325, "OUTRO PAGADOR"}, {395, "000003"}}),
         registro(400, {{1, "9"}, {395, "000004"}})},
        pasta);
    EXPECT_EQ(c.LayoutArquivo, TLayoutArquivo::laCNAB400);
    // The header's "00042" at position 109 is read as a number, so its leading zeros go.
    EXPECT_EQ(c.NumeroArquivo, 42);
    // Dates here are ddmmyy: "150326" is 15 March 2026.
    EXPECT_EQ(c.DataArquivo, TDateTime::fromDate(2026, 3, 15));
    // Stops the test here if a slip is missing, since both are indexed below.
    ASSERT_EQ(c.Titulos.Count(), 2);
    const TTitulo& t = c.Titulos[0];
    EXPECT_EQ(t.Cedente->TipoInscricao, TTipoInscricao::tiPessoaJuridica);
    EXPECT_EQ(t.Cedente->NumeroCPFCGC, "12345678000195");
    EXPECT_EQ(t.Cedente->Nome, "EMPRESA CEDENTE LTDA");
    // The details hold no bank code of their own; "341" comes from position 77 of the header.
    EXPECT_EQ(t.Cedente->ContaBancaria->Banco.Codigo(), "341");
    EXPECT_EQ(t.Cedente->ContaBancaria->CodigoAgencia, "0057");
    EXPECT_EQ(t.Cedente->ContaBancaria->NumeroConta, "12345");
    EXPECT_EQ(t.Cedente->ContaBancaria->DigitoConta, "7");
    // The account at 24 to 28 and its digit at 29 serve twice, as the account number above and as
    // the company's code here.
    EXPECT_EQ(t.Cedente->CodigoCedente, "12345");
    EXPECT_EQ(t.Cedente->DigitoCodigoCedente, "7");
    EXPECT_EQ(t.SeuNumero, "SEU-NUMERO-1");
    EXPECT_EQ(t.NossoNumero, "87654321");
    EXPECT_EQ(t.Carteira, "109");
    EXPECT_EQ(t.TipoOcorrencia, TTipoOcorrencia::toRetornoLiquidado);
    // Amounts are 13 digits with the last two as cents and no separator: "0000000123456" is
    // 1234.56.
    EXPECT_EQ(t.ValorDocumento, Currency::parse("1234.56"));
    // Code "08" at position 174 selects this kind; the second slip has blanks there and gets
    // edOutros.
    EXPECT_EQ(t.EspecieDocumento, TEspecieDocumento::edDuplicataServico);
    EXPECT_EQ(t.ValorDespesaCobranca, Currency::parse("2.50"));
    EXPECT_EQ(t.ValorIOF, Currency::parse("0.11"));
    EXPECT_EQ(t.ValorAbatimento, Currency::parse("3.00"));
    EXPECT_EQ(t.ValorDesconto, Currency::parse("4.00"));
    EXPECT_EQ(t.ValorMoraJuros, Currency::parse("5.00"));
    EXPECT_EQ(t.ValorOutrosCreditos, Currency::parse("6.00"));
    // The credit date is one day after the header's date, so reading one in place of the other
    // would fail.
    EXPECT_EQ(t.DataCredito, TDateTime::fromDate(2026, 3, 16));
    EXPECT_EQ(t.Sacado->Nome, "PAGADOR DA SILVA");
    // The record has the payer's name but no registration type for the payer, so the type stays at
    // tiOutro.
    EXPECT_EQ(t.Sacado->TipoInscricao, TTipoInscricao::tiOutro);

    const TTitulo& u = c.Titulos[1];
    EXPECT_EQ(u.Cedente->TipoInscricao, TTipoInscricao::tiPessoaFisica);
    // The registration number is kept as the text of its 14 positions: the leading zeros before
    // the 11 digits are not removed.
    EXPECT_EQ(u.Cedente->NumeroCPFCGC, "00012345678909");
    // Position 38 was left out of this record, and a blank text field gives an empty string.
    EXPECT_EQ(u.SeuNumero, "");
    EXPECT_EQ(u.Carteira, "175");
    EXPECT_EQ(u.TipoOcorrencia, TTipoOcorrencia::toRetornoDespesasSustacaoProtesto);
    EXPECT_EQ(u.ValorDocumento, Currency::parse("1.00"));
    EXPECT_EQ(u.EspecieDocumento, TEspecieDocumento::edOutros);
    // Position 280 is blank in this detail, not zeros; a blank amount here reads as zero and does
    // not refuse the file.
    EXPECT_EQ(u.ValorOutrosCreditos, Currency());
    // A date of six zeros means no date and gives the default TDateTime.
    EXPECT_EQ(u.DataCredito, TDateTime());
    EXPECT_EQ(u.Sacado->Nome, "OUTRO PAGADOR");
}

// In this layout a slip is spread over two records, a T and then a U, so two slips take four
// detail lines. The checks show that fields of both records end up in the same TTitulo.
TEST(RetornoManual, Cnab240Of104)
{
    PastaTemporaria pasta;
    // The counts in the trailers must fit the lines: the batch has its header, four details and
    // its trailer, 6 in all, and the two file records make 8. Adding a record here means changing
    // both counts and the numbers at position 9.
    const TCobranca c = le(
        {registro(240, {{1, "104"}, {4, "0000"}, {8, "0"}, {18, "2"}, {19, "12345678000195"}, {33, "0000000000123456"},
                        {53, "00057"}, {58, "1"}, {59, "000000012345"}, {71, "7"}, {72, "5"},
                        {73, "EMPRESA CEDENTE LTDA"}, {103, "CAIXA ECONOMICA FEDERAL"}, {143, "2"},
                        {144, "15032026"}, {152, "101500"}, {158, "000042"}, {164, "030"}}),
         registro(240, {{1, "104"}, {4, "0001"}, {8, "1"}, {9, "T01"}, {12, "00"}, {14, "020"}, {184, "00000042"},
                        {192, "15032026"}}),
         registro(240, {{1, "104"}, {4, "0001"}, {8, "3"}, {9, "00001"}, {14, "T"}, {16, "06"}, {18, "00057"},
                        {47, "8765432109"}, {59, "NF-0001"}, {74, "10042026"}, {82, "000000000123456"}, {133, "1"},
                        {134, "000012345678909"}, {149, "PAGADOR DA SILVA"}, {199, "000000000000250"},
                        {214, "A1B2C3D4E5"}}),
         registro(240, {{1, "104"}, {4, "0001"}, {8, "3"}, {9, "00002"}, {14, "U"}, {16, "06"},
                        {18, "000000000000500"}, {33, "000000000000400"}, {48, "000000000000300"},
                        {63, "000000000000011"}, {108, "000000000000700"}, {123, "000000000000600"},
                        {146, "16032026"}}),
         registro(240, {{1, "104"}, {4, "0001"}, {8, "3"}, {9, "00003"}, {14, "T"}, {16, "99"}, {47, "1"},
                        {74, "00000000"}, {82, "000000000000100"}, {133, "2"}, {149, "OUTRO PAGADOR"},
                        {199, "000000000000000"}}),
         registro(240, {{1, "104"}, {4, "0001"}, {8, "3"}, {9, "00004"}, {14, "U"}, {18, "000000000000000"},
                        {33, "000000000000000"}, {48, "000000000000000"}, {63, "000000000000000"},
                        {146, "00000000"}}),
         registro(240, {{1, "104"}, {4, "0001"}, {8, "5"}, {18, "000006"}}),
         registro(240, {{1, "104"}, {4, "9999"}, {8, "9"}, {18, "000001"}, {24, "000008"}})},
        pasta);
    EXPECT_EQ(c.LayoutArquivo, TLayoutArquivo::laCNAB240);
    // Both the file header at 158 and the batch header at 184 carry 42, and both carry the same
    // date, so these two checks do not tell which record was read.
    EXPECT_EQ(c.NumeroArquivo, 42);
    EXPECT_EQ(c.DataArquivo, TDateTime::fromDate(2026, 3, 15));
    ASSERT_EQ(c.Titulos.Count(), 2);
    const TTitulo& t = c.Titulos[0];
    const TCedente& cedente = t.Cedente;
    EXPECT_EQ(cedente.TipoInscricao, TTipoInscricao::tiPessoaJuridica);
    EXPECT_EQ(cedente.NumeroCPFCGC, "12345678000195");
    // Codes are compared as text with their zeros: all 16 positions from 33 are kept.
    EXPECT_EQ(cedente.CodigoCedente, "0000000000123456");
    EXPECT_EQ(cedente.Nome, "EMPRESA CEDENTE LTDA");
    EXPECT_EQ(cedente.ContaBancaria->Banco.Codigo(), "104");
    // The branch has five positions in this layout, "00057", against four in the CNAB 400 records,
    // "0057".
    EXPECT_EQ(cedente.ContaBancaria->CodigoAgencia, "00057");
    EXPECT_EQ(cedente.ContaBancaria->DigitoAgencia, "1");
    EXPECT_EQ(cedente.ContaBancaria->NumeroConta, "000000012345");
    EXPECT_EQ(cedente.ContaBancaria->DigitoConta, "7");
    EXPECT_EQ(t.TipoOcorrencia, TTipoOcorrencia::toRetornoLiquidado);
    EXPECT_EQ(t.NossoNumero, "8765432109");
    EXPECT_EQ(t.SeuNumero, "NF-0001");
    // Dates have a four-digit year here, ddmmyyyy: "10042026" is 10 April 2026.
    EXPECT_EQ(t.DataVencimento, TDateTime::fromDate(2026, 4, 10));
    // Amounts are 15 digits wide in this layout, again with the last two as cents.
    EXPECT_EQ(t.ValorDocumento, Currency::parse("1234.56"));
    // The type is a single digit here, "1" for a person and "2" for a company, where CNAB 400
    // writes "01" and "02".
    EXPECT_EQ(t.Sacado->TipoInscricao, TTipoInscricao::tiPessoaFisica);
    EXPECT_EQ(t.Sacado->NumeroCPFCGC, "000012345678909");
    EXPECT_EQ(t.Sacado->Nome, "PAGADOR DA SILVA");
    // This charge is in the T record at position 199; the other charges and credits below, and the
    // credit date, come from the U record that follows it.
    EXPECT_EQ(t.ValorDespesaCobranca, Currency::parse("2.50"));
    EXPECT_EQ(t.MotivoRejeicaoComando, "A1B2C3D4E5");
    EXPECT_EQ(t.ValorMoraJuros, Currency::parse("5.00"));
    EXPECT_EQ(t.ValorDesconto, Currency::parse("4.00"));
    EXPECT_EQ(t.ValorAbatimento, Currency::parse("3.00"));
    EXPECT_EQ(t.ValorIOF, Currency::parse("0.11"));
    // The U record has the other expenses at 108 and the other credits at 123, side by side; 7.00
    // and 6.00 would show them swapped.
    EXPECT_EQ(t.ValorOutrasDespesas, Currency::parse("7.00"));
    EXPECT_EQ(t.ValorOutrosCreditos, Currency::parse("6.00"));
    EXPECT_EQ(t.DataCredito, TDateTime::fromDate(2026, 3, 16));

    const TTitulo& u = c.Titulos[1];
    // Code "99" in the T record gives the general occurrence, and the U record of this slip leaves
    // position 16 blank.
    EXPECT_EQ(u.TipoOcorrencia, TTipoOcorrencia::toRetornoOutrasOcorrencias);
    // The blanks after the "1" are trimmed, but no zeros are added to fill the field.
    EXPECT_EQ(u.NossoNumero, "1");
    EXPECT_EQ(u.DataVencimento, TDateTime());
    EXPECT_EQ(u.ValorDocumento, Currency::parse("1.00"));
    EXPECT_EQ(u.Sacado->TipoInscricao, TTipoInscricao::tiPessoaJuridica);
    EXPECT_EQ(u.Sacado->Nome, "OUTRO PAGADOR");
    EXPECT_EQ(u.MotivoRejeicaoComando, "");
    // Position 123 of this U record is blank and reads as zero.
    EXPECT_EQ(u.ValorOutrosCreditos, Currency());
    EXPECT_EQ(u.DataCredito, TDateTime());
}

// The record length is that of bank 341's file, but several fields sit elsewhere: the file number
// at 390, the wallet at 107 and the credit date at 294. The bank code in the header has to select
// the right positions.
TEST(RetornoManual, Cnab400Of104)
{
    PastaTemporaria pasta;
    const TCobranca c = le(
        {registro(400, {{1, "02RETORNO01COBRANCA"}, {47, "EMPRESA CEDENTE LTDA"}, {77, "104"},
                        {80, "C ECON FEDERAL"}, {95, "150326"}, {390, "00042"}, {395, "000001"}}),
         registro(400, {{1, "1"}, {2, "02"}, {4, "12345678000195"}, {18, "0057"}, {22, "00000012345"}, {33, "7"},
                        {38, "SEU-NUMERO-1"}, {63, "8765432109"}, {80, "021"}, {107, "12"},
                        {153, "0000000123456"}, {176, "0000000000250"}, {215, "0000000000011"},
                        {228, "0000000000300"}, {241, "0000000000400"}, {267, "0000000000500"},
                        {280, "0000000000600"}, {294, "160326"}, {325, "PAGADOR DA SILVA"}, {395, "000002"}}),
         registro(400, {{1, "1"}, {2, "03"}, {4, "00000000000001"}, {18, "0057"}, {22, "00000012345"}, {33, "7"},
                        {63, "0000000001"}, {80, "099"}, {107, "14"}, {153, "0000000000100"},
                        {176, "0000000000000"}, {215, "0000000000000"}, {228, "0000000000000"},
                        {241, "0000000000000"}, {267, "0000000000000"}, {294, "311299"}, {325, "OUTRO PAGADOR"},
                        {395, "000003"}}),
         registro(400, {{1, "9"}, {395, "000004"}})},
        pasta);
    EXPECT_EQ(c.LayoutArquivo, TLayoutArquivo::laCNAB400);
    EXPECT_EQ(c.NumeroArquivo, 42);
    EXPECT_EQ(c.DataArquivo, TDateTime::fromDate(2026, 3, 15));
    ASSERT_EQ(c.Titulos.Count(), 2);
    const TTitulo& t = c.Titulos[0];
    EXPECT_EQ(t.Cedente->TipoInscricao, TTipoInscricao::tiPessoaJuridica);
    EXPECT_EQ(t.Cedente->NumeroCPFCGC, "12345678000195");
    EXPECT_EQ(t.Cedente->Nome, "EMPRESA CEDENTE LTDA");
    EXPECT_EQ(t.Cedente->ContaBancaria->Banco.Codigo(), "104");
    EXPECT_EQ(t.Cedente->ContaBancaria->CodigoAgencia, "0057");
    EXPECT_EQ(t.Cedente->ContaBancaria->NumeroConta, "00000012345");
    EXPECT_EQ(t.Cedente->ContaBancaria->DigitoConta, "7");
    EXPECT_EQ(t.SeuNumero, "SEU-NUMERO-1");
    EXPECT_EQ(t.NossoNumero, "8765432109");
    // The occurrence is derived from the three digits at position 80, "021" here and "099" in the
    // second slip. The same digits are also kept as text in MotivoRejeicaoComando.
    EXPECT_EQ(t.TipoOcorrencia, TTipoOcorrencia::toRetornoLiquidado);
    EXPECT_EQ(t.MotivoRejeicaoComando, "021");
    EXPECT_EQ(t.Carteira, "12");
    EXPECT_EQ(t.ValorDocumento, Currency::parse("1234.56"));
    EXPECT_EQ(t.ValorDespesaCobranca, Currency::parse("2.50"));
    EXPECT_EQ(t.ValorIOF, Currency::parse("0.11"));
    EXPECT_EQ(t.ValorAbatimento, Currency::parse("3.00"));
    EXPECT_EQ(t.ValorDesconto, Currency::parse("4.00"));
    EXPECT_EQ(t.ValorMoraJuros, Currency::parse("5.00"));
    EXPECT_EQ(t.ValorOutrosCreditos, Currency::parse("6.00"));
    EXPECT_EQ(t.DataCredito, TDateTime::fromDate(2026, 3, 16));
    EXPECT_EQ(t.Sacado->Nome, "PAGADOR DA SILVA");

    const TTitulo& u = c.Titulos[1];
    // Type "03" is neither person nor company and gives tiOutro; the file is still read.
    EXPECT_EQ(u.Cedente->TipoInscricao, TTipoInscricao::tiOutro);
    EXPECT_EQ(u.TipoOcorrencia, TTipoOcorrencia::toRetornoRegistroRecusado);
    EXPECT_EQ(u.MotivoRejeicaoComando, "099");
    EXPECT_EQ(u.Carteira, "14");
    // Two-digit years fall in two centuries: "311299" is 31 December 1999, while the "160326" of
    // the first slip is in 2026.
    EXPECT_EQ(u.DataCredito, TDateTime::fromDate(1999, 12, 31));
    EXPECT_EQ(u.Sacado->Nome, "OUTRO PAGADOR");
}

namespace {

// The message of a refused read, and a check that the refusal left the collection's slip alone.
QString recusa(const QStringList& linhas, const PastaTemporaria& pasta)
{
    // The collection starts with one slip, so a refused read that had cleared the list or added to
    // it would change the count checked below.
    TCobranca c = cobrancaComUmTitulo(pasta.grava(linhas));
    const QString m = mensagem([&] { c.LerRetorno(); });
    EXPECT_EQ(c.Titulos.Count(), 1);
    return m;
}

// A bank-341 return of three details whose records carry the sequence numbers given, from the
// header's to the trailer's.
QStringList itauComSequencias(std::initializer_list<const char*> sequencias)
{
    QStringList linhas;
    // The first number goes to the header and the last to the trailer, so the details are two
    // fewer than the numbers: five numbers give three details, four give two.
    const int ultima = static_cast<int>(sequencias.size()) - 1;
    int i = 0;
    for (const char* sequencia : sequencias) {
        if (i == 0)
            linhas << registro(400, {{1, "02RETORNO01COBRANCA"}, {47, "EMPRESA CEDENTE LTDA"}, {77, "341"},
                                     {95, "150326"}, {109, "00042"}, {395, sequencia}});
        else if (i == ultima)
            linhas << registro(400, {{1, "9"}, {395, sequencia}});
        else
            linhas << registro(400, {{1, "1"}, {2, "02"}, {4, "12345678000195"}, {18, "0057"}, {24, "12345"}, {29, "7"},
                                     {38, "NF1"}, {63, "8765432"}, {83, "109"}, {109, "06"}, {153, "0000000001000"},
                                     {174, "01"}, {176, "0000000000000"}, {215, "0000000000000"}, {228, "0000000000000"},
                                     {241, "0000000000000"}, {267, "0000000000000"}, {296, "160326"},
                                     {325, "PAGADOR"}, {395, sequencia}});
        // Counts the numbers used so far, which is what tells header, detail and trailer apart; it
        // must move on once for each record.
        ++i;
    }
    return linhas;
}

} // namespace

// Positions 395-400 of a CNAB 400 return number its records 1, 2, 3... from the header to the
// trailer: a file that lost, repeated or gained a record is refused, not read with a slip fewer.
TEST(RetornoManual, Cnab400RecordsMustRunInSequence)
{
    PastaTemporaria pasta;
    // The messages name the file by its full path, and this path is expected in each case below.
    const QString nome = pasta.caminho(QStringLiteral("retorno.ret"));
    // The intact file must read first; otherwise the refusals below could come from something
    // other than the numbering.
    EXPECT_EQ(le(itauComSequencias({"000001", "000002", "000003", "000004", "000005"}), pasta).Titulos.Count(), 3);
    struct Caso {
        const char* caso;
        QStringList linhas;
        const char* esperado;
    };
    const Caso casos[] = {
        {"a detail lost", itauComSequencias({"000001", "000002", "000004", "000005"}),
         "linha 3: o número de sequência nas posições 395 a 400 é \"000004\"; esperava 000003"},
        {"a detail repeated", itauComSequencias({"000001", "000002", "000003", "000003", "000004"}),
         "linha 4: o número de sequência nas posições 395 a 400 é \"000003\"; esperava 000004"},
        {"the trailer's number", itauComSequencias({"000001", "000002", "000003", "000004", "000009"}),
         "linha 5: o número de sequência nas posições 395 a 400 é \"000009\"; esperava 000005"},
        {"the header's number", itauComSequencias({"000000", "000002", "000003", "000004", "000005"}),
         "linha 1: o número de sequência nas posições 395 a 400 é \"000000\"; esperava 000001"},
        {"no number", itauComSequencias({"000001", "000002", "      ", "000004", "000005"}),
         "linha 3: o número de sequência nas posições 395 a 400 é \"      \"; esperava 000003"},
    };
    // The expected texts have accents and are UTF-8 literals, hence fromUtf8. Both arguments go
    // into one arg call, so a percent sign in the path is not taken for a place marker.
    for (const Caso& c : casos)
        EXPECT_EQ(recusa(c.linhas, pasta), QStringLiteral("Arquivo %1, %2").arg(nome, QString::fromUtf8(c.esperado)))
            << c.caso;

    // Bank 104's CNAB 400 reader checks the same.
    const QStringList caixa{
        registro(400, {{1, "02RETORNO01COBRANCA"}, {47, "EMPRESA CEDENTE LTDA"}, {77, "104"}, {95, "150326"},
                       {390, "00042"}, {395, "000001"}}),
        registro(400, {{1, "1"}, {2, "02"}, {4, "12345678000195"}, {18, "0057"}, {22, "00000012345"}, {33, "7"},
                       {63, "8765432109"}, {80, "021"}, {107, "12"}, {153, "0000000123456"}, {176, "0000000000000"},
                       {215, "0000000000000"}, {228, "0000000000000"}, {241, "0000000000000"}, {267, "0000000000000"},
                       {294, "160326"}, {325, "PAGADOR"}, {395, "000002"}}),
        registro(400, {{1, "9"}, {395, "000004"}})};
    // The trailer is the third line but is numbered 000004, as if a detail before it had been
    // lost.
    EXPECT_EQ(recusa(caixa, pasta),
              QStringLiteral("Arquivo %1, linha 3: o número de sequência nas posições 395 a 400 é \"000004\"; esperava 000003")
                  .arg(nome));
}

namespace {

// A bank-104 CNAB 240 return: file header, batch header, a segment T and U for each of the slips
// numbered, batch trailer and file trailer with the counts given.
QStringList caixa240(std::initializer_list<int> titulos, const char* registrosLote, const char* registrosArquivo)
{
    // The company and the date are fixed and the counts are written exactly as passed, so a caller
    // can make them disagree with the records.
    QStringList linhas{
        registro(240, {{1, "104"}, {4, "0000"}, {8, "0"}, {18, "2"}, {19, "12345678000195"}, {33, "0000000000123456"},
                       {53, "00057"}, {58, "1"}, {59, "000000012345"}, {71, "7"}, {73, "EMPRESA CEDENTE LTDA"},
                       {143, "2"}, {144, "15032026"}}),
        registro(240, {{1, "104"}, {4, "0001"}, {8, "1"}, {9, "T01"}, {184, "00000042"}, {192, "15032026"}})};
    // Sequence numbers come from the slip's number, not from its place in the list: slip 3 is
    // always 00005 and 00006. Leaving out slip 2 thus leaves a gap, and giving it twice repeats
    // 00003 and 00004.
    for (const int k : titulos) {
        const QByteArray t = QByteArray::number(2 * k - 1).rightJustified(5, '0');
        const QByteArray u = QByteArray::number(2 * k).rightJustified(5, '0');
        const QByteArray nosso = QByteArray::number(k).rightJustified(10, '0');
        // The byte arrays are named locals because Campo holds only pointers; they live until both
        // records are built.
        linhas << registro(240, {{1, "104"}, {4, "0001"}, {8, "3"}, {9, t.constData()}, {14, "T"}, {16, "06"},
                                 {47, nosso.constData()}, {74, "10042026"}, {82, "000000000001000"}, {133, "1"},
                                 {149, "PAGADOR"}, {199, "000000000000000"}})
               << registro(240, {{1, "104"}, {4, "0001"}, {8, "3"}, {9, u.constData()}, {14, "U"}, {16, "06"},
                                 {18, "000000000000000"}, {33, "000000000000000"}, {48, "000000000000000"},
                                 {63, "000000000000000"}, {146, "16032026"}});
    }
    linhas << registro(240, {{1, "104"}, {4, "0001"}, {8, "5"}, {18, registrosLote}})
           << registro(240, {{1, "104"}, {4, "9999"}, {8, "9"}, {18, "000001"}, {24, registrosArquivo}});
    return linhas;
}

} // namespace

// The batch trailer counts the batch's records (its header, the details and itself), the file
// trailer the file's; the details of the batch are numbered 1, 2, 3... A file that lost a slip
// or whose counts disagree with its records is refused.
TEST(RetornoManual, Cnab240CountsAndSequencesMustMatchTheRecords)
{
    PastaTemporaria pasta;
    const QString nome = pasta.caminho(QStringLiteral("retorno.ret"));
    // Three slips make six details. With the header and trailer of the batch that is 8 records,
    // and with those of the file 10.
    const TCobranca inteiro = le(caixa240({1, 2, 3}, "000008", "000010"), pasta);
    ASSERT_EQ(inteiro.Titulos.Count(), 3);
    EXPECT_EQ(inteiro.Titulos[2].NossoNumero, "0000000003");
    struct Caso {
        const char* caso;
        QStringList linhas;
        const char* esperado;
    };
    QStringList letraNaSequencia = caixa240({1, 2}, "000006", "000008");
    letraNaSequencia[4].replace(8, 5, QStringLiteral("0000A"));
    QStringList semTrailerDoLote = caixa240({1, 2}, "000006", "000008");
    semTrailerDoLote[6].replace(7, 1, QStringLiteral("3"));
    const Caso casos[] = {
        {"a slip lost, counts as they were", caixa240({1, 3}, "000008", "000010"),
         "linha 5: esperava o número de sequência 00003 nas posições 9 a 13 (\"00005\")"},
        {"a slip lost, counts made up", caixa240({1, 3}, "000006", "000008"),
         "linha 5: esperava o número de sequência 00003 nas posições 9 a 13 (\"00005\")"},
        {"a slip repeated", caixa240({1, 2, 2}, "000008", "000010"),
         "linha 7: esperava o número de sequência 00005 nas posições 9 a 13 (\"00003\")"},
        {"batch count", caixa240({1, 2, 3}, "999999", "000010"),
         "linha 9: a quantidade de registros do lote nas posições 18 a 23 é \"999999\"; esperava 000008"},
        {"batch count one short", caixa240({1, 2, 3}, "000007", "000010"),
         "linha 9: a quantidade de registros do lote nas posições 18 a 23 é \"000007\"; esperava 000008"},
        {"file count", caixa240({1, 2, 3}, "000008", "999999"),
         "linha 10: a quantidade de registros do arquivo nas posições 24 a 29 é \"999999\"; esperava 000010"},
        {"file count blank", caixa240({1, 2, 3}, "000008", "      "),
         "linha 10: número inválido nas posições 24 a 29 (\"      \")"},
        {"a letter in the sequence", letraNaSequencia, "linha 5: número inválido nas posições 9 a 13 (\"0000A\")"},
        {"batch trailer of another record type", semTrailerDoLote,
         "linha 7: esperava o segmento T de um título, encontrou o registro \"3\" segmento \" \""},
    };
    // Each case writes its file anew and reads it into a new collection; the case's name is
    // printed on failure, since several cases share the same expected text.
    for (const Caso& c : casos)
        EXPECT_EQ(recusa(c.linhas, pasta), QStringLiteral("Arquivo %1, %2").arg(nome, QString::fromUtf8(c.esperado)))
            << c.caso;
}
