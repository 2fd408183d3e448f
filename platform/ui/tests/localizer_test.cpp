#include "platform/ui/localizer.h"
#include "platform/format/tests/qstring_printer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

using platform::ui::Localizer;

namespace {

const char* const kFile = R"(; grid and editor texts
[Portuguese]
GridNoData=Sem dados
[Spanish]
GridNoData = Sin datos
  FilterCaption=Filtro: \tvalor\\n
ignored line without separator
[English]
GridNoData=No data
[Spanish]
DateToday=Hoy
)";

TEST(Localizer, ParsesSectionsAsLanguagesInFileOrder)
{
    Localizer localizer;
    localizer.loadFromString(QString::fromUtf8(kFile));
    EXPECT_EQ(localizer.languages(), (QStringList{"Portuguese", "Spanish", "English"}));
    localizer.activate();
    localizer.selectLanguage(1);
    EXPECT_EQ(localizer.text("GridNoData", "No data"), "Sin datos");
    EXPECT_EQ(localizer.text("FilterCaption", "-"), "Filtro: \tvalor\\n");
    EXPECT_EQ(localizer.text("DateToday", "Today"), "Hoy"); // a repeated section adds to the first
    EXPECT_EQ(localizer.text("Missing", "built-in"), "built-in");
}

TEST(Localizer, SelectionIsClampedToTheLanguagesOfTheFile)
{
    Localizer localizer;
    localizer.loadFromString(QString::fromUtf8(kFile));
    localizer.activate();
    const std::vector<std::pair<int, QString>> cases = {{0, "Sem dados"}, {2, "No data"}, {9, "No data"}, {-3, "Sem dados"}};
    for (const auto& [index, expected] : cases) {
        localizer.selectLanguage(index);
        EXPECT_EQ(localizer.text("GridNoData", "?"), expected) << index;
    }

    Localizer oneLanguage;
    oneLanguage.loadFromString(QStringLiteral("[Portuguese]\nGridNoData=Sem dados\n"));
    oneLanguage.selectLanguage(1);
    oneLanguage.activate();
    EXPECT_EQ(oneLanguage.selectedLanguage(), 0);
    EXPECT_EQ(oneLanguage.text("GridNoData", "?"), "Sem dados");
}

TEST(Localizer, KeepsTheBuiltInTextsUntilActivated)
{
    Localizer localizer;
    EXPECT_FALSE(localizer.isActive());
    EXPECT_EQ(localizer.text("GridNoData", "No data"), "No data");
    localizer.activate(); // nothing loaded: still the built-in texts
    EXPECT_EQ(localizer.text("GridNoData", "No data"), "No data");

    localizer.loadFromString(QStringLiteral("key=before any section\n[Portuguese]\nGridNoData=Sem dados\r\n"));
    localizer.deactivate();
    EXPECT_EQ(localizer.text("GridNoData", "No data"), "No data");
    localizer.activate();
    EXPECT_EQ(localizer.text("GridNoData", "No data"), "Sem dados");
    EXPECT_EQ(localizer.text("key", "-"), "-");
}

TEST(Localizer, LoadsAFileAndReportsOneThatCannotBeRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("traducaodevexpress.ini");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(kFile) + "[Português]\nGridNoData=Sem informação\n");
    file.close();

    Localizer localizer;
    localizer.loadFromFile(path);
    EXPECT_EQ(localizer.languageCount(), 4);
    localizer.selectLanguage(3);
    localizer.activate();
    EXPECT_EQ(localizer.text("GridNoData", "?"), "Sem informação");

    EXPECT_THROW(localizer.loadFromFile(dir.filePath("missing.ini")), std::runtime_error);
    EXPECT_EQ(localizer.languageCount(), 4); // a failed load keeps what was loaded
}

// The file is the installation's and may be anything: what is not a regular file of UTF-8 text
// of at most 8 MiB is refused at once, naming the file, and what was loaded stays.
TEST(Localizer, RefusesWhatIsNotASmallRegularFileOfText)
{
    QTemporaryDir dir;
    const auto fileWith = [&](const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    const QString folder = dir.filePath("pasta.ini");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString pipe = dir.filePath("fifo.ini");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // A writer that never writes: a reader that took the pipe for a file would wait on it forever.
    struct OpenPipe {
        int fd;
        ~OpenPipe() { ::close(fd); }
    };
    const OpenPipe writer{::open(QFile::encodeName(pipe).constData(), O_RDWR | O_NONBLOCK)};
    ASSERT_GE(writer.fd, 0);
    const QString zeros = dir.filePath("zeros.ini");
    ASSERT_TRUE(QFile::link("/dev/zero", zeros));
    const QString sparse = fileWith("grande.ini", "[Portuguese]\n");
    ASSERT_TRUE(QFile::resize(sparse, 8 * 1024 * 1024 + 1));

    const std::pair<QString, const char*> refused[] = {
        {dir.filePath("missing.ini"), "No such file or directory"},
        {folder, "it is not a regular file"},
        {pipe, "it is not a regular file"},
        {zeros, "it is not a regular file"},
        {sparse, "it is larger than 8 MiB"},
        {fileWith("latin1.ini", "[Portuguese]\nA=ok\nGridNoData=Sem informa\xe7\xe3o\n"), "line 3 is not UTF-8 text"},
        {fileWith("zero.ini", QByteArray("[Portuguese]\nGridNoData=Sem") + '\0' + "dados\n"), "line 2 is not UTF-8 text"},
        {fileWith("overlong.ini", "[Portuguese]\nGridNoData=\xc0\xaf\n"), "line 2 is not UTF-8 text"},
        {fileWith("surrogate.ini", "[Portuguese]\nGridNoData=\xed\xa0\x80\n"), "line 2 is not UTF-8 text"},
        {fileWith("beyond.ini", "[Portuguese]\nGridNoData=\xf4\x90\x80\x80\n"), "line 2 is not UTF-8 text"},
        {fileWith("cut.ini", "[Portuguese]\nGridNoData=\xe2\x82"), "line 2 is not UTF-8 text"},
    };
    Localizer localizer;
    localizer.loadFromString(QStringLiteral("[Portuguese]\nGridNoData=Sem dados\n"));
    for (const auto& [path, cause] : refused) {
        SCOPED_TRACE(path.toStdString());
        try {
            localizer.loadFromFile(path);
            ADD_FAILURE() << "loaded";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), "Cannot read the translation file " + path.toStdString() + ": " + cause);
        }
        EXPECT_EQ(localizer.languages(), QStringList{"Portuguese"});
    }

    // Exactly 8 MiB, and text in every length of UTF-8 sequence, load.
    const QByteArray texts = "[Portuguese]\nGridNoData=Sem informa\xc3\xa7\xc3\xa3o \xe2\x82\xac \xf0\x9f\x98\x80\n";
    QByteArray largest = texts + QByteArray(8 * 1024 * 1024 - texts.size() - 1, ';') + '\n';
    localizer.loadFromFile(fileWith("maior.ini", largest));
    localizer.activate();
    EXPECT_EQ(localizer.text("GridNoData", "?"), QString::fromUtf8("Sem informação € 😀"));
}

// A pipe in the place of the file, with no program writing into it, is refused at once: a load
// that waited for a writer would hold the host's start-up for good. Should the load wait, a
// writer comes along long after a refusal would have come, so that the test fails rather than
// hangs.
TEST(Localizer, APipeThatNoOneWritesIsRefusedWithoutWaitingForAWriter)
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath("traducaodevexpress.ini");
    const QByteArray pipePath = QFile::encodeName(pipe);
    ASSERT_EQ(::mkfifo(pipePath.constData(), 0600), 0);
    Localizer localizer;
    localizer.loadFromString(QStringLiteral("[Portuguese]\nGridNoData=Sem dados\n"));
    std::string refusal;
    auto load = std::async(std::launch::async, [&] {
        try {
            localizer.loadFromFile(pipe);
        } catch (const std::runtime_error& error) {
            refusal = error.what();
        }
    });
    if (load.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        ADD_FAILURE() << "the load waited for a writer";
        while (load.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
            const int writer = ::open(pipePath.constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
        }
    }
    EXPECT_EQ(refusal, "Cannot read the translation file " + pipe.toStdString() + ": it is not a regular file");
    EXPECT_EQ(localizer.languages(), QStringList{"Portuguese"});
}

// The last line of a file needs no line end, whatever the length of the UTF-8 sequence it ends
// with.
TEST(Localizer, TheLastLineNeedsNoLineEnd)
{
    QTemporaryDir dir;
    const std::pair<const char*, const char*> cases[] = {
        {"[English]\nk=a", "a"},
        {"[English]\nk=\xc3\xa9", "\u00e9"},
        {"[English]\nk=\xe2\x82\xac", "\u20ac"},
        {"[English]\nk=\xf0\x9f\x98\x80", "\U0001F600"},
        {"[English]\r\nk=\xc3\xa9\r", "\u00e9"},
    };
    for (const auto& [bytes, expected] : cases) {
        SCOPED_TRACE(bytes);
        const QString path = dir.filePath("traducaodevexpress.ini");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        Localizer localizer;
        localizer.loadFromFile(path);
        localizer.activate();
        EXPECT_EQ(localizer.languages(), QStringList{"English"});
        EXPECT_EQ(localizer.text("k", "?"), QString::fromUtf8(expected));
    }
}

} // namespace
