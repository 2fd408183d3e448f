#include "platform/files/file_to_read.h"
#include "platform/files/tests/pipe_test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using platform::files::FileToRead;

namespace {

// The error number a refused open reports, with its text; -1 when the file opened.
std::pair<int, std::string> refusal(const QString& path)
{
    try {
        const FileToRead file(path);
        return {-1, {}};
    } catch (const FileToRead::Refused& refused) {
        return {refused.error(), refused.what()};
    }
}

} // namespace

TEST(FileToRead, ARegularFileOpensWithItsSizeAndCanBeHandedOn)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("texto.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("linha\n");
    file.close();

    int handedOn = -1;
    {
        FileToRead opened(path);
        EXPECT_EQ(opened.size(), 6);
        char first = 0;
        EXPECT_EQ(::read(opened.descriptor(), &first, 1), 1);
        EXPECT_EQ(first, 'l');
        handedOn = opened.release();
        EXPECT_EQ(opened.descriptor(), -1);
    }
    // Handed on, the file stays open after the object has gone.
    char next = 0;
    EXPECT_EQ(::read(handedOn, &next, 1), 1);
    EXPECT_EQ(next, 'i');
    EXPECT_EQ(::close(handedOn), 0);
}

// Whatever is not a regular file is refused as such, a pipe without a writer included (without
// waiting for one: should the open wait, a writer comes along long after a refusal would have
// come, so that the test fails rather than hangs); a name that leads nowhere gets the system's
// cause.
TEST(FileToRead, WhatIsNoRegularFileIsRefused)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString pipe = folder.filePath(QStringLiteral("pipe"));
    ASSERT_TRUE(platform::files::testing::makePipe(pipe));
    const QString toPipe = folder.filePath(QStringLiteral("link-to-pipe"));
    ASSERT_TRUE(QFile::link(pipe, toPipe));
    const QString subfolder = folder.filePath(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkdir(subfolder));
    for (const QString& path : {pipe, toPipe, subfolder, QStringLiteral("/dev/null")})
        EXPECT_EQ(platform::files::testing::readWithoutAWriter(pipe, [&] { return refusal(path); }),
                  std::make_pair(0, std::string("it is not a regular file")))
            << path.toStdString();
    EXPECT_EQ(refusal(folder.filePath(QStringLiteral("missing"))).first, ENOENT);
}
