/*
 * Runs a table of cases against a real temporary folder. For each one the path is cleared, the
 * earlier state is built, the object under test is made, the run is played and the answer is
 * compared. The cases cover files, folders, pipes and links, and one where size and modification
 * time give no hint that the file was replaced.
 */
#include "platform/files/tests/pipe_test_support.h"
#include "platform/files/whole_file.h"
#include "platform/format/tests/qstring_printer.h"
#include "reports/common/demo_pdf.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace {

using quadrel::PdfDaDemonstracao;

// The file's times set back to what they were: a file system whose time step is longer than the
// run shows the new file with the earlier file's time.
struct stat statusOf(const QString& path)
{
    // Zeroed first, so a failed stat gives zeros rather than indeterminate values.
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info;
}

void setTimes(const QString& path, const struct stat& times)
{
    // utimensat takes the access time first, then the modification time; its flags of 0 make it
    // follow links.
    const struct timespec both[2] = {times.st_atim, times.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), both, 0), 0);
}

// What stood at the path before the run, what the run did, and the answer: a new regular file at
// the path is written, whatever its time and size; anything else is not.
TEST(PdfDaDemonstracao, OnlyANewRegularFileAtThePathCountsAsWritten)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QDir folder(temp.path());
    const QString path = folder.filePath("relatorio.pdf");
    const QString elsewhere = folder.filePath("outro.pdf");
    const auto put = [](const QString& at, const QByteArray& bytes) { platform::files::writeWholeFile(at, bytes); };
    struct Case {
        const char* what;
        std::function<void()> before;
        std::function<void()> run;
        QString answer;
    };
    // The byte counts follow from the texts: "%PDF-1.4 " is 9 bytes, so "new" and "old" make 12,
    // "made" 13, "newer" 14 and "linked" 15.
    const Case cases[] = {
        {"nothing stood, the run wrote the file", [] {}, [&] { put(path, "%PDF-1.4 new"); },
         "written: " + path + " (12 bytes)"},
        {"an earlier file the run left", [&] { put(path, "%PDF-1.4 old"); }, [] {}, "not written: " + path},
        {"an earlier file replaced by other bytes", [&] { put(path, "%PDF-1.4 old"); },
         [&] { put(path, "%PDF-1.4 newer"); }, "written: " + path + " (14 bytes)"},
        {"an earlier file replaced by the same bytes, shown with its time",
         [&] { put(path, "%PDF-1.4 old"); },
         [&] {
             // The times are taken before the file is replaced and put back afterwards; with equal
             // size and equal times, the file's identity is what can still tell the two apart.
             const struct stat earlier = statusOf(path);
             put(path, "%PDF-1.4 old");
             setTimes(path, earlier);
         },
         "written: " + path + " (12 bytes)"},
        {"an earlier file the run removed", [&] { put(path, "%PDF-1.4 old"); }, [&] { QFile::remove(path); },
         "not written: " + path},
        {"nothing stood, a folder appeared", [] {},
         [&] {
             // The folder holds a file, so clearing the path for the next case needs a recursive
             // removal.
             ASSERT_TRUE(folder.mkdir("relatorio.pdf"));
             put(path + "/dentro", QByteArray(5000, 'x'));
         },
         "not written: " + path},
        {"nothing stood, a pipe appeared", [] {}, [&] { ASSERT_TRUE(platform::files::testing::makePipe(path)); },
         "not written: " + path},
        {"an earlier pipe that stays", [&] { ASSERT_TRUE(platform::files::testing::makePipe(path)); }, [] {},
         "not written: " + path},
        {"a link to an earlier file, replaced through it",
         [&] {
             // The target is written first and the link then stands at the path. In the next case
             // the target was removed during clearing, so the link points at nothing until the run
             // writes.
             put(elsewhere, "%PDF-1.4 old");
             ASSERT_TRUE(QFile::link(elsewhere, path));
         },
         [&] { put(path, "%PDF-1.4 linked"); }, "written: " + path + " (15 bytes)"},
        {"a link to a file that the run made", [&] { ASSERT_TRUE(QFile::link(elsewhere, path)); },
         [&] { put(path, "%PDF-1.4 made"); }, "written: " + path + " (13 bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes a folder left by the case before and does nothing for other kinds; the next line
        // takes away a file, pipe or link.
        QDir(path).removeRecursively();
        QFile::remove(path);
        QFile::remove(elsewhere);
        c.before();
        // Made after before() and ahead of run(), because the constructor records what stands at
        // the path at that moment.
        const PdfDaDemonstracao pdf(path);
        c.run();
        EXPECT_EQ(pdf.resultado(), c.answer);
    }
}

} // namespace
