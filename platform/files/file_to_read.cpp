/*
 * Opens a file and checks the open descriptor rather than the name, so the check holds for the
 * very file that is read. openFileToRead() then passes that descriptor to a QFile.
 */
#include "platform/files/file_to_read.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::files {

FileToRead::Refused::Refused(int error)
    : std::runtime_error(error == 0 ? std::string("it is not a regular file") : std::string(std::strerror(error)))
    , error_(error)
{
}

FileToRead::FileToRead(const QString& path)
{
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0)
        throw Refused(errno);
    struct stat info {};
    // Holds errno if fstat() failed, 0 for something other than a regular file, and -1 when all is
    // well.
    const int cause = ::fstat(fd_, &info) != 0 ? errno : S_ISREG(info.st_mode) ? -1 : 0;
    // The destructor does not run when the constructor throws, so the descriptor is closed here.
    if (cause >= 0) {
        ::close(fd_);
        throw Refused(cause);
    }
    size_ = info.st_size;
}

FileToRead::~FileToRead()
{
    if (fd_ >= 0)
        ::close(fd_);
}

int FileToRead::release()
{
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

std::unique_ptr<QFile> openFileToRead(const QString& path)
{
    FileToRead opened(path);
    auto file = std::make_unique<QFile>(path);
    if (!file->open(opened.descriptor(), QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle))
        throw FileToRead::Refused(EBADF);
    // Only now does the QFile own the descriptor; without this it would be closed twice.
    opened.release();
    return file;
}

} // namespace platform::files
