#pragma once

#include <sys/types.h>

namespace platform::files {

// The operating system's file calls that the whole-file writer makes, behind one seam so that a
// test can make any of them fail. Each returns what the system call returns and leaves the cause
// in errno; this base class makes the system calls themselves.
class FileCalls {
public:
    virtual ~FileCalls();
    // Creates a new file for writing (O_EXCL): a file descriptor, or -1.
    virtual int create(const char* path, mode_t mode);
    // Whether the user may reach the file in the way `mode` asks (W_OK: write it): 0, or -1.
    virtual int access(const char* path, int mode);
    // Sets the permissions of an open file.
    virtual int changeMode(int fd, mode_t mode);
    virtual ssize_t write(int fd, const void* data, size_t size);
    virtual int sync(int fd);
    virtual int close(int fd);
    virtual int rename(const char* from, const char* to);
    // Gives the file `from` a second name `to` (a hard link): 0, or -1.
    virtual int link(const char* from, const char* to);
    virtual int remove(const char* path);
    // Opens a folder so that its entries can be synced to the disk: a file descriptor, or -1.
    virtual int openFolder(const char* path);
    // Syncs the entries of an open folder (a name just renamed in it) to the disk.
    virtual int syncFolder(int fd);
};

// The calls in use: the system's unless a test installed others.
FileCalls& fileCalls();
// Installs `calls` (nullptr restores the system's) and returns the ones it replaces. The caller
// keeps ownership.
FileCalls* installFileCalls(FileCalls* calls);

// Test helper: while it lives, the whole-file writer's calls fail on demand, each with the error
// number asked for; calls not asked to fail reach the system.
class ScopedFileFaults : public FileCalls {
public:
    enum class Call { Create, Write, Sync, Close, Rename, Access, ChangeMode, OpenFolder, SyncFolder, Link };

    ScopedFileFaults();
    ~ScopedFileFaults() override;
    ScopedFileFaults(const ScopedFileFaults&) = delete;
    ScopedFileFaults& operator=(const ScopedFileFaults&) = delete;

    // The n-th call of the kind from now on (1-based) fails with `error`; for writes, every later
    // write fails too, as a full disk stays full.
    ScopedFileFaults& failCall(Call call, int nth, int error);
    // The disk fills after `bytes` more bytes: the write that crosses the limit is cut short,
    // every write after it fails with ENOSPC.
    ScopedFileFaults& diskFullAfter(long long bytes);
    // Calls of the kind made so far, failed ones included.
    int count(Call call) const;

    int create(const char* path, mode_t mode) override;
    ssize_t write(int fd, const void* data, size_t size) override;
    int sync(int fd) override;
    int close(int fd) override;
    int rename(const char* from, const char* to) override;
    int link(const char* from, const char* to) override;
    int access(const char* path, int mode) override;
    int changeMode(int fd, mode_t mode) override;
    int openFolder(const char* path) override;
    int syncFolder(int fd) override;

private:
    static constexpr int kCalls = 10;

    bool failsNow(Call call);

    FileCalls* previous_;
    int counts_[kCalls] = {};
    int failAt_[kCalls] = {};
    int errors_[kCalls] = {};
    long long room_ = -1; // bytes left before the disk is full; -1: no limit
};

} // namespace platform::files
