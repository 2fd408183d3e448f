// The first library as the host sees it: loaded, attached with DBSync, finished
// with LibExit and unloaded.
#include "tests/library_fixture.h"
#include "platform/format/tests/qstring_printer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

class QuadrelLibrary : public LibraryFixture {
protected:
    QuadrelLibrary() : LibraryFixture(QUADREL_LIBRARY_PATH) {}
};

// No dbSync() here: the answers show what loading alone sets up. The forms and the data module
// exist already, while the exception handler waits for DBSync.
TEST_F(QuadrelLibrary, LoadLeavesTheDatabaseClosedAndSetsTheShortDateFormat)
{
    EXPECT_EQ(ask("shortDateFormat"), "dd/mm/yyyy");
    EXPECT_EQ(ask("exceptionHandler"), "none");
    EXPECT_EQ(ask("globals"), "F_PesquisaGlobal5=set,F_PesquisaGlobal2=set,F_PesquisaGlobal=set,F_Erro=set,DataModule_Library=set");
}

TEST_F(QuadrelLibrary, DBSyncWithoutRowsEmptiesTheParametersAndSelectsPortuguese)
{
    dbSync();
    EXPECT_EQ(ask("params"), "");
    EXPECT_EQ(ask("language"), "1");
    EXPECT_EQ(ask("exceptionHandler"), "set");
}

// One library takes all the cases in turn, so a value left over from the case before would show:
// "3" comes before the missing row and before the empty value, "2" before "x", and each of these
// must fall back to "1".
TEST_F(QuadrelLibrary, DBSyncTakesTheLanguageRow)
{
    struct Case {
        const char* value; // nullptr: the rows carry other parameters but no language
        const char* language;
    };
    for (const Case& c : {Case{"3", "3"}, Case{nullptr, "1"}, Case{"2", "2"}, Case{"x", "1"}, Case{"3", "3"}, Case{"", "1"}}) {
        // Keeps the session rows from being empty, so the case without a language differs from a
        // DBSync that finds no rows at all.
        session_.writeSessionRow("*BDE*DEFAULT COMPANY", "2", 1);
        if (c.value)
            session_.writeSessionRow("*BDE*LANGUAGE", c.value, 2);
        dbSync();
        EXPECT_EQ(ask("language"), c.language) << "LANGUAGE=" << (c.value ? c.value : "(no row)");
    }
}

// The third argument is the row's n_value. The two LANGUAGE rows are written in reverse order, so
// "2" with n_value 1 must win over "3" with n_value 2; both names stay in the list.
TEST_F(QuadrelLibrary, DBSyncReadsRowsInOrderRemovesEveryMarkerAndDeletesOnlyItsRows)
{
    session_.writeSessionRow("*BDE*LANGUAGE", "3", 2);
    session_.writeSessionRow("*BDE*LANGUAGE", "2", 1);
    // The marker stands at the start and again inside the name; with both taken out, "USER NAME"
    // is left.
    session_.writeSessionRow("*BDE*USER*BDE* NAME", "TOLVA", 3);
    session_.writeSessionRow("OUTRO", "fica", 4);
    // Holds the marker, but not at the start, so it is not a parameter row and must survive along
    // with OUTRO.
    session_.writeSessionRow("X*BDE*", "fica também", 5);

    dbSync();

    EXPECT_EQ(ask("params"), "LANGUAGE,LANGUAGE,USER NAME");
    EXPECT_EQ(ask("language"), "2") << "the first row in n_value order wins";
    EXPECT_EQ(ask("param:USER NAME"), "TOLVA");
    EXPECT_EQ(session_.countSessionRows("*BDE*"), 0);
    EXPECT_EQ(session_.countSessionRows(), 2) << "rows of others survive";
}

// The first DBSync deletes the rows it reads, so the second finds none and must clear what the
// first one stored, not keep it.
TEST_F(QuadrelLibrary, SecondDBSyncWithoutNewRowsResetsTheParametersAndLanguage)
{
    session_.writeSessionParameters(host::HostSession::defaultParameters(sample_, 3, 2));
    dbSync();
    EXPECT_EQ(ask("language"), "3");
    EXPECT_EQ(ask("param:DEFAULT COMPANY"), "2");
    dbSync();
    EXPECT_EQ(ask("params"), "");
    EXPECT_EQ(ask("language"), "1");
}

// The name stays in the list, so a caller can tell that a password came, but asking for its value
// gives a fixed text.
TEST_F(QuadrelLibrary, PasswordsNeverLeaveTheLibrary)
{
    session_.writeSessionRow("*BDE*PASSWORD", "segredo", 1);
    dbSync();
    EXPECT_EQ(ask("params"), "PASSWORD");
    EXPECT_EQ(ask("param:PASSWORD"), "(hidden)");
}

TEST_F(QuadrelLibrary, TheLibraryRunsInsideTheHostSession)
{
    session_.setCurrentCompany(2);
    dbSync();
    EXPECT_EQ(ask("company"), "2") << "the host's company, not the after-connect step's default";
}

// DBSync comes first because it sets the exception handler that brings the error to the form. The
// form shows a Portuguese message in place of SQLite's constraint text; the comparison covers only
// the beginning of what the answerer saw.
TEST_F(QuadrelLibrary, AnErrorOfAWindowReachesTheErrorFormWithTheDatabaseMessage)
{
    dbSync();
    ask("raise:UNIQUE constraint failed: EMPRESA.CODIGO_EMPRESA");
    const QStringList seen = answerer_.takeSeen();
    ASSERT_EQ(seen.size(), 1);
    EXPECT_TRUE(seen[0].startsWith("F_Erro [Mensagem]: Este registro já está cadastrado.")) << seen[0].toStdString();
}

// The second call meets globals that are already nil and must leave them so. The unload then
// follows at once, with the host's session still alive.
TEST_F(QuadrelLibrary, LibExitTwiceFreesEverythingOnceAndDetachesTheErrorForm)
{
    dbSync();
    library_->libExit();
    EXPECT_EQ(ask("globals"), "F_PesquisaGlobal5=nil,F_PesquisaGlobal2=nil,F_PesquisaGlobal=nil,F_Erro=nil,DataModule_Library=nil");
    EXPECT_EQ(ask("exceptionHandler"), "none");
    library_->libExit();
    EXPECT_EQ(ask("globals"), "F_PesquisaGlobal5=nil,F_PesquisaGlobal2=nil,F_PesquisaGlobal=nil,F_Erro=nil,DataModule_Library=nil");
    library_.reset();
}

TEST_F(QuadrelLibrary, DBSyncRefusesAHandleOfAnotherSession)
{
    // Only the session name is changed in this local handle, so the refusal comes from the name
    // and not from the connection.
    auto handle = session_.handle();
    handle.session = "Other";
    EXPECT_THROW(library_->dbSync(handle), std::exception);
}

} // namespace

namespace {

// There is no session or DBSync here: the registrations must be there from the load alone. The
// made-up type shows that the query does not answer "registered" to everything.
TEST(QuadrelLibraryLoad, RegistersTheCargoTypesWithItsOwnSoapRegistry)
{
    host::PluginLibrary library(QString::fromUtf8(QUADREL_LIBRARY_PATH));
    const QString ns = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Carga";
    EXPECT_EQ(library.diagnostics("soapType:" + ns + "|ModeloVeicular"), "registered");
    EXPECT_EQ(library.diagnostics("soapType:" + ns + "|NoSuchType"), "unknown");
    for (const char* module : {"WS_CEP", "U_AverbacaoSeguroATM", "WSIntegracaoRavex", "WSIntegracaoSafeTrace",
                               "U_RoterizacaoVisilogWS", "ApisulLogProd", "WSCargas", "WSNFe", "WSCTe", "WSMDFe",
                               "InvoiceCareServices1", "WS_MDE", "WS_PamCard", "ApisulLog"})
        EXPECT_EQ(library.diagnostics(QStringLiteral("soapModule:") + module), "registered") << module;
    library.libExit();
}

// The count together with the first and last names catches a lost class and a change of order at
// either end. An empty answer would still split into one empty element, so first() and last() have
// something to return even when the count is wrong.
TEST(QuadrelLibraryLoad, RegistersTheBankRuleClasses)
{
    host::PluginLibrary library(QString::fromUtf8(QUADREL_LIBRARY_PATH));
    const QStringList classes = library.diagnostics("boleto:classes").split(u',');
    EXPECT_EQ(classes.size(), 29);
    EXPECT_EQ(classes.first(), "TBanco707");
    EXPECT_EQ(classes.last(), "TBanco274");
    library.libExit();
}

} // namespace

namespace {

// A translation file that cannot be read stops the library's start-up: the host gets the error
// from its first call, DBSync, and goes on; it is never stopped by an exception out of the load,
// nor kept waiting by a pipe in the file's place.
TEST(QuadrelLibraryLoad, AnErrorWhileTheLibraryLoadsReachesTheHostAsAnError)
{
    QTemporaryDir folder;
    const QString translation = folder.filePath("traducaodevexpress.ini");
    const QString conf = folder.filePath("quadrel.conf");
    QFile file(conf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Translation]\nFolder=" + QFile::encodeName(folder.path()) + "\n");
    file.close();
    // Kept so that the end of the test can put the variable back for the tests that follow in the
    // same process.
    const QByteArray previous = qgetenv("QUADREL_SETTINGS");
    // Must be set before a PluginLibrary is built, since the translation file is read while the
    // library loads.
    qputenv("QUADREL_SETTINGS", QFile::encodeName(conf));
    int pipeWriter = -1;
    // Each pair holds a function that puts something unreadable at the translation path and the
    // cause expected at the end of the error message.
    const std::pair<std::function<bool()>, QString> translations[] = {
        {[&] { return QDir(folder.path()).mkdir("traducaodevexpress.ini"); }, "it is not a regular file"},
        // A pipe with a writer that never writes: a reader that took it for a file would wait forever.
        {[&] {
             if (::mkfifo(QFile::encodeName(translation).constData(), 0600) != 0)
                 return false;
             // Opening for both reading and writing does not wait for a second party on Linux; a
             // write-only, non-blocking open would fail while the pipe has no reader.
             pipeWriter = ::open(QFile::encodeName(translation).constData(), O_RDWR | O_NONBLOCK);
             return pipeWriter >= 0;
         },
         "it is not a regular file"},
        // A byte-order mark says UTF-8, and the text is not.
        {[&] {
             QFile latin1(translation);
             return latin1.open(QIODevice::WriteOnly) && latin1.write("\xef\xbb\xbf[Portugu\xeas]\n") > 0;
         },
         "line 1 is not UTF-8 text"},
    };
    for (const auto& [make, cause] : translations) {
        SCOPED_TRACE(cause.toStdString());
        ASSERT_TRUE(make());
        QTemporaryDir databaseFolder;
        host::SampleDatabase sample(databaseFolder.path());
        host::HostSession session(sample);
        // Building the library must not throw, although its start-up fails inside; the error is
        // held back until dbSync().
        host::PluginLibrary library(QString::fromUtf8(QUADREL_LIBRARY_PATH));
        // Start-up got as far as the four forms and stopped before the data module, hence the
        // single nil.
        EXPECT_EQ(library.diagnostics("globals"),
                  "F_PesquisaGlobal5=set,F_PesquisaGlobal2=set,F_PesquisaGlobal=set,F_Erro=set,DataModule_Library=nil");
        auto handle = session.handle();
        try {
            library.dbSync(handle);
            // Records the failure without leaving the test, so the clean-up below still runs.
            ADD_FAILURE() << "DBSync raised nothing";
        } catch (const std::exception& error) {
            EXPECT_EQ(QString::fromUtf8(error.what()),
                      "DBSync: the library could not start: Cannot read the translation file " + translation + ": " + cause);
        }
        // LibExit must also free a library that started only in part: the four forms go to nil as
        // after a full start.
        library.libExit();
        EXPECT_EQ(library.diagnostics("globals"),
                  "F_PesquisaGlobal5=nil,F_PesquisaGlobal2=nil,F_PesquisaGlobal=nil,F_Erro=nil,DataModule_Library=nil");
        // Resetting to -1 keeps a later round from closing the same descriptor number again.
        if (pipeWriter >= 0)
            ::close(std::exchange(pipeWriter, -1));
        // Every round uses the same path, so it must be free before the next one. rmdir takes away
        // the directory and QFile::remove the pipe or the file; the call that does not fit simply
        // fails.
        QDir(folder.path()).rmdir("traducaodevexpress.ini");
        QFile::remove(translation);
    }
    // Without a mark, a file written in Windows-1252, as such files were on Windows, is read as
    // such: the library starts.
    {
        // The heading has the same bytes as in the last case above, without the mark: EA now reads
        // as "ê", and E3 and E1 in the next line as "ã" and "á".
        QFile windows1252(translation);
        ASSERT_TRUE(windows1252.open(QIODevice::WriteOnly));
        windows1252.write("[Portugu\xeas]\nscxGridNoDataInfoText=N\xe3o h\xe1 dados\n");
        windows1252.close();
        host::PluginLibrary library(QString::fromUtf8(QUADREL_LIBRARY_PATH));
        EXPECT_EQ(library.diagnostics("globals"),
                  "F_PesquisaGlobal5=set,F_PesquisaGlobal2=set,F_PesquisaGlobal=set,F_Erro=set,DataModule_Library=set");
        library.libExit();
    }
    // A null array means the variable was not set before, which differs from set but empty, so it
    // is removed rather than set to an empty text.
    if (previous.isNull())
        qunsetenv("QUADREL_SETTINGS");
    else
        qputenv("QUADREL_SETTINGS", previous);
}

} // namespace
