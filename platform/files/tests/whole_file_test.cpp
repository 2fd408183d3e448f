#include "platform/files/file_calls.h"
#include "platform/files/whole_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <sys/stat.h>
#include <stdexcept>

namespace {

using platform::files::FileError;
using platform::files::ScopedFileFaults;
using platform::files::WholeFileWriter;
using platform::files::writeWholeFile;
using Call = ScopedFileFaults::Call;

class WholeFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        target_ = folder_.filePath(QStringLiteral("saida.pdf"));
        QFile old(target_);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the earlier file");
    }

    QByteArray content() const
    {
        QFile file(target_);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    QStringList folderEntries() const
    {
        return QDir(folder_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir folder_;
    QString target_;
};

// 200 KB: more than the writer buffers, so it reaches the disk in several writes.
QByteArray bigContent()
{
    QByteArray bytes;
    for (int i = 0; bytes.size() < 200 * 1024; ++i)
        bytes += "line " + QByteArray::number(i) + "\n";
    return bytes;
}

// Writes the bytes 10 KB at a time.
std::function<void(WholeFileWriter&)> inPieces(const QByteArray& bytes)
{
    return [bytes](WholeFileWriter& writer) {
        for (qsizetype at = 0; at < bytes.size(); at += 10 * 1024)
            writer.append(bytes.mid(at, 10 * 1024));
    };
}

TEST_F(WholeFile, ReplacesTheTargetAndLeavesNothingElseBehind)
{
    const QByteArray bytes = bigContent();
    writeWholeFile(target_, bytes);
    EXPECT_EQ(content(), bytes);
    writeWholeFile(target_, inPieces(bytes + "end"));
    EXPECT_EQ(content(), bytes + "end");
    EXPECT_EQ(folderEntries(), QStringList{"saida.pdf"});

    const QString fresh = folder_.filePath(QStringLiteral("novo.txt"));
    writeWholeFile(fresh, QByteArray("abc"));
    QFile file(fresh);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "abc");
}

// A failure at any step leaves the earlier file as it was, removes the temporary file and raises
// the system's own cause.
TEST_F(WholeFile, AnyFailedStepKeepsTheEarlierFileAndNamesTheCause)
{
    struct Case {
        const char* what;
        Call call;
        int nth;
        int error;
        const char* cause;
    };
    const Case cases[] = {
        {"the temporary file cannot be made", Call::Create, 1, EACCES, "Permission denied"},
        {"the first write fails", Call::Write, 1, ENOSPC, "No space left on device"},
        {"a later write fails", Call::Write, 3, EIO, "Input/output error"},
        {"the sync fails", Call::Sync, 1, EIO, "Input/output error"},
        {"the close fails", Call::Close, 1, EDQUOT, "Disk quota exceeded"},
        {"the rename fails", Call::Rename, 1, EXDEV, "Invalid cross-device link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedFileFaults faults;
        faults.failCall(c.call, c.nth, c.error);
        try {
            writeWholeFile(target_, inPieces(bigContent()));
            ADD_FAILURE() << "no error raised";
        } catch (const FileError& error) {
            EXPECT_EQ(error.path(), target_);
            EXPECT_EQ(error.cause(), QString::fromLatin1(c.cause));
            EXPECT_EQ(std::string(error.what()), "Cannot write the file " + target_.toStdString() + ": " + c.cause);
        }
        EXPECT_EQ(faults.count(c.call), c.nth);
        EXPECT_EQ(content(), "the earlier file");
        EXPECT_EQ(folderEntries(), QStringList{"saida.pdf"});
    }
}

TEST_F(WholeFile, ADiskThatFillsMidwayCutsAWriteShortAndFailsTheNext)
{
    ScopedFileFaults faults;
    faults.diskFullAfter(100 * 1024);
    EXPECT_THROW(writeWholeFile(target_, bigContent()), FileError);
    EXPECT_EQ(content(), "the earlier file");
    EXPECT_EQ(folderEntries(), QStringList{"saida.pdf"});
}

// Writers that take a device and ignore what their writes return: the failure comes out at commit.
TEST_F(WholeFile, AsADeviceAFailedWriteReturnsMinusOneAndCommitRaisesIt)
{
    ScopedFileFaults faults;
    faults.failCall(Call::Write, 1, ENOSPC);
    WholeFileWriter writer(target_);
    QIODevice& device = writer;
    const QByteArray bytes = bigContent();
    EXPECT_EQ(device.write(bytes), -1);
    EXPECT_TRUE(writer.failed());
    EXPECT_EQ(device.write("more"), -1);
    EXPECT_THROW(writer.commit(), FileError);
    EXPECT_EQ(content(), "the earlier file");
}

TEST_F(WholeFile, AWriterDroppedWithoutCommitOrAFailingProducerLeavesTheEarlierFile)
{
    {
        WholeFileWriter writer(target_);
        writer.append(QByteArray("half"));
        EXPECT_EQ(folderEntries().size(), 2);
    }
    EXPECT_EQ(content(), "the earlier file");
    EXPECT_THROW(writeWholeFile(target_,
                                [](WholeFileWriter& writer) {
                                    writer.append(QByteArray("half"));
                                    throw std::runtime_error("the report failed");
                                }),
                 std::runtime_error);
    EXPECT_EQ(content(), "the earlier file");
    EXPECT_EQ(folderEntries(), QStringList{"saida.pdf"});
}

TEST_F(WholeFile, TheReplacementKeepsThePermissionsAndALinkStaysALink)
{
    ASSERT_EQ(::chmod(QFile::encodeName(target_).constData(), 0640), 0);
    writeWholeFile(target_, QByteArray("new"));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(target_).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);

    const QString link = folder_.filePath(QStringLiteral("atalho.pdf"));
    ASSERT_TRUE(QFile::link(target_, link));
    writeWholeFile(link, QByteArray("through the link"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(content(), "through the link");
}

TEST_F(WholeFile, AMissingFolderOrAFolderInThePlaceOfTheFileIsAnError)
{
    try {
        writeWholeFile(folder_.filePath(QStringLiteral("nao-ha/saida.pdf")), QByteArray("x"));
        ADD_FAILURE() << "no error raised";
    } catch (const FileError& error) {
        EXPECT_EQ(error.cause(), "No such file or directory");
    }
    const QString folder = folder_.filePath(QStringLiteral("pasta"));
    ASSERT_TRUE(QDir().mkdir(folder));
    try {
        writeWholeFile(folder, QByteArray("x"));
        ADD_FAILURE() << "no error raised";
    } catch (const FileError& error) {
        EXPECT_EQ(error.cause(), "Is a directory");
    }
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(folderEntries(), (QStringList{"pasta", "saida.pdf"}));
}

} // namespace
