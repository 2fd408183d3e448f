#include "platform/files/whole_file.h"

#include "platform/files/file_calls.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::files {

namespace {

constexpr qsizetype kBufferSize = 64 * 1024;

QString causeOf(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// A symbolic link is kept: the file it leads to is replaced.
QString resolvedTarget(const QString& target)
{
    const QFileInfo info(target);
    if (info.isSymLink()) {
        const QString final = info.canonicalFilePath();
        if (!final.isEmpty())
            return final;
    }
    return target;
}

// A hidden name beside the target that no other writer picks; a name too long to extend gets a
// short one of its own.
QString temporaryName(const QFileInfo& target)
{
    const QString suffix = QStringLiteral(".%1.part").arg(QRandomGenerator::global()->generate64(), 0, 36);
    QString name = u'.' + target.fileName() + suffix;
    if (QFile::encodeName(name).size() > 240)
        name = QStringLiteral(".quadrel") + suffix;
    return target.dir().filePath(name);
}

} // namespace

FileError::FileError(QString path, QString cause)
    : std::runtime_error("Cannot write the file " + path.toStdString() + ": " + cause.toStdString())
    , path_(std::move(path))
    , cause_(std::move(cause))
{
}

WholeFileWriter::WholeFileWriter(const QString& target) : target_(target)
{
    const QFileInfo resolved(resolvedTarget(target));
    struct stat existing {};
    const QByteArray resolvedName = QFile::encodeName(resolved.filePath());
    const bool exists = ::stat(resolvedName.constData(), &existing) == 0;
    // A file the user may not write is not replaced behind its back, though its folder allows it.
    if (exists && S_ISREG(existing.st_mode) && ::access(resolvedName.constData(), W_OK) != 0)
        throw FileError(target_, causeOf(errno));
    for (int attempt = 0; fd_ < 0; ++attempt) {
        temporary_ = temporaryName(resolved);
        fd_ = fileCalls().create(QFile::encodeName(temporary_).constData(), 0666);
        if (fd_ < 0 && (errno != EEXIST || attempt == 100))
            throw FileError(target_, causeOf(errno));
    }
    // The new file keeps the permissions of the one it replaces; a new one gets the usual ones.
    if (exists && S_ISREG(existing.st_mode))
        (void)::fchmod(fd_, existing.st_mode & 07777);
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

void WholeFileWriter::commit()
{
    if (committed_)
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
    if (fileCalls().rename(QFile::encodeName(temporary_).constData(),
                           QFile::encodeName(resolvedTarget(target_)).constData()) != 0)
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

} // namespace platform::files
