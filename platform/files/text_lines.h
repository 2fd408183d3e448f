#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>
#include <stdexcept>
#include <string>

class QIODevice;

namespace platform::files {

// How the text of a file is read. A byte-order mark at the file's start names the encoding of
// the whole file; a file without one is read a line at a time: a line whose bytes are UTF-8 is
// UTF-8, and any other line is Windows-1252, the code page such files were written in on Windows.
enum class TextEncoding { ByLine, Utf8, Utf16LE, Utf16BE, Utf32LE, Utf32BE };

// "UTF-8", "UTF-16LE", "UTF-16BE", "UTF-32LE" or "UTF-32BE"; "UTF-8 or Windows-1252" for ByLine.
const char* encodingName(TextEncoding encoding);

// The encoding that the first bytes of a file name, and the bytes its mark takes (none without
// a mark).
struct ByteOrderMark {
    TextEncoding encoding = TextEncoding::ByLine;
    int size = 0;
};
ByteOrderMark byteOrderMark(QByteArrayView start);

// True when every byte is below 0x80: such bytes are the same text in every encoding read by line.
bool isAscii(QByteArrayView bytes);

// The text of one line's bytes (without its line end) in `encoding`; nothing when they are not
// text in it: a UTF-8 sequence broken, overlong or cut short, a UTF-16 surrogate without its
// pair, a UTF-32 value that is no character, or a code unit cut short. Read by line, any bytes
// are text.
std::optional<QString> lineText(QByteArrayView bytes, TextEncoding encoding);

// What ends a line: LF, CR LF, or CR alone, wherever they stand. The line that starts at unit
// `from` of `count` units (each read by `unitAt(i)`) ends at `end`, the first CR or LF from
// `from` (or `count` when there is none), and the next line starts at `next`; `next` is -1 when
// no line end was found, or when the last unit is a CR and `more` units may follow it (the CR of
// a CR LF whose LF is yet to come).
struct LineEnd {
    qsizetype end;
    qsizetype next;
};
template <class UnitAt>
LineEnd findLineEnd(qsizetype from, qsizetype count, bool more, const UnitAt& unitAt)
{
    for (qsizetype i = from; i < count; ++i) {
        const auto unit = unitAt(i);
        if (unit > u'\r' || (unit != u'\r' && unit != u'\n'))
            continue;
        if (unit == u'\n')
            return {i, i + 1};
        if (i + 1 < count)
            return {i, unitAt(i + 1) == u'\n' ? i + 2 : i + 1};
        return {i, more ? -1 : i + 1};
    }
    return {count, -1};
}

// The lines of a text, by the same line ends; a line end at the very end adds no empty line.
QList<QStringView> splitLines(QStringView text);

// Why the lines of a file could not be read. what() tells it in English: "line 3 is not UTF-8
// text", "it is larger than 8 MiB", or the system's cause of a failed read.
class TextFileError : public std::runtime_error {
public:
    enum class Kind { NotText, TooLarge, ReadFailed };
    TextFileError(Kind kind, const std::string& what, qint64 line = 0, TextEncoding encoding = TextEncoding::ByLine)
        : std::runtime_error(what), kind_(kind), line_(line), encoding_(encoding) {}

    Kind kind() const { return kind_; }
    // The line at fault (1-based), for NotText.
    qint64 line() const { return line_; }
    TextEncoding encoding() const { return encoding_; }

private:
    Kind kind_;
    qint64 line_;
    TextEncoding encoding_;
};

// The lines of a text file, read from a device a block at a time and handed out one by one: a
// file is never held whole, only the line at hand and the block it lies in. The device is open
// for reading, read from where it stands, and outlives this.
class TextLines {
public:
    struct Limits {
        // A line of more bytes than this (without its line end) is handed out cut after them, as
        // not whole, without reading the rest of it; -1: no limit.
        qint64 mostLineBytes = -1;
        // A file of more bytes than this, counted as they are read (so that a file that grows
        // while it is read is caught too), raises TooLarge; -1: no limit.
        qint64 mostFileBytes = -1;
    };

    explicit TextLines(QIODevice& device);
    TextLines(QIODevice& device, Limits limits);
    TextLines(const TextLines&) = delete;
    TextLines& operator=(const TextLines&) = delete;

    // Moves to the next line; false at the end of the file. Raises TextFileError (ReadFailed,
    // TooLarge).
    bool next();

    // The encoding of the file: known from the first call of next() on.
    TextEncoding encoding() const { return mark_.encoding; }
    // The line's bytes without its line end (and without the byte-order mark); valid until next().
    QByteArrayView bytes() const { return QByteArrayView(buffer_).sliced(lineStart_, lineSize_); }
    // The line's text; raises TextFileError (NotText) naming the line when its bytes are not in
    // the file's encoding.
    QString text() const;
    // The line's number, from 1.
    qint64 number() const { return number_; }
    // Where the line's bytes start, counted from where the device stood at the start.
    qint64 offset() const { return bufferOffset_ + lineStart_; }
    // The bytes read through the end of the line, its line end included.
    qint64 consumed() const { return bufferOffset_ + lineEnd_; }
    // False when the line was cut at the limit of bytes a line may have.
    bool whole() const { return whole_; }

    // The work done so far, for those who pin what reading a file costs: the blocks read from the
    // device (reads that gave bytes), and the code units looked at one by one in search of line
    // ends. A file of one byte a unit is passed over by the system's fast search up to the first
    // CR or LF, so that a line costs the one or two units of its line end.
    qint64 blocksRead() const { return blocksRead_; }
    qint64 unitsLookedAt() const { return unitsLookedAt_; }

private:
    // Reads another block after what the buffer holds; false at the end of the device.
    bool readMore();

    QIODevice& device_;
    Limits limits_;
    ByteOrderMark mark_;
    bool started_ = false;
    bool atEnd_ = false;
    QByteArray buffer_;
    qint64 bufferOffset_ = 0; // where the buffer's first byte stands in the file
    qint64 read_ = 0;         // bytes read from the device
    qsizetype lineStart_ = 0;
    qsizetype lineSize_ = 0;
    qsizetype lineEnd_ = 0; // where the line's line end ends in the buffer
    qint64 number_ = 0;
    bool whole_ = true;
    qint64 blocksRead_ = 0;
    qint64 unitsLookedAt_ = 0;
};

} // namespace platform::files
