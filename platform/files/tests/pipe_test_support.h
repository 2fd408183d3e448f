#pragma once

// Pipes in the place of a file, for the tests of readers that must refuse them without waiting.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform::files::testing {

// Makes a pipe under the name; false when the system refuses.
inline bool makePipe(const QString& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// A program that holds a pipe open for writing and never writes, while this lives: a reader that
// took the pipe for a file would wait on it forever.
class IdleWriter {
public:
    explicit IdleWriter(const QString& pipe) : fd_(::open(QFile::encodeName(pipe).constData(), O_RDWR | O_NONBLOCK)) {}
    ~IdleWriter()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    IdleWriter(const IdleWriter&) = delete;
    IdleWriter& operator=(const IdleWriter&) = delete;

    bool isOpen() const { return fd_ >= 0; }

private:
    int fd_;
};

// Runs `read`, which reads the pipe `pipe` that no program writes into, on a thread of its own and
// returns what it returns. A reader that waits for a writer is a failure: writers then come along
// until it ends, long after a refusal would have come, so that the test fails rather than hangs.
template <class Read>
auto readWithoutAWriter(const QString& pipe, Read read) -> decltype(read())
{
    auto reading = std::async(std::launch::async, std::move(read));
    if (reading.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        ADD_FAILURE() << "the reader waited for a writer to " << pipe.toStdString();
        const QByteArray path = QFile::encodeName(pipe);
        while (reading.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
            const int writer = ::open(path.constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
        }
    }
    return reading.get();
}

} // namespace platform::files::testing
