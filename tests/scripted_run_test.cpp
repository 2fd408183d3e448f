// The stand-in host's scripted run with the second library: its inventory report and the five
// invoice mirrors, and what the run says when a file it writes cannot be written.
#include "host/host_session.h"
#include "host/sample_database.h"
#include "host/scripted_run.h"
#include "platform/db/query.h"
#include "platform/files/tests/pipe_test_support.h"
#include "platform/format/tests/qstring_printer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

bool isPipe(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISFIFO(info.st_mode);
}

// The lines the run says about its outputs and its end, in order, without the cause of a file
// not written and the library's state at its exit.
QStringList outputLines(const QStringList& said)
{
    QStringList lines;
    for (const QString& line : said) {
        if (line.startsWith("LibExit"))
            lines << line.section(QStringLiteral("): "), 0, 0) + u')';
        else if (line.startsWith("conferencia-inventario:") || line.startsWith("espelho ") || line == "unloaded")
            lines << line.section(QStringLiteral(": Cannot write"), 0, 0);
    }
    return lines;
}

// A pipe at the sample counted-stock file's name or at a mirror's PDF stops only what needs that
// file: the run says "not written" and goes on with the other mirrors and the library's exit,
// and prints no pages for a mirror it did not write.
TEST(ScriptedRun, AFileThatCannotBeWrittenIsToldAndTheRunGoesOn)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QDir out(temp.path());
    const QString database = out.filePath("sample");
    ASSERT_TRUE(QDir().mkpath(database));
    const QString countedStock = database + "/inventario-demo.txt";
    const QString tesquiPdf = out.filePath("espelho-tesqui.pdf");
    ASSERT_TRUE(platform::files::testing::makePipe(countedStock));
    ASSERT_TRUE(platform::files::testing::makePipe(tesquiPdf));

    host::HostOptions options;
    options.databaseFolder = database;
    options.libraryPaths = {QStringLiteral(QUADREL2_LIBRARY_PATH)};
    QStringList said;
    EXPECT_EQ(host::runScripted(options, [&](const QString& line) { said << line; }), 0);

    const QString refused = ": it is not a regular file";
    EXPECT_EQ(outputLines(said),
              (QStringList{
                  "conferencia-inventario: not written",
                  "espelho cordalis: 2 página(s) em " + out.filePath("espelho-cordalis.txt"),
                  "espelho pradomar: 1 página(s) em " + out.filePath("espelho-pradomar.txt"),
                  "espelho tesqui: not written",
                  "espelho lumbrid: 5 página(s) em " + out.filePath("espelho-lumbrid.txt"),
                  "espelho ravessa: 3 página(s) em " + out.filePath("espelho-ravessa.txt"),
                  "LibExit done (" + QFileInfo(QStringLiteral(QUADREL2_LIBRARY_PATH)).fileName() + ")",
                  "unloaded",
              }))
        << said.join(u'\n').toStdString();
    EXPECT_TRUE(said.contains("conferencia-inventario: not written: Cannot write the file " + countedStock + refused));
    EXPECT_TRUE(said.contains("espelho tesqui: not written: Cannot write the file " + tesquiPdf + refused));
    EXPECT_TRUE(isPipe(countedStock));
    EXPECT_TRUE(isPipe(tesquiPdf));
    EXPECT_FALSE(QFile::exists(out.filePath("espelho-tesqui.txt")));
    EXPECT_FALSE(QFile::exists(out.filePath("conferencia-inventario.pdf")));
    for (const char* firma : {"cordalis", "pradomar", "lumbrid", "ravessa"})
        for (const char* kind : {"txt", "pdf"})
            EXPECT_TRUE(QFileInfo(out.filePath(QStringLiteral("espelho-%1.%2").arg(firma, kind))).isFile()) << firma << kind;
}

// An invoice the library refuses stops only its own call: the run says which invoice and why,
// prints the other calls and firms, and the library's exit runs. Invoice 3001 with four ICMS
// summary rows and its freight line has no room above the order's texts on line 62.
TEST(ScriptedRun, ARefusedInvoiceIsToldAndTheOtherInvoicesPrint)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QDir out(temp.path());
    const QString database = out.filePath("sample");
    ASSERT_TRUE(QDir().mkpath(database));
    // The inventory report is not run (its counted-stock file cannot be written): its forms load
    // fonts inside the library that stay allocated when it is unloaded.
    ASSERT_TRUE(platform::files::testing::makePipe(database + "/inventario-demo.txt"));
    {
        host::SampleDatabase sample(database);
        host::HostSession session(sample);
        platform::db::Query query;
        query.setDatabaseName(session.database().databaseName());
        query.setSql(QStringLiteral("INSERT INTO tolva_fis.resumo_icms_nota VALUES (3001,'5.101',1000.0,180.0,'VENDA ESTADUAL',18.0),"
                                    "(3001,'5.102',500.0,35.0,'REVENDA',7.0),(3001,'5.910',100.0,0.0,'BONIFICACAO',0.0)"));
        query.execSql();
    }

    host::HostOptions options;
    options.databaseFolder = database;
    options.libraryPaths = {QStringLiteral(QUADREL2_LIBRARY_PATH)};
    QStringList said;
    EXPECT_EQ(host::runScripted(options, [&](const QString& line) { said << line; }), 0);

    QStringList mirrors;
    for (const QString& line : said)
        if (line.startsWith("espelho ") || line.startsWith("LibExit") || line == "unloaded")
            mirrors << (line.startsWith("LibExit") ? line.section(QStringLiteral("): "), 0, 0) + u')' : line);
    EXPECT_EQ(mirrors,
              (QStringList{
                  "espelho cordalis: 2 página(s) em " + out.filePath("espelho-cordalis.txt"),
                  "espelho pradomar: 1 página(s) em " + out.filePath("espelho-pradomar.txt"),
                  "espelho tesqui: 1 página(s) em " + out.filePath("espelho-tesqui.txt"),
                  "espelho lumbrid: 5 página(s) em " + out.filePath("espelho-lumbrid.txt"),
                  "espelho ravessa: not printed: Nota 061001: o resumo do ICMS não cabe no formulário (linha 62, a última livre é 61).",
                  // 3002 follows 3001 in the refused call and is not written; 6001 is the next call's.
                  "espelho ravessa: 1 página(s) em " + out.filePath("espelho-ravessa.txt"),
                  "LibExit done (" + QFileInfo(QStringLiteral(QUADREL2_LIBRARY_PATH)).fileName() + ")",
                  "unloaded",
              }))
        << said.join(u'\n').toStdString();
    QFile ravessa(out.filePath("espelho-ravessa.txt"));
    ASSERT_TRUE(ravessa.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(ravessa.readAll());
    EXPECT_TRUE(texto.contains(QStringLiteral("062001"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("061001")));
}

} // namespace
