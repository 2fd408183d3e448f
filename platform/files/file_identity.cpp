/*
 * Turns one stat() of a name into a device and inode pair; a failing stat() and a non-regular file
 * both give nullopt.
 */
#include "platform/files/file_identity.h"

#include <QFile>

#include <sys/stat.h>

namespace platform::files {

std::optional<FileIdentity> regularFileAt(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return FileIdentity{info.st_dev, info.st_ino};
}

} // namespace platform::files
