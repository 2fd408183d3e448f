#include "platform/ui/localizer.h"
#include "platform/files/tests/pipe_test_support.h"
#include "platform/format/tests/qstring_printer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

using platform::files::testing::IdleWriter;
using platform::files::testing::makePipe;
using platform::files::testing::readWithoutAWriter;
using platform::ui::Localizer;

namespace {

const char* const kFile = R"(; grid and editor texts
[Portuguese]
GridNoData=Sem dados
[Spanish
GridTitle=Dados da grade
[Spanish]
GridNoData = Sin datos
  FilterCaption=Filtro: \tvalor\\n
ignored line without separator
[English]
GridNoData=No data
FilterAll="All"
[Spanish]
DateToday=Hoy
)";

// The bytes of `text` in UTF-16 after its byte-order mark, in either byte order.
QByteArray utf16(std::u16string_view text, bool bigEndian)
{
    QByteArray bytes = bigEndian ? QByteArray("\xfe\xff") : QByteArray("\xff\xfe");
    for (const char16_t unit : text) {
        const char high = char(unit >> 8), low = char(unit & 0xFF);
        bytes.append(bigEndian ? high : low).append(bigEndian ? low : high);
    }
    return bytes;
}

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
    // "[Spanish" without its closing bracket opens no section: what follows it stays in Portuguese.
    EXPECT_EQ(localizer.text("GridTitle", "Grid"), "Grid");
    localizer.selectLanguage(2);
    EXPECT_EQ(localizer.text("FilterAll", "All"), "\"All\""); // shown with its quotes
    localizer.selectLanguage(0);
    EXPECT_EQ(localizer.text("GridTitle", "Grid"), "Dados da grade");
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
    ASSERT_TRUE(makePipe(pipe));
    const IdleWriter writer(pipe);
    ASSERT_TRUE(writer.isOpen());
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
        // A zero is no character of a text, in any encoding.
        {fileWith("zero.ini", QByteArray("[Portuguese]\nGridNoData=Sem") + '\0' + "dados\n"), "line 2 holds a zero character"},
        {fileWith("zero1252.ini", QByteArray("[Portuguese]\nA=N\xe3o\n\nB=Sem") + '\0' + "dados\n"),
         "line 4 holds a zero character"},
        {fileWith("zero16.ini", utf16(std::u16string_view(u"[Portuguese]\r\nA=\0", 17), false)), "line 2 holds a zero character"},
        // A byte-order mark says UTF-8: bytes that are not are refused, naming their line.
        {fileWith("overlong.ini", "\xef\xbb\xbf[Portuguese]\nGridNoData=\xc0\xaf\n"), "line 2 is not UTF-8 text"},
        {fileWith("overlong3.ini", "\xef\xbb\xbf[Portuguese]\nGridNoData=\xe0\x80\xaf\n"), "line 2 is not UTF-8 text"},
        {fileWith("third.ini", "\xef\xbb\xbf[Portuguese]\nGridNoData=\xe2\x82\xc0\n"), "line 2 is not UTF-8 text"},
        {fileWith("surrogate.ini", "\xef\xbb\xbf[Portuguese]\nGridNoData=\xed\xa0\x80\n"), "line 2 is not UTF-8 text"},
        {fileWith("beyond.ini", "\xef\xbb\xbf[Portuguese]\nGridNoData=\xf4\x90\x80\x80\n"), "line 2 is not UTF-8 text"},
        {fileWith("cut.ini", "\xef\xbb\xbf[Portuguese]\nGridNoData=\xe2\x82"), "line 2 is not UTF-8 text"},
        {fileWith("latin1.ini", "\xef\xbb\xbf[Portuguese]\nA=ok\nGridNoData=Sem informa\xe7\xe3o\n"), "line 3 is not UTF-8 text"},
        // Twelve characters of two bytes before the fault, and short lines after it: the line is
        // counted in characters, as the lines are.
        {fileWith("counted.ini", "\xef\xbb\xbf[Portugu\xc3\xaas]\nA=\xc3\xa7\xc3\xa3\xc3\xa7\xc3\xa3\xc3\xa7\xc3\xa3\xc3\xa7\xc3\xa3\xc3\xa7\xc3\xa3\xc3\xa7"
                                 "\xc3\xa3\xff\nB=1\nC=2\nD=3\nE=4\n"),
         "line 2 is not UTF-8 text"},
        {fileWith("countedcr.ini", "\xef\xbb\xbf[Portugu\xc3\xaas]\rA=\xc3\xa7\xc3\xa3\xc3\xa7\xc3\xa3\xc3\xa7\xc3\xa3\xc3\xa7\xc3\xa3\xc3\xa7\xc3\xa3\xc3\xa7"
                                   "\xc3\xa3\rB=\xff\rC=2\rD=3\rE=4\r"),
         "line 3 is not UTF-8 text"},
        // A byte-order mark says UTF-16: a surrogate without its pair, or a byte without its
        // partner, is no UTF-16.
        {fileWith("lone16.ini", utf16(u"[Portuguese]\nA=\xd800\nB=1\n", false)), "line 2 is not UTF-16LE text"},
        {fileWith("swapped16.ini", utf16(u"[Portuguese]\nA=\xde00\xd83d\n", true)), "line 2 is not UTF-16BE text"},
        {fileWith("odd16.ini", utf16(u"[Portuguese]\nA=1\n", false) + 'x'), "line 3 is not UTF-16LE text"},
        // Of two faulty lines, the first is named, whatever the fault of each.
        {fileWith("zerofirst.ini", QByteArray("\xef\xbb\xbf[Portuguese]\nA=") + '\0' + "\nB=\xff\n"), "line 2 holds a zero character"},
        {fileWith("brokenfirst.ini", QByteArray("\xef\xbb\xbf[Portuguese]\nA=\xff\nB=") + '\0' + "\n"), "line 2 is not UTF-8 text"},
        {fileWith("zerofirst16.ini", utf16(std::u16string_view(u"[Portuguese]\rA=\0\rB=\xd800", 20), true)),
         "line 2 holds a zero character"},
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
    ASSERT_TRUE(makePipe(pipe));
    Localizer localizer;
    localizer.loadFromString(QStringLiteral("[Portuguese]\nGridNoData=Sem dados\n"));
    const std::string refusal = readWithoutAWriter(pipe, [&] {
        try {
            localizer.loadFromFile(pipe);
        } catch (const std::runtime_error& error) {
            return std::string(error.what());
        }
        return std::string("loaded");
    });
    EXPECT_EQ(refusal, "Cannot read the translation file " + pipe.toStdString() + ": it is not a regular file");
    EXPECT_EQ(localizer.languages(), QStringList{"Portuguese"});
}

// The last line of a file needs no line end, whatever the length of the UTF-8 sequence it ends
// with. A file is read in the encoding its byte-order mark names, UTF-8 or UTF-16; without one,
// each line as UTF-8 when it is, and otherwise as Windows-1252, the code page such files were
// written in on Windows. LF, CR LF and CR end a line wherever they stand.
TEST(Localizer, TheLastLineNeedsNoLineEndAndTheFileIsReadInItsEncoding)
{
    QTemporaryDir dir;
    const std::pair<QByteArray, const char*> cases[] = {
        {"[English]\nk=a", "a"},
        {"[English]\nk=\xc3\xa9", "\u00e9"},
        {"[English]\nk=\xe2\x82\xac", "\u20ac"},
        {"[English]\nk=\xf0\x9f\x98\x80", "\U0001F600"},
        {"[English]\r\nk=\xc3\xa9\r", "\u00e9"},
        {"[English]\rk=\xc3\xa9\r", "\u00e9"},
        {"; old Mac\r[English]\r\rk=a\r", "a"},
        {"[English]\nk=a\rb=2", "a"}, // a CR ends a line in a file with LF too
        {"; a comment\r[English]\nk=a", "a"},
        // Without a mark each line is read on its own: a stray byte, or a last character cut
        // short, leaves the accents of the other lines as they are.
        {"[English]\nk=Informaci\xc3\xb3n\nz=\x96\xff\n", "Informaci\u00f3n"},
        {"[English]\nk=Informaci\xc3\xb3n\nz=\xe2\x82", "Informaci\u00f3n"},
        {"[English]\nz=N\xe3o\nk=Informaci\xc3\xb3n", "Informaci\u00f3n"},
        {"\xef\xbb\xbf[English]\nk=\xc3\xa9", "\u00e9"},
        {"[English]\r\nk=N\xe3o h\xe1 dados", "N\u00e3o h\u00e1 dados"},
        {"[English]\nk=\x80 \x93ok\x94 \x96 \xe2\x82\xc0", "\u20ac \u201cok\u201d \u2013 \u00e2\u201a\u00c0"},
        {"[English]\nk=\xe0\x80\xaf", "\u00e0\u20ac\u00af"}, // an overlong form is no UTF-8
        {"[English]\nk=12345\x96" "6", "12345\u20136"}, // the dash as the eighth byte of the line
        {utf16(u"[English]\r\nk=\xe9\xd83d\xde00", false), "\u00e9\U0001F600"},
        {utf16(u"[English]\rk=\xe9\x20ac", true), "\u00e9\u20ac"},
    };
    for (const auto& [bytes, expected] : cases) {
        SCOPED_TRACE(bytes.toStdString());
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
