#pragma once

#include <QString>
#include <stdexcept>

namespace platform::files {

// A file that could not be written: the file meant and the operating system's own cause
// ("No space left on device"). The message reads "Cannot write the file <path>: <cause>".
class FileError : public std::runtime_error {
public:
    FileError(QString path, QString cause);

    const QString& path() const { return path_; }
    const QString& cause() const { return cause_; }

private:
    QString path_;
    QString cause_;
};

} // namespace platform::files
