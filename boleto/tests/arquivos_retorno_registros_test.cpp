// Return files whose records or bytes were damaged on the way: every record between the header
// and the trailer must be one the layout reads, every record of a CNAB 240 batch must carry the
// batch's number, the bytes must be in the encoding their mark names, and the name must be a
// file. Each is refused naming the file and the line, and the slips held before stay.
#include "boleto/tests/arquivos_fixture.h"

#include <QDir>
#include <QStringEncoder>

#include <sys/stat.h>

using namespace boleto;
using namespace boleto::demo;
using namespace arquivos_teste;

namespace {

// The message of a refused read, and a check that the refusal left the collection's slip alone.
QString recusa(const QString& arquivo)
{
    TCobranca c = cobrancaComUmTitulo(arquivo);
    const QString m = mensagem([&] { c.LerRetorno(); });
    EXPECT_EQ(c.Titulos.Count(), 1);
    EXPECT_EQ(c.Titulos[0].SeuNumero, "ANTERIOR");
    return m;
}

int titulosLidos(const QString& arquivo)
{
    registraClassesBancos();
    TCobranca c;
    c.NomeArquivo = arquivo;
    EXPECT_TRUE(c.LerRetorno());
    return c.Titulos.Count();
}

using Muda = std::function<void(QStringList&)>;

} // namespace

// A detail whose record type became another character, or a trailer before the last line, would
// drop a slip from a file that reads as good.
TEST(RetornoRegistros, Cnab400LinesBetweenHeaderAndTrailerMustBeDetails)
{
    PastaTemporaria pasta;
    const QString nome = pasta.caminho(QStringLiteral("retorno.ret"));
    struct Caso {
        const char* caso;
        Muda muda;
        int linha;
        const char* tipo;
    };
    const Caso casos[] = {
        {"type 9 in a detail", [](QStringList& l) { l[2][0] = u'9'; }, 3, "9"},
        {"type 2 in a detail", [](QStringList& l) { l[2][0] = u'2'; }, 3, "2"},
        {"blank type", [](QStringList& l) { l[1][0] = u' '; }, 2, " "},
        {"NUL type, named and the message whole", [](QStringList& l) { l[2][0] = QChar(0); }, 3, "␀"},
        {"a second trailer after the trailer",
         [](QStringList& l) { l << QStringLiteral("9").leftJustified(394, u' ') + QStringLiteral("000006"); }, 5, "9"},
    };
    for (const LayoutDemo layout : {LayoutDemo::Itau400, LayoutDemo::Indusval400, LayoutDemo::Caixa400}) {
        SCOPED_TRACE(int(layout));
        EXPECT_EQ(titulosLidos(pasta.grava(retornoDemo(layout, 3))), 3);
        for (const Caso& c : casos) {
            QStringList linhas = retornoDemo(layout, 3);
            c.muda(linhas);
            EXPECT_EQ(recusa(pasta.grava(linhas)),
                      QStringLiteral("Arquivo %1, linha %2: o registro do tipo \"%3\" (posição 1) não é um dos que o layout lê "
                                     "entre o header e o trailer do arquivo")
                          .arg(nome)
                          .arg(c.linha)
                          .arg(QString::fromUtf8(c.tipo)))
                << c.caso;
        }
    }
}

// A CNAB 240 file of one batch: each record of the batch carries the batch's number, the batch
// ends with its trailer, the file trailer counts one batch.
TEST(RetornoRegistros, Cnab240RecordsBelongToTheirBatch)
{
    PastaTemporaria pasta;
    const QString nome = pasta.caminho(QStringLiteral("retorno.ret"));
    // Lines: 1 file header, 2 batch header, 3 T, 4 U, 5 T, 6 U, 7 batch trailer, 8 file trailer.
    ASSERT_EQ(retornoDemo(LayoutDemo::Caixa240, 2).size(), 8);
    EXPECT_EQ(titulosLidos(pasta.grava(retornoDemo(LayoutDemo::Caixa240, 2))), 2);
    struct Caso {
        const char* caso;
        Muda muda;
        const char* esperado;
    };
    const auto lote = [](int indice, const char* numero) {
        return [=](QStringList& l) { l[indice].replace(3, 4, QLatin1String(numero)); };
    };
    const Caso casos[] = {
        {"file trailer counts two batches", [](QStringList& l) { l[7].replace(17, 6, QStringLiteral("000002")); },
         "linha 8: a quantidade de lotes do arquivo nas posições 18 a 23 é \"000002\"; esperava 000001"},
        {"file trailer counts no batch", [](QStringList& l) { l[7].replace(17, 6, QStringLiteral("000000")); },
         "linha 8: a quantidade de lotes do arquivo nas posições 18 a 23 é \"000000\"; esperava 000001"},
        {"segment T of batch 0002", lote(4, "0002"),
         "linha 5: o registro é do lote \"0002\" (posições 4 a 7), não do lote \"0001\" aberto na linha 2"},
        {"segment U of batch 0002", lote(3, "0002"),
         "linha 4: o registro é do lote \"0002\" (posições 4 a 7), não do lote \"0001\" aberto na linha 2"},
        {"batch trailer of batch 0000", lote(6, "0000"),
         "linha 7: o registro é do lote \"0000\" (posições 4 a 7), não do lote \"0001\" aberto na linha 2"},
        {"the whole batch numbered 0002 but one",
         [](QStringList& l) {
             for (int i = 1; i <= 6; ++i)
                 if (i != 5)
                     l[i].replace(3, 4, QStringLiteral("0002"));
         },
         "linha 2: o header do lote traz o lote \"0002\" nas posições 4 a 7; esperava \"0001\""},
        {"no batch trailer",
         [](QStringList& l) {
             l.removeAt(6);
             l[6].replace(23, 6, QStringLiteral("000007"));
         },
         "linha 7: falta o trailer do lote (registro \"5\") antes do trailer do arquivo"},
        {"U segment out of sequence", [](QStringList& l) { l[3].replace(8, 5, QStringLiteral("00009")); },
         "linha 4: esperava o número de sequência 00002 nas posições 9 a 13 (\"00009\")"},
        {"a record of type 4 among the details", [](QStringList& l) { l[4][7] = u'4'; },
         "linha 5: o registro do tipo \"4\" (posição 8) não é um dos que o layout lê entre o header e o trailer do "
         "arquivo"},
        {"a record of type 2 after the batch header", [](QStringList& l) { l[2][7] = u'2'; },
         "linha 3: o registro do tipo \"2\" (posição 8) não é um dos que o layout lê entre o header e o trailer do "
         "arquivo"},
        {"a second batch", [](QStringList& l) { l.insert(7, l[1]); },
         "linha 8: o arquivo tem um segundo lote; o layout lê um lote só"},
        {"a second file trailer after the file trailer", [](QStringList& l) { l << l[7]; },
         "linha 8: o registro do tipo \"9\" (posição 8) não é um dos que o layout lê entre o header e o trailer do "
         "arquivo"},
        {"the batch header with another record type", [](QStringList& l) { l[1][7] = u'3'; },
         "linha 2: o registro do tipo \"3\" (posição 8) não é um dos que o layout lê entre o header e o trailer do "
         "arquivo"},
        // The batch number is compared as the text it is: " 001" is no batch 0001.
        {"segment T of batch \" 001\"", lote(4, " 001"),
         "linha 5: o registro é do lote \" 001\" (posições 4 a 7), não do lote \"0001\" aberto na linha 2"},
        {"segment U of batch \"001 \"", lote(5, "001 "),
         "linha 6: o registro é do lote \"001 \" (posições 4 a 7), não do lote \"0001\" aberto na linha 2"},
        // Every record is of the file's bank, the file header is batch 0000, the file trailer 9999.
        {"a segment U of bank 341", [](QStringList& l) { l[3].replace(0, 3, QStringLiteral("341")); },
         "linha 4: o registro é do banco \"341\" (posições 1 a 3), não do banco 104 do arquivo"},
        {"a segment T of bank 001", [](QStringList& l) { l[4].replace(0, 3, QStringLiteral("001")); },
         "linha 5: o registro é do banco \"001\" (posições 1 a 3), não do banco 104 do arquivo"},
        {"the batch header of bank 341", [](QStringList& l) { l[1].replace(0, 3, QStringLiteral("341")); },
         "linha 2: o registro é do banco \"341\" (posições 1 a 3), não do banco 104 do arquivo"},
        {"the batch trailer of bank 033", [](QStringList& l) { l[6].replace(0, 3, QStringLiteral("033")); },
         "linha 7: o registro é do banco \"033\" (posições 1 a 3), não do banco 104 do arquivo"},
        {"the file trailer of bank 237", [](QStringList& l) { l[7].replace(0, 3, QStringLiteral("237")); },
         "linha 8: o registro é do banco \"237\" (posições 1 a 3), não do banco 104 do arquivo"},
        {"the file header as batch 0001", lote(0, "0001"),
         "linha 1: o header do arquivo traz o lote \"0001\" nas posições 4 a 7; esperava \"0000\""},
        {"the file trailer as batch 9998", lote(7, "9998"),
         "linha 8: o trailer do arquivo traz o lote \"9998\" nas posições 4 a 7; esperava \"9999\""},
        // A detail whose record type was damaged is named with the type found.
        {"segment T of type 5", [](QStringList& l) { l[4][7] = u'5'; },
         "linha 5: o segmento T tem o tipo de registro \"5\" (posição 8); esperava \"3\""},
        {"segment T of type 9", [](QStringList& l) { l[4][7] = u'9'; },
         "linha 5: o segmento T tem o tipo de registro \"9\" (posição 8); esperava \"3\""},
        {"segment U of type 5", [](QStringList& l) { l[3][7] = u'5'; },
         "linha 4: o segmento U tem o tipo de registro \"5\" (posição 8); esperava \"3\""},
        {"the first segment T of type 9", [](QStringList& l) { l[2][7] = u'9'; },
         "linha 3: o segmento T tem o tipo de registro \"9\" (posição 8); esperava \"3\""},
    };
    for (const Caso& c : casos) {
        QStringList linhas = retornoDemo(LayoutDemo::Caixa240, 2);
        c.muda(linhas);
        EXPECT_EQ(recusa(pasta.grava(linhas)), QStringLiteral("Arquivo %1, %2").arg(nome, QString::fromUtf8(c.esperado)))
            << c.caso;
    }

    // The file's one batch is its first, batch 0001, in every record of the batch: a batch whose
    // records all agree on another number (the file header's 0000, the file trailer's 9999, no
    // number at all) is refused at its header.
    for (const char* numero : {"0000", "9999", "000A", "    ", "0002", " 001"}) {
        QStringList linhas = retornoDemo(LayoutDemo::Caixa240, 2);
        for (int i = 1; i <= 6; ++i)
            linhas[i].replace(3, 4, QLatin1String(numero));
        EXPECT_EQ(recusa(pasta.grava(linhas)),
                  QStringLiteral("Arquivo %1, linha 2: o header do lote traz o lote \"%2\" nas posições 4 a 7; esperava \"0001\"")
                      .arg(nome, QLatin1String(numero)));
    }
}

namespace {

// A UTF-32 file with its byte-order mark, one code unit a value, as given (lone surrogates and
// values beyond U+10FFFF included).
QByteArray utf32(const QList<char32_t>& unidades, bool bigEndian)
{
    QByteArray bytes;
    for (const char32_t u : QList<char32_t>{0xFEFF} + unidades)
        for (int b = 0; b < 4; ++b)
            bytes += static_cast<char>(u >> (8 * (bigEndian ? 3 - b : b)) & 0xFF);
    return bytes;
}

QList<char32_t> valores(const QString& texto)
{
    QList<char32_t> v;
    for (const uint u : texto.toUcs4())
        v << char32_t(u);
    return v;
}

QString mensagemDeCodificacao(const QString& nome, int linha, const char* codificacao)
{
    return QStringLiteral("Arquivo %1, linha %2: o texto não está na codificação %3 que a marca de início do arquivo indica")
        .arg(nome)
        .arg(linha)
        .arg(QLatin1String(codificacao));
}

} // namespace

// UTF-32 values that are no characters are refused naming their line, as broken UTF-8 and UTF-16
// are; a character beyond U+FFFF counts once on its line.
TEST(RetornoRegistros, Utf32ValuesThatAreNoCharactersNameTheLine)
{
    PastaTemporaria pasta;
    const QString texto = retornoDemo(LayoutDemo::Itau400, 2).join(QStringLiteral("\r\n"));
    const qsizetype nomeDoSacado = 2 * 402 + 324; // line 3, position 325
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian);
        const char* codificacao = bigEndian ? "UTF-32BE" : "UTF-32LE";
        EXPECT_EQ(titulosLidos(pasta.gravaBytes(utf32(valores(texto), bigEndian))), 2);
        struct Caso {
            const char* caso;
            std::function<void(QList<char32_t>&)> muda;
            int linha;
        };
        const Caso casos[] = {
            {"lone high surrogate in a name", [&](QList<char32_t>& v) { v[nomeDoSacado] = 0xD800; }, 3},
            {"lone low surrogate at the very start", [](QList<char32_t>& v) { v[0] = 0xDC00; }, 1},
            {"beyond U+10FFFF", [&](QList<char32_t>& v) { v[402 + 324] = 0x110000; }, 2},
            // The character beyond U+FFFF is two code units of the text: the unit at the start of
            // line 4 lies past the start of that line only when both are counted.
            {"at the start of a line after a character beyond U+FFFF",
             [&](QList<char32_t>& v) {
                 v[402 + 324] = 0x1F600;
                 v[3 * 402] = 0xDFFF;
             },
             4},
        };
        for (const Caso& c : casos) {
            QList<char32_t> v = valores(texto);
            c.muda(v);
            const QString nome = pasta.gravaBytes(utf32(v, bigEndian));
            EXPECT_EQ(recusa(nome), mensagemDeCodificacao(nome, c.linha, codificacao)) << c.caso;
        }
        // A last value cut short.
        const QString cortado = pasta.gravaBytes(utf32(valores(texto), bigEndian) + QByteArray(2, '\0'));
        EXPECT_EQ(recusa(cortado), mensagemDeCodificacao(cortado, 4, codificacao));
    }
}

// The line named is that of the bad bytes, whatever the text holds before them: a replacement
// character written in the file itself is a character like any other.
TEST(RetornoRegistros, BrokenBytesNameTheirOwnLinePastAGenuineReplacementCharacter)
{
    PastaTemporaria pasta;
    QStringList linhas = retornoDemo(LayoutDemo::Itau400, 3);
    linhas[1][324] = QChar::ReplacementCharacter; // a U+FFFD in line 2's payer name, written as such
    QByteArray bytes = "\xEF\xBB\xBF";
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        QByteArray linha = linhas[i].toUtf8();
        if (i == 3)
            linha[330] = '\xC9';
        bytes += linha + "\r\n";
    }
    const QString nome = pasta.gravaBytes(bytes);
    EXPECT_EQ(recusa(nome), mensagemDeCodificacao(nome, 4, "UTF-8"));

    // Sequences UTF-8 does not allow: a surrogate, a value spelt in more bytes than it needs, one
    // beyond U+10FFFF, a sequence cut short by the line end.
    for (const QByteArray& errado : {QByteArray("\xED\xA0\x80"), QByteArray("\xC0\xAF"), QByteArray("\xF4\x90\x80\x80"),
                                     QByteArray("\xE2\x82")}) {
        QByteArray b = "\xEF\xBB\xBF";
        for (qsizetype i = 0; i < linhas.size(); ++i) {
            QByteArray linha = linhas[i].toUtf8();
            if (i == 2)
                linha = linha.left(linha.size() - 6) + errado;
            b += linha + "\r\n";
        }
        const QString n = pasta.gravaBytes(b);
        EXPECT_EQ(recusa(n), mensagemDeCodificacao(n, 3, "UTF-8")) << errado.toHex().constData();
    }

    // UTF-16: a lone surrogate at the very first unit after the mark is on line 1; one after a
    // genuine replacement character on line 2 is on line 3.
    QString texto = retornoDemo(LayoutDemo::Itau400, 2).join(QStringLiteral("\r\n"));
    texto[0] = QChar(0xDC00);
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    const QString primeira = pasta.gravaBytes(utf16.encode(texto));
    EXPECT_EQ(recusa(primeira), mensagemDeCodificacao(primeira, 1, "UTF-16LE"));
    texto = retornoDemo(LayoutDemo::Itau400, 2).join(QStringLiteral("\r\n"));
    texto[402 + 324] = QChar::ReplacementCharacter;
    texto[2 * 402 + 324] = QChar(0xD800);
    QStringEncoder utf16be(QStringEncoder::Utf16BE, QStringEncoder::Flag::WriteBom);
    const QString depois = pasta.gravaBytes(utf16be.encode(texto));
    EXPECT_EQ(recusa(depois), mensagemDeCodificacao(depois, 3, "UTF-16BE"));
}

// A name that exists but is no regular file (a pipe, a device through a link, a folder) is
// refused as such, without waiting on the pipe for a writer; a name that leads nowhere is not
// found.
TEST(RetornoRegistros, ANameThatIsNoRegularFileIsRefusedAsSuch)
{
    PastaTemporaria pasta;
    const QString fifo = pasta.caminho(QStringLiteral("fifo.ret"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zeros = pasta.caminho(QStringLiteral("zeros.ret"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zeros));
    const QString pastaRetorno = pasta.caminho(QStringLiteral("pasta.ret"));
    ASSERT_TRUE(QDir().mkdir(pastaRetorno));
    for (const QString& nome : {fifo, zeros, pastaRetorno}) {
        EXPECT_EQ(recusa(nome), QStringLiteral("O arquivo %1 não é um arquivo regular").arg(nome));
        // The reader of the lines refuses it by itself, also without a writer on the pipe.
        EXPECT_EQ(mensagem([&] { arquivos::leLinhas(nome); }), QStringLiteral("O arquivo %1 não é um arquivo regular").arg(nome));
    }
    const QString semDestino = pasta.caminho(QStringLiteral("quebrado.ret"));
    ASSERT_TRUE(QFile::link(pasta.caminho(QStringLiteral("nada")), semDestino));
    EXPECT_EQ(recusa(semDestino), QStringLiteral("O arquivo %1 não foi localizado").arg(semDestino));
}
