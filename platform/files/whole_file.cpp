#include "platform/files/whole_file.h"

#include "platform/files/file_calls.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform::files {

namespace {

constexpr qsizetype kBufferSize = 64 * 1024;

QString causeOf(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The file a target names: a symbolic link is followed to the file it leads to, which then is the
// one replaced, also when it does not exist yet; the link stays as it is.
QByteArray finalTarget(const QString& target)
{
    constexpr int kMostLinks = 40; // as the system follows them
    QByteArray path = QFile::encodeName(target);
    for (int links = 0;; ++links) {
        struct stat info {};
        if (::lstat(path.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        if (links == kMostLinks)
            throw FileError(target, causeOf(ELOOP));
        QByteArray next(qsizetype(PATH_MAX), Qt::Uninitialized);
        const ssize_t size = ::readlink(path.constData(), next.data(), size_t(next.size()));
        if (size < 0 || size == next.size())
            throw FileError(target, causeOf(size < 0 ? errno : ENAMETOOLONG));
        next.truncate(size);
        const qsizetype folderEnd = path.lastIndexOf('/');
        if (!next.startsWith('/') && folderEnd >= 0)
            next.prepend(path.left(folderEnd + 1));
        path = next;
    }
}

// The permissions a new file gets: read and write for all, less the process's umask.
mode_t usualMode()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return 0666 & ~mode_t(mask);
            }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// A hidden name beside the target that no other writer picks, ending in `ending`; a name too long
// to extend gets a short one of its own.
QString temporaryName(const QFileInfo& target, QLatin1StringView ending = QLatin1StringView(".part"))
{
    const QString suffix = QStringLiteral(".%1").arg(QRandomGenerator::global()->generate64(), 0, 36) + ending;
    QString name = u'.' + target.fileName() + suffix;
    if (QFile::encodeName(name).size() > 240)
        name = QStringLiteral(".quadrel") + suffix;
    return target.dir().filePath(name);
}

// Syncs the folder that holds `file` to the disk, so that a name just renamed in it survives a
// power cut, as the database engine does after it renames. By then the new content is whole in
// its place and the rename has been made: a folder that cannot be opened (one the user may write
// but not read) or synced (a file system that does not sync folders) is left as it is, and the
// write stands, as it does for the database engine.
void syncFolderOf(const QByteArray& file)
{
    const qsizetype end = file.lastIndexOf('/');
    const QByteArray folder = end < 0 ? QByteArray(".") : end == 0 ? QByteArray("/") : file.left(end);
    const int fd = fileCalls().openFolder(folder.constData());
    if (fd < 0)
        return;
    fileCalls().syncFolder(fd);
    fileCalls().close(fd);
}

// The file a target held before a set of files replaced it, kept under a second name (a hard link)
// beside it until the whole set stands; the second name goes with this object.
class EarlierFile {
public:
    // Throws FileError when there is a file and it cannot be given the second name.
    EarlierFile(const QString& shownTarget, const QByteArray& target)
        : shown_(shownTarget)
        , target_(target)
    {
        const QFileInfo resolved(QFile::decodeName(target_));
        for (int attempt = 0;; ++attempt) {
            const QByteArray kept = QFile::encodeName(temporaryName(resolved, QLatin1StringView(".kept")));
            if (fileCalls().link(target_.constData(), kept.constData()) == 0) {
                kept_ = kept;
                return;
            }
            if (errno == ENOENT)
                return; // no earlier file: the target is new
            if (errno != EEXIST || attempt == 100)
                throw FileError(shown_, QStringLiteral("its earlier file cannot be kept until the whole set is written: ")
                                            + causeOf(errno));
        }
    }
    ~EarlierFile()
    {
        if (!kept_.isEmpty())
            fileCalls().remove(kept_.constData());
    }
    EarlierFile(const EarlierFile&) = delete;
    EarlierFile& operator=(const EarlierFile&) = delete;

    // Makes the target what it was: the earlier file back under its name, or no file where there
    // was none. Returns what could not be done, or an empty text.
    QString putBack()
    {
        if (kept_.isEmpty()) {
            if (fileCalls().remove(target_.constData()) == 0 || errno == ENOENT)
                return {};
            return QStringLiteral("%1 could not be removed again: %2").arg(shown_, causeOf(errno));
        }
        if (fileCalls().rename(kept_.constData(), target_.constData()) != 0) {
            const QString failed = QStringLiteral("%1 could not be put back (%2): its earlier file is %3")
                                       .arg(shown_, causeOf(errno), QFile::decodeName(kept_));
            kept_.clear(); // the only copy of the earlier file now: it stays
            return failed;
        }
        kept_.clear();
        syncFolderOf(target_);
        return {};
    }

private:
    QString shown_;
    QByteArray target_;
    QByteArray kept_; // empty: no second name (none made, or the earlier file is back)
};

} // namespace

FileError::FileError(QString path, QString cause)
    : std::runtime_error("Cannot write the file " + path.toStdString() + ": " + cause.toStdString())
    , path_(std::move(path))
    , cause_(std::move(cause))
{
}

WholeFileWriter::WholeFileWriter(const QString& target)
    : target_(target)
    , finalTarget_(finalTarget(target))
{
    struct stat existing {};
    const bool exists = ::stat(finalTarget_.constData(), &existing) == 0;
    // Only a regular file is replaced: a device, a pipe or a socket in its place would become a
    // plain file, which for a device such as /dev/null breaks the system for every other program.
    if (exists && S_ISDIR(existing.st_mode))
        throw FileError(target_, causeOf(EISDIR));
    if (exists && !S_ISREG(existing.st_mode))
        throw FileError(target_, QStringLiteral("it is not a regular file"));
    // A file the user may not write is not replaced behind its back, though its folder allows it.
    if (exists && fileCalls().access(finalTarget_.constData(), W_OK) != 0)
        throw FileError(target_, causeOf(errno));
    const QFileInfo resolved(QFile::decodeName(finalTarget_));
    // Only the user may read the new content until it has the permissions it is meant to have.
    for (int attempt = 0; fd_ < 0; ++attempt) {
        temporary_ = temporaryName(resolved);
        fd_ = fileCalls().create(QFile::encodeName(temporary_).constData(), 0600);
        if (fd_ < 0 && (errno != EEXIST || attempt == 100)) {
            const int error = errno;
            temporary_.clear();
            throw FileError(target_, causeOf(error));
        }
    }
    // The new file keeps the permissions of the one it replaces, but never its set-user-id and
    // set-group-id bits: the new file belongs to whoever writes it, who would hand out their own
    // rights with it. A new file gets the usual permissions.
    const mode_t kept = existing.st_mode & 07777 & ~mode_t(S_ISUID | S_ISGID);
    if (fileCalls().changeMode(fd_, exists ? kept : usualMode()) != 0)
        fail(errno);
    buffer_.reserve(kBufferSize);
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

WholeFileWriter::~WholeFileWriter()
{
    if (!committed_)
        discard();
}

void WholeFileWriter::append(const char* data, qint64 size)
{
    if (writeData(data, size) < 0)
        fail(error_);
}

qint64 WholeFileWriter::writeData(const char* data, qint64 size)
{
    if (error_ != 0 || fd_ < 0)
        return -1;
    if (buffer_.size() + size > kBufferSize)
        writeOut();
    if (error_ == 0 && size >= kBufferSize) {
        buffer_ = QByteArray::fromRawData(data, size);
        writeOut();
    } else if (error_ == 0) {
        buffer_.append(data, size);
    }
    return error_ != 0 ? -1 : size;
}

void WholeFileWriter::writeOut()
{
    const char* next = buffer_.constData();
    qint64 left = buffer_.size();
    while (left > 0 && error_ == 0) {
        const ssize_t written = fileCalls().write(fd_, next, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            error_ = written < 0 ? errno : ENOSPC; // a write that takes nothing: the disk is full
            break;
        }
        next += written;
        left -= written;
    }
    buffer_.clear();
    if (buffer_.capacity() < kBufferSize)
        buffer_.reserve(kBufferSize);
}

void WholeFileWriter::finish()
{
    if (finished_ || committed_)
        return;
    if (fd_ < 0)
        fail(EBADF);
    writeOut();
    if (error_ != 0)
        fail(error_);
    if (fileCalls().sync(fd_) != 0)
        fail(errno);
    const int fd = fd_;
    fd_ = -1;
    if (fileCalls().close(fd) != 0)
        fail(errno);
    finished_ = true;
    buffer_ = QByteArray();
}

void WholeFileWriter::commit()
{
    if (committed_)
        return;
    replaceTarget();
    syncFolderOf(finalTarget_);
}

void WholeFileWriter::replaceTarget()
{
    if (committed_)
        return;
    finish();
    if (fileCalls().rename(QFile::encodeName(temporary_).constData(), finalTarget_.constData()) != 0)
        fail(errno);
    committed_ = true;
    QIODevice::close();
}

void WholeFileWriter::fail(int error)
{
    error_ = error;
    discard();
    throw FileError(target_, causeOf(error));
}

void WholeFileWriter::discard()
{
    if (fd_ >= 0) {
        fileCalls().close(fd_);
        fd_ = -1;
    }
    if (!temporary_.isEmpty()) {
        fileCalls().remove(QFile::encodeName(temporary_).constData());
        temporary_.clear();
    }
    if (isOpen())
        QIODevice::close();
}

void writeWholeFile(const QString& path, const QByteArray& bytes)
{
    WholeFileWriter writer(path);
    writer.append(bytes);
    writer.commit();
}

void writeWholeFile(const QString& path, const std::function<void(WholeFileWriter&)>& produce)
{
    WholeFileWriter writer(path);
    produce(writer);
    writer.commit();
}

void writeWholeFiles(const QStringList& paths, const std::function<void(qsizetype, WholeFileWriter&)>& produce)
{
    // A finished writer holds no open file, so a long set does not run out of descriptors.
    std::vector<std::unique_ptr<WholeFileWriter>> written;
    written.reserve(size_t(paths.size()));
    for (qsizetype i = 0; i < paths.size(); ++i) {
        auto writer = std::make_unique<WholeFileWriter>(paths.at(i));
        produce(i, *writer);
        writer->finish();
        written.push_back(std::move(writer));
    }
    // The last target is replaced only when every other one is, so its earlier file is never
    // needed again.
    std::vector<std::unique_ptr<EarlierFile>> earlier;
    for (std::size_t i = 0; i + 1 < written.size(); ++i)
        earlier.push_back(std::make_unique<EarlierFile>(written[i]->target_, written[i]->finalTarget_));
    for (std::size_t i = 0; i < written.size(); ++i) {
        try {
            written[i]->replaceTarget();
        } catch (const FileError& error) {
            QString cause = error.cause();
            for (std::size_t back = i; back-- > 0;)
                if (const QString failed = earlier[back]->putBack(); !failed.isEmpty())
                    cause += QStringLiteral("; ") + failed;
            throw FileError(error.path(), cause);
        }
    }
    for (const auto& writer : written)
        syncFolderOf(writer->finalTarget_);
}

} // namespace platform::files
