#pragma once

#include "platform/files/file_error.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform::files {

// Writes a file whole or not at all. The content goes to a new temporary file beside the target
// (made readable by the user alone, then given the permissions of the file it replaces, less
// the set-user-id and set-group-id bits);
// commit() writes out what is buffered, syncs the file to the disk, closes it and only then
// renames it over the target, and then syncs the folder, so that the new name survives a power
// cut (a folder that cannot be synced leaves the write as it stands, the new content in place).
// Every write, the sync and the close are checked. A failure
// anywhere, or a writer dropped without commit(), removes the temporary file and leaves the
// target as it was. A symbolic link stays: the file it leads to is the one replaced, or made.
//
// As a QIODevice (open for writing, sequential) it serves writers that take a device and may not
// check what their writes return: a failing write returns -1 there, and commit() raises it.
class WholeFileWriter : public QIODevice {
public:
    // Throws FileError when the target is a file the user may not write, is there but is not a
    // regular file (a folder, a device, a pipe or a socket, also behind a link), or when the
    // temporary file cannot be created.
    explicit WholeFileWriter(const QString& target);
    ~WholeFileWriter() override;
    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;

    const QString& target() const { return target_; }
    // The temporary file, for a library that writes only to a file it opens by name itself;
    // its writes and the writer's own are not to be mixed.
    const QString& temporaryPath() const { return temporary_; }

    // Appends the bytes; throws FileError when they cannot be written.
    void append(const char* data, qint64 size);
    void append(const QByteArray& bytes) { append(bytes.constData(), bytes.size()); }
    // A write has failed; commit() will raise it.
    bool failed() const { return error_ != 0; }
    // Writes out what is buffered, syncs the file to the disk and closes it, without taking it
    // over the target yet; commit() then only renames it. Throws FileError as commit() does.
    void finish();
    // Makes the file the target's content; throws FileError with the system's cause when any
    // step failed, and then the target is as it was.
    void commit();

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    friend void writeWholeFiles(const QStringList&, const std::function<void(qsizetype, WholeFileWriter&)>&);

    void writeOut();
    // Renames the finished file over the target, without syncing its folder yet.
    void replaceTarget();
    [[noreturn]] void fail(int error);
    void discard();

    QString target_;
    QByteArray finalTarget_; // the file replaced: the target, or the file its link leads to
    QString temporary_;
    int fd_ = -1;
    int error_ = 0;
    bool finished_ = false;
    bool committed_ = false;
    QByteArray buffer_;
};

// Writes the bytes into the file `path`, whole or not at all.
void writeWholeFile(const QString& path, const QByteArray& bytes);
// Lets `produce` write the content into the writer, then commits it. When `produce` throws, the
// target stays as it was and the exception goes on.
void writeWholeFile(const QString& path, const std::function<void(WholeFileWriter&)>& produce);
// Writes a set of files that belong together, all or none: `produce` writes the content of
// paths[i] into the writer it is given with i. Every file is written and synced to the disk before
// the first one replaces its target, and each target but the last keeps its earlier file under a
// second, hidden name beside it until the whole set stands. When a target cannot be replaced, the
// ones replaced before it get their earlier files back (a target that had none is removed again),
// and the error names the file that failed. The guarantee covers failures the process sees, not a
// crash: a power cut or a kill between two renames leaves the targets renamed so far new, the rest
// as they were, and the earlier files under their hidden names. On a file system without hard
// links, a set that would replace an earlier file before its last target is refused before
// anything is replaced.
void writeWholeFiles(const QStringList& paths, const std::function<void(qsizetype, WholeFileWriter&)>& produce);

} // namespace platform::files
