#include "host/espelho_demo.h"
#include "host/sample_database.h"
#include "platform/files/file_error.h"
#include "platform/files/tests/pipe_test_support.h"
#include "platform/format/tests/qstring_printer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>

#include <sys/stat.h>

namespace {

using platform::gridprint::GridJob;

// Two closed print jobs of one page each on a small form, as two calls of a firm's entry point
// leave them.
std::vector<GridJob> twoJobs()
{
    GridJob first;
    first.geometry = {3, 10, 6, 10};
    first.pages.push_back({{{2, 1, QStringLiteral("PRIMEIRO"), 0}}});
    GridJob second = first;
    second.pages = {{{{1, 3, QStringLiteral("SEGUNDO"), 0}}}};
    return {first, second};
}

QByteArray read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool isPipe(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISFIFO(info.st_mode);
}

// The text holds the grids of every job in the order they were printed, and the PDF a page for
// each of their pages.
TEST(EspelhoDemo, TheTextAndThePdfHoldEveryJob)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    host::gravaEspelho(twoJobs(), temp.path(), QStringLiteral("teste"));
    EXPECT_EQ(read(temp.filePath("espelho-teste.txt")),
              "=== página 1 de 1 (3 linhas x 10 colunas, 6 lpp) ===\n"
              "\n"
              "PRIMEIRO\n"
              "\n"
              "=== página 1 de 1 (3 linhas x 10 colunas, 6 lpp) ===\n"
              "  SEGUNDO\n"
              "\n"
              "\n");
    const QByteArray pdf = read(temp.filePath("espelho-teste.pdf"));
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_EQ(pdf.count("/Type /Page\n"), 2);
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"espelho-teste.pdf", "espelho-teste.txt"}));
}

// A file of the pair that cannot be written leaves both as they were: the earlier text and PDF,
// or no file at all, and the pipe that stood at a name stays a pipe.
TEST(EspelhoDemo, TheTextAndThePdfAreWrittenTogetherOrNeither)
{
    struct Case {
        const char* what;
        const char* pipe;      // the name of the pair where a pipe stands
        const char* earlier;   // the name of the pair where an earlier file stands, if any
    };
    const Case cases[] = {
        {"a pipe at the PDF, an earlier text", "espelho-teste.pdf", "espelho-teste.txt"},
        {"a pipe at the PDF, no text", "espelho-teste.pdf", nullptr},
        {"a pipe at the text, an earlier PDF", "espelho-teste.txt", "espelho-teste.pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir temp;
        ASSERT_TRUE(temp.isValid());
        const QString pipe = temp.filePath(c.pipe);
        ASSERT_TRUE(platform::files::testing::makePipe(pipe));
        if (c.earlier) {
            QFile earlier(temp.filePath(c.earlier));
            ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
            earlier.write("the earlier file");
        }
        try {
            host::gravaEspelho(twoJobs(), temp.path(), QStringLiteral("teste"));
            ADD_FAILURE() << "no error raised";
        } catch (const platform::files::FileError& error) {
            EXPECT_EQ(error.path(), pipe);
            EXPECT_EQ(error.cause(), "it is not a regular file");
        }
        EXPECT_TRUE(isPipe(pipe));
        QStringList expected{c.pipe};
        if (c.earlier) {
            EXPECT_EQ(read(temp.filePath(c.earlier)), "the earlier file");
            expected << c.earlier;
        }
        expected.sort();
        EXPECT_EQ(QDir(temp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                  expected);
    }
}

// A call of the entry point that fails, whatever the error, is told with its message, and the
// firm's next call prints; the host goes on.
TEST(EspelhoDemo, AFailedCallIsToldAndTheNextCallPrints)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    host::SampleDatabase sample(temp.filePath("sample"));
    host::HostSession session(sample);
    const host::EspelhoDemo demo{QStringLiteral("teste"), "", {{3, {3001}}, {6, {6001}}, {3, {3002}}}};
    // An internal error on the first call, an unknown one on the third; the second prints a line.
    static int chamada;
    chamada = 0;
    const QuadrelEspelhoEntry entrada = [](quadrel::espelho::TF_Espelho_Nota_Saida*& janela) {
        ++chamada;
        if (chamada == 1)
            throw std::logic_error("Nota 061001: two values at line 62, column 10");
        if (chamada == 3)
            throw 3;
        janela->RDprint().Abrir();
        janela->RDprint().Imp(1, 1, "IMPRESSA");
        janela->RDprint().Fechar();
    };
    QStringList falhas;
    const auto jobs = host::imprimeEspelhoDemo(session, demo, entrada, [&](const QString& erro) { falhas << erro; });
    EXPECT_EQ(chamada, 3);
    EXPECT_EQ(falhas, (QStringList{"Nota 061001: two values at line 62, column 10", "erro desconhecido"}));
    ASSERT_EQ(jobs.size(), 1u);
    ASSERT_EQ(jobs[0].pages.size(), 1u);
    EXPECT_EQ(jobs[0].pages[0].writes.at(0).text, QStringLiteral("IMPRESSA"));
}

} // namespace
