// The counted-stock import: each path checked for what the work table holds and what
// the session has committed.
#include "conferencia_fixture.h"
#include "reports/conferencia_inventario/importacao_inventario.h"

#include "platform/files/tests/permission_test_support.h"
#include "platform/files/tests/pipe_test_support.h"

#include <QLocale>

using namespace quadrel::conferencia;
using platform::files::testing::IdleWriter;
using platform::files::testing::makePipe;
using platform::files::testing::readAsAnOrdinaryUser;
using platform::files::testing::readWithoutAWriter;

namespace {

class Importacao : public ConferenciaFixture {
protected:
    void SetUp() override
    {
        // Rows of an earlier import, committed.
        exec("insert into tolva_ven.temp_inventario (codigo_produto, quantidade, peso, data) values ('ANTIGO', 1, 1, '2026-12-01')");
        beginHostTransaction();
    }
    // The work table as "code|quantity|weight|date" lines, the numbers in full.
    QStringList tabelaExata()
    {
        const auto exato = [](double numero) { return QString::number(numero, 'f', QLocale::FloatingPointShortest); };
        QStringList rows;
        for (const LinhaTrabalho& l : linhasTrabalho())
            rows << QStringList{l.codigo, exato(l.quantidade), exato(l.peso), l.data}.join(u'|');
        return rows;
    }
    // Runs the import and returns the user's message of a refused file ("" when none).
    QString importa(const QString& path)
    {
        try {
            ImportaArquivoInventario(path);
        } catch (const ArquivoInvalido& erro) {
            return QString::fromStdString(erro.what());
        }
        return QString();
    }
};

TEST_F(Importacao, EveryLineIsInsertedAndCommittedWithItsConversions)
{
    const QString path = arquivo("contagem.txt", {linha("1001", "12", peso(12.5)), linha("  2001  ", " 30 ", ""),
                                                 linha("3001", "200", "0000000486000", "16/12/2026 17:45")});
    EXPECT_EQ(importa(path), QString());
    EXPECT_FALSE(pending()) << "each line commits, the emptying of the table with the first";
    EXPECT_EQ(tabelaConfirmada(), (QStringList{"1001 12 12.5 15/12/2026 08:30", "2001 30 0 15/12/2026 08:30",
                                               "3001 200 48.6 16/12/2026 17:45"}));
}

TEST_F(Importacao, TheWeightHasFourImpliedDecimals)
{
    EXPECT_EQ(importa(arquivo("peso.txt", {linha("1001", "1", "0000000125000")})), QString());
    EXPECT_EQ(tabelaConfirmada(), QStringList{"1001 1 12.5 15/12/2026 08:30"});
}

// A line the reader measured gives its length, in characters; one longer than the reader's
// bound (it never reads on) says only that it is longer than a line may be.
TEST_F(Importacao, LinesOfAnotherLengthStopTheImportNamingFileAndLine)
{
    const QString boa = linha("1001", "1", peso(1));
    const auto deTamanho = [&](int tamanho) { return (boa + QString(tamanho, u'X')).left(tamanho); };
    // A code of 20 characters holding one outside the Basic Multilingual Plane (two UTF-16
    // units), then the other fields of a valid line: 71 characters in 72 units.
    const QString codigoLargo = QStringLiteral("CAIXA") + QString::fromUcs4(U"\U0001F4E6") + QString(14, u' ');
    const QString largaValida = codigoLargo + linha(QString(), "1", peso(1)).mid(20);
    const struct {
        QString ruim;
        const char* motivo;
    } casos[] = {{deTamanho(70), " (a linha tem 70 posições)\n"},
                 {deTamanho(72), " (a linha tem 72 posições)\n"},
                 {largaValida.chopped(1), " (a linha tem 70 posições)\n"},
                 {largaValida + u'X', " (a linha tem 72 posições)\n"},
                 // The longest line read whole: 509 characters and CR LF, 511 bytes; one byte more
                 // and it is known to be longer than a line may be without reading it on.
                 {deTamanho(509), " (a linha tem 509 posições)\n"},
                 {deTamanho(510), " (a linha passa de 71 posições)\n"},
                 {deTamanho(600), " (a linha passa de 71 posições)\n"},
                 {deTamanho(100'000), " (a linha passa de 71 posições)\n"}};
    for (const auto& caso : casos) {
        const QString message = importa(arquivo("tamanho.txt", {boa, caso.ruim, boa}));
        EXPECT_TRUE(message.startsWith(QStringLiteral("Tamanho do arquivo inválido! O Arquivo importado não possui 71 "
                                                      "posições! Por favor, verifique!")
                                       + QString::fromUtf8(caso.motivo)))
            << message;
        EXPECT_TRUE(message.contains("tamanho.txt")) << message;
        EXPECT_TRUE(message.contains("Linha: 2")) << message;
        EXPECT_EQ(tabelaConfirmada(), QStringList{"1001 1 1 15/12/2026 08:30"}) << "the line before stays committed";
        beginHostTransaction();
    }
}

// Each field read from its own positions and to its last one: in lines whose every field,
// the unused ones included, fills its width, one position more or less on either side of a
// field changes what it reads.
TEST_F(Importacao, FieldsThatFillTheirWidthAreReadFromTheirOwnPositions)
{
    // code 1-20, quantity 21-26, unused 27-35, weight 36-48 (four implied decimals), unused
    // 49-55, date and time 56-71.
    const QStringList linhas{
        QStringLiteral("ABCDEFGHIJKLMNOPQRST" "999999" "777777777" "1234567890123" "5555555" "31/12/2026 23:59"),
        QStringLiteral("12345678901234567890" "123456" "888888888" "9999999999999" "4444444" "01/01/2027 00:00"),
        QStringLiteral("X0000000000000001002" "000001" "000000000" "0000000000001" "0000000" "29/02/2028 12:00"),
    };
    for (const QString& l : linhas)
        ASSERT_EQ(l.size(), 71) << l;
    EXPECT_EQ(importa(arquivo("cheias.txt", linhas)), QString());
    EXPECT_EQ(tabelaExata(), (QStringList{"ABCDEFGHIJKLMNOPQRST|999999|123456789.0123|31/12/2026 23:59",
                                          "12345678901234567890|123456|999999999.9999|01/01/2027 00:00",
                                          "X0000000000000001002|1|0.0001|29/02/2028 12:00"}));
}

// A line's length is counted in characters. A character may take four bytes in UTF-8: the
// bound on the bytes read of one line leaves room for the longest valid line, 71 such characters
// after a byte-order mark and before a CR LF (289 bytes). One outside the Basic Multilingual
// Plane takes two units of a QString, and is still one position.
TEST_F(Importacao, LinesOfMultiByteCharactersAreMeasuredInCharacters)
{
    const QByteArray marca("\xEF\xBB\xBF");
    const QString euro(QChar(0x20AC));                          // "€": three bytes, one unit
    const QString pacote = QString::fromUcs4(U"\U0001F4E6");    // four bytes, two units
    const QString travessao(QChar(0x2014));                     // "—": three bytes, one unit

    // Lines of 71 characters whose code and unused positions hold such characters, each field
    // read from its own positions.
    const struct {
        QString codigo; // 20 characters
        QString naoUsado;
        QString gravado;
    } aceitas[] = {
        {euro.repeated(20), travessao, euro.repeated(20)},
        {QStringLiteral("CAIXA") + pacote + QString(14, u' '), pacote, QStringLiteral("CAIXA") + pacote},
        {pacote.repeated(20), pacote, pacote.repeated(20)},
        {QStringLiteral("1234567890123456789") + pacote, euro, QStringLiteral("1234567890123456789") + pacote},
    };
    for (const auto& caso : aceitas) {
        const QString texto = caso.codigo + QStringLiteral("    12") + caso.naoUsado.repeated(9) + QStringLiteral("0000000015000")
                              + caso.naoUsado.repeated(7) + QStringLiteral("15/12/2026 08:30");
        EXPECT_EQ(importa(arquivo("multi-bytes.txt", marca + texto.toUtf8() + "\r\n")), QString()) << texto;
        EXPECT_EQ(tabelaExata(), QStringList{caso.gravado + QStringLiteral("|12|1.5|15/12/2026 08:30")}) << texto;
        beginHostTransaction();
    }

    // Every position the same character: read whole, measured at 71 positions and refused only
    // for the text in its quantity's positions.
    const struct {
        QString caractere;
        qsizetype bytes;
        const char* motivo;
    } recusadas[] = {
        {euro, 218, "Quantidade inválida no arquivo de inventário: \"€€€€€€\".\n"},
        {pacote, 289, "Quantidade inválida no arquivo de inventário: \"📦📦📦📦📦📦\".\n"},
    };
    for (const auto& caso : recusadas) {
        const QByteArray tudo = marca + caso.caractere.repeated(71).toUtf8() + "\r\n";
        ASSERT_EQ(tudo.size(), caso.bytes);
        const QString message = importa(arquivo("so-multi-bytes.txt", tudo));
        EXPECT_TRUE(message.startsWith(QString::fromUtf8(caso.motivo))) << message;
        EXPECT_TRUE(message.contains("Linha: 1")) << message;
        beginHostTransaction();
    }
}

TEST_F(Importacao, ATrailingEmptyLineImportsEveryLineThenStopsThere)
{
    QByteArray conteudo = (linha("1001", "1", peso(1)) + "\r\n" + linha("1002", "2", peso(2)) + "\r\n\r\n").toUtf8();
    const QString message = importa(arquivo("vazia.txt", conteudo));
    EXPECT_TRUE(message.contains("Linha: 3")) << message;
    EXPECT_EQ(tabelaConfirmada(), (QStringList{"1001 1 1 15/12/2026 08:30", "1002 2 2 15/12/2026 08:30"}));
}

// LF, CR LF and CR each end a line, mixed in one file too.
TEST_F(Importacao, ALastLineWithoutLineBreakAndLoneLineFeedsAreRead)
{
    for (const auto& [primeiro, segundo] : {std::pair{"\n", "\n"}, std::pair{"\r", "\r"}, std::pair{"\r", "\n"}, std::pair{"\n", "\r\n"}}) {
        const QByteArray conteudo =
            (linha("1001", "1", peso(1)) + primeiro + linha("1002", "2", peso(2)) + segundo + linha("1003", "3", peso(3))).toUtf8();
        EXPECT_EQ(importa(arquivo("fins.txt", conteudo)), QString()) << primeiro << segundo;
        EXPECT_EQ(tabelaConfirmada(), (QStringList{"1001 1 1 15/12/2026 08:30", "1002 2 2 15/12/2026 08:30", "1003 3 3 15/12/2026 08:30"}));
        beginHostTransaction();
    }
}

TEST_F(Importacao, BadFieldsAreRefusedNamingTheFieldFileAndLine)
{
    struct Case {
        QString linha;
        const char* campo;
    };
    const Case cases[] = {
        {linha("1001", "1a", peso(1)), "Quantidade inválida"},
        {linha("1001", "", peso(1)), "Quantidade inválida"},
        {linha("1001", "1", "00000ABC00000"), "Peso inválido"},
        {linha("1001", "1", peso(1), "31/02/2026 08:30"), "Data inválida"},
        {linha("1001", "1", peso(1), "15/12/2026 25:00"), "Data inválida"},
        {linha("1001", "1", peso(1), "                "), "Data inválida"},
    };
    for (const Case& c : cases) {
        const QString message = importa(arquivo("campo.txt", {linha("1002", "2", peso(2)), c.linha}));
        EXPECT_TRUE(message.startsWith(QString::fromUtf8(c.campo))) << message.toStdString();
        EXPECT_TRUE(message.contains("campo.txt") && message.contains("Linha: 2")) << message.toStdString();
        EXPECT_EQ(tabelaConfirmada(), QStringList{"1002 2 2 15/12/2026 08:30"}) << c.linha.toStdString();
        beginHostTransaction();
    }
}

TEST_F(Importacao, ABadFirstLineLeavesTheEmptyingPending)
{
    const QString message = importa(arquivo("primeira.txt", {linha("1001", "x", peso(1))}));
    EXPECT_TRUE(message.contains("Linha: 1"));
    EXPECT_TRUE(tabelaTrabalho().isEmpty()) << "the session sees the table emptied";
    EXPECT_EQ(tabelaConfirmada(), QStringList{"ANTIGO 1 1 01/12/2026 00:00"}) << "nothing was committed";
}

TEST_F(Importacao, AnEmptyFileLeavesTheTableEmpty)
{
    EXPECT_EQ(importa(arquivo("nada.txt", QByteArray())), QString());
    EXPECT_TRUE(tabelaTrabalho().isEmpty());
}

TEST_F(Importacao, AMissingFileLeavesTheTableAsItWas)
{
    const QString message = importa(QDir(temp_.path()).filePath("nao-existe.txt"));
    EXPECT_TRUE(message.contains("nao-existe.txt")) << message;
    EXPECT_EQ(tabelaTrabalho(), QStringList{"ANTIGO 1 1 01/12/2026 00:00"}) << "the table was not touched";
    EXPECT_EQ(tabelaConfirmada(), QStringList{"ANTIGO 1 1 01/12/2026 00:00"});
}

// Why a file cannot be opened is told in the interface's words, never in the platform's. What
// is there but no regular file, a device, a pipe or a link to one, is refused before anything is
// read: a device read as an empty file would print the whole stock as missing, as a success.
TEST_F(Importacao, AFileThatCannotBeOpenedIsExplainedInTheUsersLanguage)
{
    const QString pasta = QDir(temp_.path()).filePath("uma-pasta");
    ASSERT_TRUE(QDir().mkpath(pasta));
    const QString zeros = QDir(temp_.path()).filePath("zeros.txt");
    ASSERT_TRUE(QFile::link("/dev/zero", zeros));
    const QString fila = QDir(temp_.path()).filePath("fila.txt");
    ASSERT_TRUE(makePipe(fila));
    const IdleWriter escritor(fila); // an open that waits for a writer returns, and the reading waits
    ASSERT_TRUE(escritor.isOpen());
    const QString atalhoParaFila = QDir(temp_.path()).filePath("atalho.txt");
    ASSERT_TRUE(QFile::link(fila, atalhoParaFila));
    struct Case {
        QString caminho;
        QString mensagem;
    };
    const Case cases[] = {
        {QDir(temp_.path()).filePath("nao-existe.txt"), "O arquivo de inventário não existe."},
        {QDir(temp_.path()).filePath("nao-existe/inventario.txt"), "O arquivo de inventário não existe."},
        {pasta, "O caminho informado é uma pasta, não um arquivo de inventário."},
        {zeros, "O arquivo de inventário não é um arquivo regular."},
        {QStringLiteral("/dev/null"), "O arquivo de inventário não é um arquivo regular."},
        {fila, "O arquivo de inventário não é um arquivo regular."},
        {atalhoParaFila, "O arquivo de inventário não é um arquivo regular."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(importa(c.caminho), c.mensagem + "\nArquivo: " + QDir::toNativeSeparators(c.caminho));
        EXPECT_EQ(tabelaTrabalho(), QStringList{"ANTIGO 1 1 01/12/2026 00:00"}) << "the table was not touched";
    }
    // A file the user may not read.
    const QString trancado = arquivo("trancado.txt", {linha("1001", "1", peso(1))});
    ASSERT_TRUE(QFile::setPermissions(trancado, QFileDevice::Permissions()));
    EXPECT_EQ(readAsAnOrdinaryUser([&] { return importa(trancado); }),
              "Sem permissão para ler o arquivo de inventário.\nArquivo: " + QDir::toNativeSeparators(trancado));
    EXPECT_EQ(tabelaTrabalho(), QStringList{"ANTIGO 1 1 01/12/2026 00:00"}) << "the table was not touched";
}

// A pipe in the file's place, with no program writing into it, is refused at once: an import that
// waited for a writer would hold the window for good. Should it wait, a writer comes along long
// after a refusal would have come, so that the test fails rather than hangs.
TEST_F(Importacao, APipeThatNoOneWritesIsRefusedWithoutWaitingForAWriter)
{
    const QString fila = QDir(temp_.path()).filePath("inventario.txt");
    ASSERT_TRUE(makePipe(fila));
    EXPECT_EQ(readWithoutAWriter(fila, [&] { return importa(fila); }), "O arquivo de inventário não é um arquivo regular.\nArquivo: " + fila);
    EXPECT_EQ(tabelaTrabalho(), QStringList{"ANTIGO 1 1 01/12/2026 00:00"}) << "the table was not touched";
}

// Reads of the process so far, in bytes (Linux: /proc/self/io), or -1 where not known.
qint64 bytesLidos()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& linha : io.readAll().split('\n'))
        if (linha.startsWith("rchar: "))
            return linha.mid(7).trimmed().toLongLong();
    return -1;
}

// A line longer than any valid line is refused once that is certain, without reading the
// rest of it: a file of one 32 MB line costs the import a few kilobytes of reading.
TEST_F(Importacao, AnOverlongLineIsRefusedWithoutReadingItWhole)
{
    const QByteArray longa(32 * 1024 * 1024, 'A');
    const QString path = arquivo("longa.txt", linha("1001", "1", peso(1)).toUtf8() + "\r\n" + longa + "\r\n");
    if (bytesLidos() < 0)
        GTEST_SKIP() << "the process's reads are not counted here";
    const qint64 antes = bytesLidos();
    const QString message = importa(path);
    const qint64 lidos = bytesLidos() - antes;
    EXPECT_TRUE(message.startsWith("Tamanho do arquivo inválido! O Arquivo importado não possui 71 posições! Por favor, "
                                   "verifique! (a linha passa de 71 posições)\n"))
        << message;
    EXPECT_TRUE(message.contains("longa.txt") && message.contains("Linha: 2")) << message;
    EXPECT_LT(lidos, 1024 * 1024) << "the long line was read on";
    EXPECT_EQ(tabelaConfirmada(), QStringList{"1001 1 1 15/12/2026 08:30"}) << "the line before stays committed";
}

// After each committed line the import tells how far into the file it is, and stops when told.
TEST_F(Importacao, ProgressFollowsTheCommittedLinesAndCanStopTheImport)
{
    // Three lines of 71 characters and CR LF: 73, 146 and 219 bytes of 219.
    const QString path = arquivo("tres.txt", {linha("1001", "1", peso(1)), linha("1002", "2", peso(2)), linha("1003", "3", peso(3))});
    QStringList relatos;
    EXPECT_TRUE(ImportaArquivoInventario(path, [&](qint64 lidos, qint64 total) {
        relatos << QStringLiteral("%1/%2 %3").arg(lidos).arg(total).arg(tabelaTrabalho().size());
        return true;
    }));
    EXPECT_EQ(relatos, (QStringList{"73/219 1", "146/219 2", "219/219 3"}));

    beginHostTransaction();
    int chamadas = 0;
    EXPECT_FALSE(ImportaArquivoInventario(path, [&](qint64, qint64) { return ++chamadas < 2; }));
    EXPECT_EQ(chamadas, 2);
    EXPECT_EQ(tabelaConfirmada(), (QStringList{"1001 1 1 15/12/2026 08:30", "1002 2 2 15/12/2026 08:30"}))
        << "the lines before the stop stay committed";
}

// UTF-16 without its byte-order mark is no text (its zero bytes are control characters); with its
// mark, the whole file is read in it.
TEST_F(Importacao, FilesThatAreNoTextAreRefused)
{
    QByteArray utf16;
    for (const QChar c : linha("AÇÉM", "1", peso(1)) + "\r\n" + linha("1002", "2", peso(2)) + "\r\n")
        utf16 += char(c.unicode()) + QByteArray(1, '\0');
    const QString message = importa(arquivo("utf16.txt", utf16));
    EXPECT_TRUE(message.startsWith("O arquivo não é um arquivo de texto")) << message;
    EXPECT_TRUE(message.contains("utf16.txt"));
    beginHostTransaction();
    EXPECT_EQ(importa(arquivo("utf16-marca.txt", QByteArray("\xFF\xFE", 2) + utf16)), QString());
    EXPECT_EQ(tabelaConfirmada(), (QStringList{"AÇÉM 1 1 15/12/2026 08:30", "1002 2 2 15/12/2026 08:30"}));
}

// A byte-order mark names the encoding of every line: a line that is not in it is refused, naming
// the line, with the lines before it committed.
TEST_F(Importacao, ALineOutsideTheEncodingOfTheMarkIsRefused)
{
    const QByteArray conteudo = "\xEF\xBB\xBF" + linha("1001", "1", peso(1)).toUtf8() + "\r\n" + linha("A\u00c7\u00c9M", "2", peso(2)).toLatin1() + "\r\n";
    EXPECT_EQ(importa(arquivo("misturado.txt", conteudo)),
              QString::fromUtf8("O arquivo não é um arquivo de texto de inventário. A linha não está na codificação UTF-8 que a marca "
                                "de início do arquivo indica.\nArquivo: misturado.txt\nLinha: 2"));
    EXPECT_EQ(tabelaConfirmada(), QStringList{"1001 1 1 15/12/2026 08:30"});
}

TEST_F(Importacao, AccentedCodesCountAsOneCharacterInEitherEncoding)
{
    const QString codigo = QStringLiteral("AÇÉM");
    const QString texto = linha(codigo, "1", peso(1));
    EXPECT_EQ(importa(arquivo("utf8.txt", texto.toUtf8() + "\r\n")), QString());
    EXPECT_EQ(tabelaConfirmada(), QStringList{"AÇÉM 1 1 15/12/2026 08:30"});
    beginHostTransaction();
    EXPECT_EQ(importa(arquivo("latin1.txt", texto.toLatin1() + "\r\n")), QString());
    EXPECT_EQ(tabelaConfirmada(), QStringList{"AÇÉM 1 1 15/12/2026 08:30"});
    // The Windows code page holds a dash and the euro sign where Latin-1 has control characters.
    beginHostTransaction();
    const QByteArray windows = QByteArray("A\x96\x80M") + linha("", "1", peso(1)).toLatin1().mid(4);
    EXPECT_EQ(importa(arquivo("windows.txt", windows + "\r\n")), QString());
    EXPECT_EQ(tabelaConfirmada(), QStringList{QStringLiteral("A\u2013\u20acM 1 1 15/12/2026 08:30")});
}

// Editors on Windows put a byte-order mark before the first line; it is no position of the line.
// At the start of a later line it is no mark but a character of that line, which then has 72.
TEST_F(Importacao, AByteOrderMarkBeforeTheFirstLineIsSkipped)
{
    const QByteArray conteudo = "\xEF\xBB\xBF" + (linha("1001", "1", peso(1)) + "\r\n" + linha("1002", "2", peso(2))).toUtf8();
    EXPECT_EQ(importa(arquivo("bom.txt", conteudo)), QString());
    EXPECT_EQ(tabelaConfirmada(), (QStringList{"1001 1 1 15/12/2026 08:30", "1002 2 2 15/12/2026 08:30"}));

    beginHostTransaction();
    const QByteArray depois = (linha("1001", "1", peso(1)) + "\r\n").toUtf8() + "\xEF\xBB\xBF" + linha("1002", "2", peso(2)).toUtf8();
    EXPECT_EQ(importa(arquivo("bom2.txt", depois)),
              QString::fromUtf8("Tamanho do arquivo inválido! O Arquivo importado não possui 71 posições! Por favor, verifique! "
                                "(a linha tem 72 posições)\nArquivo: bom2.txt\nLinha: 2"));
    EXPECT_EQ(tabelaConfirmada(), QStringList{"1001 1 1 15/12/2026 08:30"});
}

TEST_F(Importacao, ImportingTwiceHoldsTheFileOnce)
{
    const QString path = arquivo("duas.txt", {linha("1001", "1", peso(1)), linha("1002", "2", peso(2))});
    EXPECT_EQ(importa(path), QString());
    EXPECT_EQ(importa(path), QString());
    EXPECT_EQ(tabelaConfirmada().size(), 2);
}

// The dates that need the current year (two digits of it, or none) take it from one reading
// of the clock for the whole import, and every such date of the file gets that year: on
// 15/06/2030, with the window of 50 years, 79 is 2079 and 80 is 1980. A file whose dates all
// carry four digits of their year never reads the clock.
TEST_F(Importacao, TheClockIsReadOnceAnImportAtMost)
{
    int leituras = 0;
    const auto relogio = [&] {
        ++leituras;
        return QDate(2030, 6, 15);
    };
    const struct {
        const char* nome;
        QStringList datas;
        int leituras;
        QStringList gravadas;
    } casos[] = {
        {"dois-digitos.txt", {"15/12/79 08:30", "01/01/80 00:00", "31/12/99 23:59"}, 1,
         {"15/12/2079 08:30", "01/01/1980 00:00", "31/12/1999 23:59"}},
        {"sem-ano.txt", {"15/12 08:30", "28/02 12:00", "01/01 00:00"}, 1,
         {"15/12/2030 08:30", "28/02/2030 12:00", "01/01/2030 00:00"}},
        {"misturadas.txt", {"15/12/2026 08:30", "16/12 09:00", "17/12/26 10:00", "18/12/2026 11:00"}, 1,
         {"15/12/2026 08:30", "16/12/2030 09:00", "17/12/2026 10:00", "18/12/2026 11:00"}},
        {"quatro-digitos.txt", {"15/12/2026 08:30", "16/12/2026 09:00", "17/12/2026 10:00"}, 0,
         {"15/12/2026 08:30", "16/12/2026 09:00", "17/12/2026 10:00"}},
    };
    for (const auto& caso : casos) {
        QStringList linhas;
        for (const QString& data : caso.datas)
            linhas << linha(QString::number(1001 + linhas.size()), "1", peso(1), data);
        leituras = 0;
        ImportaArquivoInventario(arquivo(caso.nome, linhas), {}, relogio);
        EXPECT_EQ(leituras, caso.leituras) << caso.nome;
        QStringList gravadas;
        for (const LinhaTrabalho& l : linhasTrabalho())
            gravadas << l.data;
        EXPECT_EQ(gravadas, caso.gravadas) << caso.nome;
        beginHostTransaction();
    }

    // Each import reads the clock again: a file imported on two days takes each day's year.
    const QString path = arquivo("duas-vezes.txt", {linha("1001", "1", peso(1), "15/12 08:30")});
    leituras = 0;
    ImportaArquivoInventario(path, {}, relogio);
    ImportaArquivoInventario(path, {}, [&] {
        ++leituras;
        return QDate(2031, 1, 2);
    });
    EXPECT_EQ(leituras, 2);
    EXPECT_EQ(tabelaConfirmada(), QStringList{"1001 1 1 15/12/2031 08:30"});
}

} // namespace

namespace {

class ImportacaoSessoes : public ConferenciaFixture {};

// The work table's rows belong to the session that imported them: another session on
// the same database sees none of them.
TEST_F(ImportacaoSessoes, TheWorkTableIsPrivateToTheImportingSession)
{
    ImportaArquivoInventario(sample_.countedStockDemoFile());
    EXPECT_EQ(tabelaTrabalho().size(), 7);

    platform::db::Database outra(QStringLiteral("OutraSessao"));
    outra.setParams({QStringLiteral("SERVER NAME=") + sample_.mainFile()});
    outra.open();
    platform::db::Query query;
    query.setDatabaseName(outra.databaseName());
    query.setSql(QStringLiteral("select count(*) from tolva_ven.temp_inventario"));
    query.open();
    EXPECT_EQ(query.field(0).asInteger(), 0);
}

} // namespace
