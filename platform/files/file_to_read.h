#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>
#include <stdexcept>

class QFile;

namespace platform::files {

// A file opened for reading. It is opened without waiting for it, so that a pipe in the file's
// place is refused rather than waited on for a writer, and what was opened is then checked to be
// a regular file, whatever stood under the name when the caller looked: a pipe, a device, a
// socket or a folder is no file to read. The file is closed when this goes, unless it was handed
// on with release().
class FileToRead {
public:
    // Why a file could not be opened for reading: the system's cause (what() is its text), or
    // none where the name holds something other than a regular file ("it is not a regular file").
    class Refused : public std::runtime_error {
    public:
        explicit Refused(int error);
        // The system's error number; 0 where the name holds no regular file.
        int error() const { return error_; }
        bool notRegularFile() const { return error_ == 0; }

    private:
        int error_;
    };

    // Throws Refused.
    explicit FileToRead(const QString& path);
    ~FileToRead();
    FileToRead(const FileToRead&) = delete;
    FileToRead& operator=(const FileToRead&) = delete;

    int descriptor() const { return fd_; }
    // The file's size when it was opened.
    qint64 size() const { return size_; }
    // Hands the open file on: whoever takes the descriptor closes it.
    int release();

private:
    int fd_ = -1;
    qint64 size_ = 0;
};

// The file opened as FileToRead opens it, handed to a QFile that reads it without a buffer of its
// own and closes it when it goes. Throws FileToRead::Refused.
std::unique_ptr<QFile> openFileToRead(const QString& path);

} // namespace platform::files
