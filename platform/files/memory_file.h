#pragma once

#include <QString>

namespace platform::files {

class WholeFileWriter;

// A file that lives in memory only, for a library that writes only to a file it opens by name
// and cannot say why a write failed: the library writes here, where only memory can run out, and
// the content then reaches its real place through a whole-file writer, whose every write is
// checked and names the system's cause.
class MemoryFile {
public:
    // Throws std::runtime_error when the system cannot make one.
    MemoryFile();
    ~MemoryFile();
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    // A name under which the file can be opened, for reading or writing, while this object lives.
    QString path() const;
    // Appends the whole content to the writer; throws FileError as the writer does.
    void copyTo(WholeFileWriter& writer) const;

private:
    int fd_ = -1;
};

} // namespace platform::files
