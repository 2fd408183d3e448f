/*
 * Keeps a file in an anonymous memfd that is opened by name through /proc, and copies it to a
 * writer in pieces of up to 64 KiB.
 */
#include "platform/files/memory_file.h"

#include "platform/files/whole_file.h"

#include <QByteArray>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace platform::files {

MemoryFile::MemoryFile() : fd_(::memfd_create("quadrel-memory-file", MFD_CLOEXEC))
{
    if (fd_ < 0)
        throw std::runtime_error(std::string("Cannot make a file in memory: ") + std::strerror(errno));
}

MemoryFile::~MemoryFile()
{
    ::close(fd_);
}

QString MemoryFile::path() const
{
    // "self" is whichever process opens the name, so the path is good only within this one.
    return QStringLiteral("/proc/self/fd/%1").arg(fd_);
}

void MemoryFile::copyTo(WholeFileWriter& writer) const
{
    QByteArray chunk(qsizetype(64 * 1024), Qt::Uninitialized);
    for (off_t at = 0;;) {
        // pread() takes its own offset and leaves the descriptor's position alone, so each copy
        // starts at the first byte.
        const ssize_t read = ::pread(fd_, chunk.data(), size_t(chunk.size()), at);
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            throw std::runtime_error(std::string("Cannot read a file in memory: ") + std::strerror(errno));
        if (read == 0)
            return;
        writer.append(chunk.constData(), read);
        // Advances by what was read, so a short read loses nothing.
        at += read;
    }
}

} // namespace platform::files
