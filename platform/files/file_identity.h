#pragma once

#include <QString>

#include <optional>
#include <sys/types.h>

namespace platform::files {

// Which file a name leads to: its device and its number there, the same for every name of one
// file. A file the whole-file writer puts in place of another is always another file: it is made
// while the one it replaces still exists.
struct FileIdentity {
    dev_t device = 0;
    ino_t number = 0;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The regular file at `path`, links followed; none when nothing is there or what is there is no
// regular file (a folder, a pipe, a device, a socket).
std::optional<FileIdentity> regularFileAt(const QString& path);

} // namespace platform::files
