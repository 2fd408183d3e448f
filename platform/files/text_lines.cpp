#include "platform/files/text_lines.h"

#include "platform/files/utf8_text.h"
#include "platform/files/windows_1252.h"

#include <QIODevice>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <string>

namespace platform::files {

namespace {

constexpr qsizetype kBlock = 64 * 1024;

int unitSize(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE: return 2;
    case TextEncoding::Utf32LE:
    case TextEncoding::Utf32BE: return 4;
    default: return 1;
    }
}

// The code unit at `at` of `bytes` in `encoding`.
char32_t unitAt(const uchar* bytes, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf16LE: return char32_t(bytes[0] | bytes[1] << 8);
    case TextEncoding::Utf16BE: return char32_t(bytes[0] << 8 | bytes[1]);
    case TextEncoding::Utf32LE: return char32_t(bytes[0]) | char32_t(bytes[1]) << 8 | char32_t(bytes[2]) << 16 | char32_t(bytes[3]) << 24;
    case TextEncoding::Utf32BE: return char32_t(bytes[0]) << 24 | char32_t(bytes[1]) << 16 | char32_t(bytes[2]) << 8 | char32_t(bytes[3]);
    default: return bytes[0];
    }
}

// The units from `first` through the line end `end` found among `units`: those looked at one by one.
qsizetype unitsThrough(qsizetype first, const LineEnd& end, qsizetype units)
{
    return std::min(end.end + 1, units) - first;
}

// The line end after `from` among the `units` whole code units of `data`; adds the units looked
// at one by one to `lookedAt`.
LineEnd lineEndIn(const char* data, qsizetype from, qsizetype units, bool more, TextEncoding encoding, qint64& lookedAt)
{
    const auto* bytes = reinterpret_cast<const uchar*>(data);
    if (unitSize(encoding) == 1) {
        // The common case: the first CR or LF is sought with the system's fast search, and the
        // line end is judged from there.
        const char* const start = data + from;
        const auto size = static_cast<size_t>(units - from);
        const auto* lf = static_cast<const char*>(std::memchr(start, '\n', size));
        const auto* cr = static_cast<const char*>(std::memchr(start, '\r', lf ? size_t(lf - start) : size));
        const qsizetype first = cr ? from + (cr - start) : lf ? from + (lf - start) : units;
        const LineEnd end = findLineEnd(first, units, more, [bytes](qsizetype i) { return char16_t(bytes[i]); });
        lookedAt += unitsThrough(first, end, units);
        return end;
    }
    const int width = unitSize(encoding);
    const LineEnd end = findLineEnd(from, units, more, [&](qsizetype i) { return unitAt(bytes + i * width, encoding); });
    lookedAt += unitsThrough(from, end, units);
    return end;
}

// The text of UTF-8 bytes; a byte-order mark at their start is a character of the text (at the
// start of a file's later line it is no mark), which QString::fromUtf8 would drop.
QString fromUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
    return decoder.decode(bytes);
}

std::string sizeText(qint64 bytes)
{
    constexpr qint64 kMiB = 1024 * 1024;
    return bytes % kMiB == 0 ? std::to_string(bytes / kMiB) + " MiB" : std::to_string(bytes) + " bytes";
}

} // namespace

const char* encodingName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8: return "UTF-8";
    case TextEncoding::Utf16LE: return "UTF-16LE";
    case TextEncoding::Utf16BE: return "UTF-16BE";
    case TextEncoding::Utf32LE: return "UTF-32LE";
    case TextEncoding::Utf32BE: return "UTF-32BE";
    case TextEncoding::ByLine: break;
    }
    return "UTF-8 or Windows-1252";
}

ByteOrderMark byteOrderMark(QByteArrayView start)
{
    // UTF-32LE's mark starts with UTF-16LE's: the longer is looked for first.
    if (start.startsWith(QByteArrayView("\xFF\xFE\x00\x00", 4)))
        return {TextEncoding::Utf32LE, 4};
    if (start.startsWith(QByteArrayView("\x00\x00\xFE\xFF", 4)))
        return {TextEncoding::Utf32BE, 4};
    if (start.startsWith("\xEF\xBB\xBF"))
        return {TextEncoding::Utf8, 3};
    if (start.startsWith("\xFF\xFE"))
        return {TextEncoding::Utf16LE, 2};
    if (start.startsWith("\xFE\xFF"))
        return {TextEncoding::Utf16BE, 2};
    return {};
}

bool isAscii(QByteArrayView bytes)
{
    // Eight bytes at a time, then the rest.
    quint64 any = 0;
    qsizetype at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
        quint64 word;
        std::memcpy(&word, bytes.data() + at, sizeof word);
        any |= word;
    }
    for (; at < bytes.size(); ++at)
        any |= static_cast<unsigned char>(bytes[at]);
    return (any & 0x8080808080808080ULL) == 0;
}

std::optional<QString> lineText(QByteArrayView bytes, TextEncoding encoding)
{
    const auto* data = reinterpret_cast<const uchar*>(bytes.data());
    switch (encoding) {
    case TextEncoding::ByLine:
        if (isAscii(bytes))
            return QString::fromLatin1(bytes);
        return firstInvalidUtf8Byte(bytes) < 0 ? fromUtf8(bytes) : fromWindows1252(bytes);
    case TextEncoding::Utf8:
        if (firstInvalidUtf8Byte(bytes) >= 0)
            return std::nullopt;
        return fromUtf8(bytes);
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE: {
        if (bytes.size() % 2 != 0)
            return std::nullopt;
        QString text(bytes.size() / 2, Qt::Uninitialized);
        char16_t* out = reinterpret_cast<char16_t*>(text.data());
        for (qsizetype i = 0; i < text.size(); ++i)
            out[i] = char16_t(unitAt(data + 2 * i, encoding));
        if (!QStringView(text).isValidUtf16())
            return std::nullopt;
        return text;
    }
    case TextEncoding::Utf32LE:
    case TextEncoding::Utf32BE: {
        if (bytes.size() % 4 != 0)
            return std::nullopt;
        QString text;
        text.reserve(bytes.size() / 4);
        for (qsizetype i = 0; i < bytes.size(); i += 4) {
            const char32_t value = unitAt(data + i, encoding);
            if (value > 0x10FFFF || QChar::isSurrogate(value))
                return std::nullopt;
            if (QChar::requiresSurrogates(value))
                text.append(QChar(QChar::highSurrogate(value))).append(QChar(QChar::lowSurrogate(value)));
            else
                text.append(QChar(char16_t(value)));
        }
        return text;
    }
    }
    return std::nullopt;
}

QList<QStringView> splitLines(QStringView text)
{
    QList<QStringView> lines;
    for (qsizetype start = 0; start < text.size();) {
        const LineEnd end = findLineEnd(start, text.size(), false, [text](qsizetype i) { return text[i].unicode(); });
        lines.append(text.sliced(start, end.end - start));
        start = end.next < 0 ? text.size() : end.next;
    }
    return lines;
}

TextLines::TextLines(QIODevice& device) : TextLines(device, Limits{}) {}

TextLines::TextLines(QIODevice& device, Limits limits) : device_(device), limits_(limits) {}

bool TextLines::readMore()
{
    if (atEnd_)
        return false;
    // What the lines handed out took goes; the line at hand moves to the buffer's start, within the
    // room the buffer has (a block is not allocated again for every block read).
    if (lineEnd_ > 0) {
        const qsizetype kept = buffer_.size() - lineEnd_;
        std::memmove(buffer_.data(), buffer_.constData() + lineEnd_, size_t(kept));
        buffer_.resize(kept);
        bufferOffset_ += lineEnd_;
        lineStart_ = lineSize_ = lineEnd_ = 0;
    }
    const qsizetype kept = buffer_.size();
    buffer_.resize(kept + kBlock);
    const qint64 got = device_.read(buffer_.data() + kept, kBlock);
    if (got < 0) {
        buffer_.resize(kept);
        throw TextFileError(TextFileError::Kind::ReadFailed, device_.errorString().toStdString());
    }
    buffer_.resize(kept + got);
    read_ += got;
    if (got > 0)
        ++blocksRead_;
    if (limits_.mostFileBytes >= 0 && read_ > limits_.mostFileBytes)
        throw TextFileError(TextFileError::Kind::TooLarge, "it is larger than " + sizeText(limits_.mostFileBytes));
    atEnd_ = got == 0;
    return !atEnd_;
}

bool TextLines::next()
{
    if (!started_) {
        started_ = true;
        while (buffer_.size() < 4 && readMore()) {
        }
        mark_ = byteOrderMark(buffer_);
        lineEnd_ = mark_.size;
    }
    const int width = unitSize(mark_.encoding);
    qsizetype scanned = 0; // units of the line known to hold no line end
    for (;;) {
        const qsizetype start = lineEnd_;
        const qsizetype available = buffer_.size() - start;
        const LineEnd end = lineEndIn(buffer_.constData() + start, scanned, available / width, !atEnd_, mark_.encoding, unitsLookedAt_);
        lineStart_ = start;
        if (limits_.mostLineBytes >= 0 && end.end * width > limits_.mostLineBytes) {
            lineSize_ = limits_.mostLineBytes / width * width;
            lineEnd_ = start + lineSize_;
            whole_ = false;
            ++number_;
            return true;
        }
        whole_ = true;
        if (end.next >= 0) {
            lineSize_ = end.end * width;
            lineEnd_ = start + end.next * width;
            ++number_;
            return true;
        }
        if (atEnd_) {
            // The last line, without a line end (a code unit cut short stays in it).
            lineSize_ = available;
            lineEnd_ = buffer_.size();
            if (available == 0)
                return false;
            ++number_;
            return true;
        }
        scanned = end.end;
        readMore();
    }
}

QString TextLines::text() const
{
    std::optional<QString> text = lineText(bytes(), mark_.encoding);
    if (!text)
        throw TextFileError(TextFileError::Kind::NotText,
                            "line " + std::to_string(number_) + " is not " + encodingName(mark_.encoding) + " text", number_,
                            mark_.encoding);
    return *std::move(text);
}

} // namespace platform::files
