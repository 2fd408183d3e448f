/*
 * Sends file calls to the operating system, or lets a test make chosen ones fail. Callers get the
 * object in use from fileCalls(), which reads the single pointer kept by installed(). A
 * ScopedFileFaults installs itself when made and puts back its predecessor when it goes, so nested
 * ones must end in reverse order. Its overrides ask failsNow(), which counts the call, before they
 * reach the base class; remove() is not overridden, so it is neither counted nor made to fail.
 */
#include "platform/files/file_calls.h"

#include <cerrno>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::files {

namespace {

// Returned by reference so that installFileCalls() can assign through it; nullptr stands for the
// system's calls.
FileCalls*& installed()
{
    static FileCalls* calls = nullptr;
    return calls;
}

} // namespace

FileCalls::~FileCalls() = default;

int FileCalls::create(const char* path, mode_t mode)
{
    // The process's umask still narrows `mode` here, which it does not do in changeMode().
    return ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
}

int FileCalls::access(const char* path, int mode)
{
    return ::access(path, mode);
}

int FileCalls::changeMode(int fd, mode_t mode)
{
    return ::fchmod(fd, mode);
}

ssize_t FileCalls::write(int fd, const void* data, size_t size)
{
    // May write fewer bytes than asked without an error, so the caller has to go on with the rest.
    return ::write(fd, data, size);
}

int FileCalls::sync(int fd)
{
    return ::fsync(fd);
}

int FileCalls::close(int fd)
{
    return ::close(fd);
}

int FileCalls::rename(const char* from, const char* to)
{
    return ::rename(from, to);
}

int FileCalls::link(const char* from, const char* to)
{
    return ::link(from, to);
}

int FileCalls::remove(const char* path)
{
    return ::unlink(path);
}

int FileCalls::openFolder(const char* path)
{
    return ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

int FileCalls::syncFolder(int fd)
{
    return ::fsync(fd);
}

FileCalls& fileCalls()
{
    static FileCalls system;
    FileCalls* calls = installed();
    return calls ? *calls : system;
}

FileCalls* installFileCalls(FileCalls* calls)
{
    FileCalls* previous = installed();
    installed() = calls;
    return previous;
}

ScopedFileFaults::ScopedFileFaults() : previous_(installFileCalls(this)) {}

ScopedFileFaults::~ScopedFileFaults()
{
    installFileCalls(previous_);
}

ScopedFileFaults& ScopedFileFaults::failCall(Call call, int nth, int error)
{
    // The enumerator is the index into all three arrays, so kCalls must grow along with Call.
    const int kind = static_cast<int>(call);
    // Stored as an absolute call number: after 2 calls, nth = 1 gives 3. A second request for the
    // same kind replaces the first.
    failAt_[kind] = counts_[kind] + nth;
    errors_[kind] = error;
    return *this;
}

ScopedFileFaults& ScopedFileFaults::diskFullAfter(long long bytes)
{
    room_ = bytes;
    return *this;
}

int ScopedFileFaults::count(Call call) const
{
    return counts_[static_cast<int>(call)];
}

bool ScopedFileFaults::failsNow(Call call)
{
    const int kind = static_cast<int>(call);
    const int number = ++counts_[kind];
    // 0 means no failure was asked for. With 3 stored, only the third sync fails, but the third
    // write and all later ones do.
    const bool fails = failAt_[kind] > 0 && (number == failAt_[kind] || (call == Call::Write && number > failAt_[kind]));
    if (fails)
        errno = errors_[kind];
    return fails;
}

int ScopedFileFaults::create(const char* path, mode_t mode)
{
    return failsNow(Call::Create) ? -1 : FileCalls::create(path, mode);
}

ssize_t ScopedFileFaults::write(int fd, const void* data, size_t size)
{
    if (failsNow(Call::Write))
        return -1;
    if (room_ < 0)
        return FileCalls::write(fd, data, size);
    if (room_ == 0) {
        errno = ENOSPC;
        return -1;
    }
    // With 10 bytes of room a write of 16 passes on 10 and returns 10; the next one finds no room
    // and gets ENOSPC.
    const ssize_t written = FileCalls::write(fd, data, size < size_t(room_) ? size : size_t(room_));
    // Only what the system really wrote uses up room; an error leaves it as it was.
    if (written > 0)
        room_ -= written;
    return written;
}

int ScopedFileFaults::sync(int fd)
{
    return failsNow(Call::Sync) ? -1 : FileCalls::sync(fd);
}

int ScopedFileFaults::close(int fd)
{
    // A failing close still releases the descriptor, as the system's does.
    if (failsNow(Call::Close)) {
        // The real close may overwrite errno, so the requested error is kept and put back.
        const int error = errno;
        FileCalls::close(fd);
        errno = error;
        return -1;
    }
    return FileCalls::close(fd);
}

int ScopedFileFaults::rename(const char* from, const char* to)
{
    return failsNow(Call::Rename) ? -1 : FileCalls::rename(from, to);
}

int ScopedFileFaults::link(const char* from, const char* to)
{
    return failsNow(Call::Link) ? -1 : FileCalls::link(from, to);
}

int ScopedFileFaults::access(const char* path, int mode)
{
    return failsNow(Call::Access) ? -1 : FileCalls::access(path, mode);
}

int ScopedFileFaults::changeMode(int fd, mode_t mode)
{
    return failsNow(Call::ChangeMode) ? -1 : FileCalls::changeMode(fd, mode);
}

int ScopedFileFaults::openFolder(const char* path)
{
    return failsNow(Call::OpenFolder) ? -1 : FileCalls::openFolder(path);
}

int ScopedFileFaults::syncFolder(int fd)
{
    return failsNow(Call::SyncFolder) ? -1 : FileCalls::syncFolder(fd);
}

} // namespace platform::files
