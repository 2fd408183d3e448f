#include "platform/files/file_calls.h"
#include "platform/files/whole_file.h"
#include "platform/format/tests/qstring_printer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using platform::files::FileError;
using platform::files::ScopedFileFaults;
using platform::files::WholeFileWriter;
using platform::files::writeWholeFile;
using platform::files::writeWholeFiles;
using Call = ScopedFileFaults::Call;

// The system's calls, with something done right after the temporary file is made.
class AfterCreate : public platform::files::FileCalls {
public:
    explicit AfterCreate(std::function<void(int fd)> then)
        : then_(std::move(then)), previous_(platform::files::installFileCalls(this))
    {
    }
    ~AfterCreate() override { platform::files::installFileCalls(previous_); }
    AfterCreate(const AfterCreate&) = delete;
    AfterCreate& operator=(const AfterCreate&) = delete;

    int create(const char* path, mode_t mode) override
    {
        const int fd = FileCalls::create(path, mode);
        if (fd >= 0)
            then_(fd);
        return fd;
    }

private:
    std::function<void(int fd)> then_;
    platform::files::FileCalls* previous_;
};

mode_t modeOf(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 07777;
}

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
        return QDir(folder_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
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
        {"the user may not write the target", Call::Access, 1, EACCES, "Permission denied"},
        {"the temporary file cannot be made", Call::Create, 1, EACCES, "Permission denied"},
        {"the temporary file's permissions cannot be set", Call::ChangeMode, 1, EPERM, "Operation not permitted"},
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

// After the rename the folder that holds the file is synced, so that the new name survives a
// power cut; the target holds the new content by then. A folder that cannot be opened or synced
// leaves the write as it stands: the content is whole in its place and the write succeeds.
TEST_F(WholeFile, TheFolderIsSyncedAfterTheRenameAndOneThatCannotBeLeavesTheWriteStanding)
{
    // The calls that may fail on demand, noting the folder synced and what the target then holds.
    class NotingFolderSync : public ScopedFileFaults {
    public:
        explicit NotingFolderSync(std::function<QByteArray()> target) : target_(std::move(target)) {}
        int openFolder(const char* path) override
        {
            folders.push_back(QFile::decodeName(path));
            return ScopedFileFaults::openFolder(path);
        }
        int syncFolder(int fd) override
        {
            atSync.push_back(target_());
            return ScopedFileFaults::syncFolder(fd);
        }
        QStringList folders;
        QList<QByteArray> atSync;

    private:
        std::function<QByteArray()> target_;
    };
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString linked = elsewhere.filePath(QStringLiteral("real.pdf"));
    const QString link = folder_.filePath(QStringLiteral("atalho.pdf"));
    ASSERT_TRUE(QFile::link(linked, link));
    const auto read = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    };
    struct Case {
        const char* what;
        Call fails; // Call::Create: nothing fails
        int error;
        QString target;
        QString folder; // the folder synced
        int syncs;
    };
    // A name with no folder part is a file of the current folder.
    const QString previousFolder = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder_.path()));
    const Case cases[] = {
        {"a file", Call::Create, 0, target_, folder_.path(), 1},
        {"a name with no folder part", Call::Create, 0, QStringLiteral("saida.pdf"), QStringLiteral("."), 1},
        {"a file behind a link in another folder", Call::Create, 0, link, elsewhere.path(), 1},
        {"a folder that cannot be opened", Call::OpenFolder, EACCES, target_, folder_.path(), 0},
        {"a folder that cannot be synced", Call::SyncFolder, EINVAL, target_, folder_.path(), 1},
    };
    int written = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = c.target == link ? linked : target_;
        NotingFolderSync faults([&] { return read(file); });
        if (c.error != 0)
            faults.failCall(c.fails, 1, c.error);
        const QByteArray bytes = "content " + QByteArray::number(++written);
        EXPECT_NO_THROW(writeWholeFile(c.target, bytes));
        EXPECT_EQ(read(file), bytes);
        EXPECT_EQ(faults.folders, QStringList{c.folder});
        EXPECT_EQ(faults.count(Call::SyncFolder), c.syncs);
        EXPECT_EQ(faults.atSync, c.syncs == 1 ? QList<QByteArray>{bytes} : QList<QByteArray>{}) << "synced before the rename";
    }
    ASSERT_TRUE(QDir::setCurrent(previousFolder));
    EXPECT_EQ(folderEntries(), (QStringList{"atalho.pdf", "saida.pdf"}));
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

// The new file belongs to whoever writes it: the set-user-id and set-group-id bits of the file it
// replaces would hand that writer's rights to anyone who runs it, so they are dropped; the other
// bits stay.
TEST_F(WholeFile, TheReplacementNeverCarriesTheSetUserOrGroupIdBits)
{
    const std::pair<mode_t, mode_t> cases[] = {{04755, 0755}, {02755, 0755}, {06711, 0711}, {04700, 0700}};
    for (const auto& [before, after] : cases) {
        SCOPED_TRACE(before);
        ASSERT_EQ(::chmod(QFile::encodeName(target_).constData(), before), 0);
        ASSERT_EQ(modeOf(target_), before);
        writeWholeFile(target_, QByteArray("new"));
        EXPECT_EQ(modeOf(target_), after);
        EXPECT_EQ(content(), "new");
    }
}

// Only a regular file is replaced: what else stands at the target, itself or behind a link, is
// refused before anything is written, naming the target as given, and stays as it was. (A device
// such as /dev/null, replaced by a writer running as root, would break the whole system; a pipe
// and a socket stand for it here, as a test may not make devices.)
TEST_F(WholeFile, ATargetThatIsNotARegularFileIsRefusedAndStays)
{
    const QByteArray pipe = QFile::encodeName(folder_.filePath(QStringLiteral("fila")));
    ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);
    const QByteArray socketPath = QFile::encodeName(folder_.filePath(QStringLiteral("tomada")));
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    ASSERT_LT(size_t(socketPath.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, socketPath.constData(), size_t(socketPath.size()));
    const int bound = ::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    ::close(listener);
    ASSERT_EQ(bound, 0);
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("pasta")));
    ASSERT_EQ(::symlink("fila", QFile::encodeName(folder_.filePath(QStringLiteral("atalho-fila"))).constData()), 0);
    ASSERT_EQ(::symlink("atalho-fila", QFile::encodeName(folder_.filePath(QStringLiteral("atalho-duplo"))).constData()),
              0);
    ASSERT_EQ(::symlink("pasta", QFile::encodeName(folder_.filePath(QStringLiteral("atalho-pasta"))).constData()), 0);
    const QStringList before = folderEntries();

    const std::pair<const char*, const char*> cases[] = {
        {"fila", "it is not a regular file"},
        {"tomada", "it is not a regular file"},
        {"atalho-fila", "it is not a regular file"},
        {"atalho-duplo", "it is not a regular file"},
        {"pasta", "Is a directory"},
        {"atalho-pasta", "Is a directory"},
    };
    for (const auto& [name, cause] : cases) {
        SCOPED_TRACE(name);
        const QString target = folder_.filePath(QString::fromLatin1(name));
        ScopedFileFaults calls; // counts the calls, fails none
        try {
            writeWholeFile(target, QByteArray("x"));
            ADD_FAILURE() << "no error raised";
        } catch (const FileError& error) {
            EXPECT_EQ(std::string(error.what()), "Cannot write the file " + target.toStdString() + ": " + cause);
        }
        EXPECT_EQ(calls.count(Call::Create), 0);
        EXPECT_EQ(calls.count(Call::Rename), 0);
        EXPECT_EQ(folderEntries(), before);
    }
    struct stat info {};
    ASSERT_EQ(::lstat(pipe.constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    ASSERT_EQ(::lstat(socketPath.constData(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_TRUE(QFileInfo(folder_.filePath(QStringLiteral("pasta"))).isDir());
    for (const char* link : {"atalho-fila", "atalho-duplo", "atalho-pasta"})
        EXPECT_TRUE(QFileInfo(folder_.filePath(QString::fromLatin1(link))).isSymLink()) << link;
}

// The content of a file only its owner may read never sits readable by others, not even while
// it is written; a new file gets the usual permissions once written.
TEST_F(WholeFile, TheTemporaryFileIsTheUsersAloneUntilItGetsThePermissionsMeantForIt)
{
    ASSERT_EQ(::chmod(QFile::encodeName(target_).constData(), 0644), 0);
    const mode_t previousMask = ::umask(027);
    std::vector<mode_t> created;
    {
        AfterCreate recorder([&](int fd) {
            struct stat info {};
            ASSERT_EQ(::fstat(fd, &info), 0);
            created.push_back(info.st_mode & 07777);
        });
        writeWholeFile(target_, QByteArray("new"));
        writeWholeFile(folder_.filePath(QStringLiteral("novo.txt")), QByteArray("new"));
    }
    ::umask(previousMask);
    EXPECT_EQ(created, (std::vector<mode_t>{0600, 0600}));
    EXPECT_EQ(modeOf(target_), 0644u);
    EXPECT_EQ(modeOf(folder_.filePath(QStringLiteral("novo.txt"))), 0640u);
}

// A link to a file that is not there yet makes that file and stays a link; so does a chain of
// links, relative or absolute. A loop of links is an error.
TEST_F(WholeFile, ADanglingLinkLeadsToTheFileItNamesAndALoopIsAnError)
{
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("outra")));
    const QString relative = folder_.filePath(QStringLiteral("atalho.pdf"));
    const QString chained = folder_.filePath(QStringLiteral("segundo.pdf"));
    const QString absolute = folder_.filePath(QStringLiteral("absoluto.pdf"));
    ASSERT_EQ(::symlink("nao-existe.pdf", QFile::encodeName(relative).constData()), 0);
    ASSERT_EQ(::symlink("atalho.pdf", QFile::encodeName(chained).constData()), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(folder_.filePath(QStringLiteral("outra/final.pdf"))).constData(),
                        QFile::encodeName(absolute).constData()),
              0);

    writeWholeFile(chained, QByteArray("through two links"));
    writeWholeFile(absolute, QByteArray("through an absolute link"));
    QFile made(folder_.filePath(QStringLiteral("nao-existe.pdf")));
    ASSERT_TRUE(made.open(QIODevice::ReadOnly));
    EXPECT_EQ(made.readAll(), "through two links");
    QFile elsewhere(folder_.filePath(QStringLiteral("outra/final.pdf")));
    ASSERT_TRUE(elsewhere.open(QIODevice::ReadOnly));
    EXPECT_EQ(elsewhere.readAll(), "through an absolute link");
    for (const QString& link : {relative, chained, absolute})
        EXPECT_TRUE(QFileInfo(link).isSymLink()) << link.toStdString();

    const QString loop = folder_.filePath(QStringLiteral("laco.pdf"));
    ASSERT_EQ(::symlink("laco.pdf", QFile::encodeName(loop).constData()), 0);
    try {
        writeWholeFile(loop, QByteArray("x"));
        ADD_FAILURE() << "no error raised";
    } catch (const FileError& error) {
        EXPECT_EQ(error.cause(), "Too many levels of symbolic links");
    }
    EXPECT_EQ(folderEntries(), (QStringList{"absoluto.pdf", "atalho.pdf", "laco.pdf", "nao-existe.pdf", "outra",
                                            "saida.pdf", "segundo.pdf"}));
}

// The file a link leads to is found once: a link turned elsewhere while the file is written does
// not send the content to another file.
TEST_F(WholeFile, ALinkTurnedElsewhereWhileWritingDoesNotRedirectTheFile)
{
    const QString other = folder_.filePath(QStringLiteral("outro.pdf"));
    writeWholeFile(other, QByteArray("the other file"));
    const QString link = folder_.filePath(QStringLiteral("atalho.pdf"));
    ASSERT_TRUE(QFile::link(target_, link));
    {
        AfterCreate turner([&](int) {
            ASSERT_TRUE(QFile::remove(link));
            ASSERT_TRUE(QFile::link(other, link));
        });
        writeWholeFile(link, QByteArray("new"));
    }
    EXPECT_EQ(content(), "new");
    QFile untouched(other);
    ASSERT_TRUE(untouched.open(QIODevice::ReadOnly));
    EXPECT_EQ(untouched.readAll(), "the other file");
}

// A set of files replaces the earlier set only once every new file is written: a failure on the
// way, here the third file's disk full, leaves every earlier file as it was.
TEST_F(WholeFile, ASetOfFilesReplacesTheEarlierSetOnlyWhenEveryFileIsWritten)
{
    const QStringList paths{folder_.filePath("p1"), folder_.filePath("p2"), folder_.filePath("p3")};
    writeWholeFiles(paths, [](qsizetype i, WholeFileWriter& writer) { writer.append("old " + QByteArray::number(i)); });
    const auto contents = [&] {
        QStringList texts;
        for (const QString& path : paths) {
            QFile file(path);
            texts << (file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<missing>"));
        }
        return texts;
    };
    {
        ScopedFileFaults faults;
        faults.failCall(Call::Write, 3, ENOSPC);
        try {
            writeWholeFiles(paths, [](qsizetype i, WholeFileWriter& writer) { writer.append("new " + QByteArray::number(i)); });
            ADD_FAILURE() << "no error raised";
        } catch (const FileError& error) {
            EXPECT_EQ(error.path(), paths.at(2));
            EXPECT_EQ(error.cause(), "No space left on device");
        }
        EXPECT_EQ(faults.count(Call::Rename), 0);
    }
    EXPECT_EQ(contents(), (QStringList{"old 0", "old 1", "old 2"}));
    EXPECT_EQ(folderEntries(), (QStringList{"p1", "p2", "p3", "saida.pdf"}));
    writeWholeFiles(paths, [](qsizetype i, WholeFileWriter& writer) { writer.append("new " + QByteArray::number(i)); });
    EXPECT_EQ(contents(), (QStringList{"new 0", "new 1", "new 2"}));
}

// A set is written all or none also when a target cannot be replaced once the others are: each
// one replaced before it gets its earlier file back, or is removed again where there was none,
// and no second name is left behind. An earlier file that cannot be put back stays under its
// second name, which the error names.
TEST_F(WholeFile, ATargetThatCannotBeReplacedPutsBackTheOnesReplacedBeforeIt)
{
    // The system's calls, but a rename over the chosen target fails, and so may every rename that
    // puts an earlier file back.
    class FailingRenames : public ScopedFileFaults {
    public:
        FailingRenames(QString over, bool putBackFails) : over_(std::move(over)), putBackFails_(putBackFails) {}
        int rename(const char* from, const char* to) override
        {
            const bool putBack = QByteArray(from).endsWith(".kept");
            if (putBack ? putBackFails_ : QFile::decodeName(to) == over_) {
                errno = putBack ? EBUSY : EACCES;
                return -1;
            }
            return ScopedFileFaults::rename(from, to);
        }

    private:
        QString over_;
        bool putBackFails_;
    };
    const QStringList paths{folder_.filePath("p1"), folder_.filePath("p2"), folder_.filePath("p3")};
    const auto read = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<missing>");
    };
    const auto contents = [&] {
        QStringList texts;
        for (const QString& path : paths)
            texts << read(path);
        return texts;
    };
    const auto writeNew = [&] {
        writeWholeFiles(paths, [](qsizetype i, WholeFileWriter& writer) { writer.append("new " + QByteArray::number(i)); });
    };
    struct Case {
        const char* what;
        QStringList earlier; // the earlier set, "<missing>" for a file not there
        QString failingTarget;
        bool putBackFails;
        QString cause; // how the error's cause starts
        QStringList after;
        QStringList keptAside; // the earlier files left under their second names
    };
    const Case cases[] = {
        {"the last target fails", {"old 0", "old 1", "old 2"}, paths.at(2), false, "Permission denied",
         {"old 0", "old 1", "old 2"}, {}},
        {"the second target fails", {"old 0", "old 1", "old 2"}, paths.at(1), false, "Permission denied",
         {"old 0", "old 1", "old 2"}, {}},
        {"the first target was new", {"<missing>", "old 1", "old 2"}, paths.at(2), false, "Permission denied",
         {"<missing>", "old 1", "old 2"}, {}},
        {"the earlier files cannot be put back", {"old 0", "old 1", "old 2"}, paths.at(2), true,
         "Permission denied; " + paths.at(1) + " could not be put back (Device or resource busy): its earlier file is "
             + folder_.path() + "/.p2.",
         {"new 0", "new 1", "old 2"}, {"old 0", "old 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (qsizetype i = 0; i < paths.size(); ++i) {
            QFile::remove(paths.at(i));
            if (c.earlier.at(i) != "<missing>")
                writeWholeFile(paths.at(i), c.earlier.at(i).toUtf8());
        }
        {
            FailingRenames faults(c.failingTarget, c.putBackFails);
            try {
                writeNew();
                ADD_FAILURE() << "no error raised";
            } catch (const FileError& error) {
                EXPECT_EQ(error.path(), c.failingTarget);
                EXPECT_TRUE(error.cause().startsWith(c.cause)) << error.cause().toStdString();
            }
        }
        EXPECT_EQ(contents(), c.after);
        QStringList keptAside;
        for (const QString& name : folderEntries())
            if (name.endsWith(".kept")) {
                keptAside << read(folder_.filePath(name));
                QFile::remove(folder_.filePath(name));
            }
        keptAside.sort();
        EXPECT_EQ(keptAside, c.keptAside);
        EXPECT_EQ(folderEntries(), (QStringList{"p1", "p2", "p3", "saida.pdf"}).mid(c.after.at(0) == "<missing>" ? 1 : 0));
    }
    writeNew();
    EXPECT_EQ(contents(), (QStringList{"new 0", "new 1", "new 2"}));
    EXPECT_EQ(folderEntries(), (QStringList{"p1", "p2", "p3", "saida.pdf"}));
}

// A set of two or more files whose earlier file cannot be kept (a file system without hard links)
// is refused before any target is replaced; a set of one file keeps nothing and needs no link.
TEST_F(WholeFile, ASetWhoseEarlierFileCannotBeKeptIsRefusedBeforeAnythingIsReplaced)
{
    const QStringList pair{folder_.filePath("espelho.txt"), target_};
    writeWholeFile(pair.at(0), QByteArray("old text"));
    {
        ScopedFileFaults faults;
        faults.failCall(Call::Link, 1, EPERM);
        try {
            writeWholeFiles(pair, [](qsizetype i, WholeFileWriter& writer) { writer.append(i == 0 ? "new text" : "new pdf"); });
            ADD_FAILURE() << "no error raised";
        } catch (const FileError& error) {
            EXPECT_EQ(error.path(), pair.at(0));
            EXPECT_EQ(error.cause(), "its earlier file cannot be kept until the whole set is written: Operation not permitted");
        }
        EXPECT_EQ(faults.count(Call::Rename), 0);
        writeWholeFiles({target_}, [](qsizetype, WholeFileWriter& writer) { writer.append("alone"); });
        EXPECT_EQ(faults.count(Call::Link), 1);
    }
    QFile text(pair.at(0));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_EQ(text.readAll(), "old text");
    EXPECT_EQ(content(), "alone");
    EXPECT_EQ(folderEntries(), (QStringList{"espelho.txt", "saida.pdf"}));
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
