// libFuzzer target of the translation file reader: any bytes are read into languages (the file
// is the installation's, next to the host's executable, and may hold anything). The languages
// read are at most the file's section lines, every selection stays among them, and each key
// read answers in the selected language. Read from a file, the same bytes load exactly when they
// are text without a zero character in the encoding their byte-order mark names (UTF-8, UTF-16
// or UTF-32, as Qt's own decoders judge it, a UTF-32 surrogate being no character), or, without
// a mark, when they hold no zero byte; and then they load the languages of that text, which
// without a mark is read a line at a time (LF, CR LF and CR end a line), each line UTF-8 when its
// bytes are and otherwise Windows-1252 (as the system's ICU decodes it, where Qt has one). A
// crash, a sanitizer report or an abort is a finding.
// Seeded from translation files of the grid and editor texts (fuzz/corpus).
#include "platform/ui/localizer.h"

#include <QByteArray>
#include <QStringDecoder>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The bytes loaded from a file in memory, as the data module loads the translation file: true
// when the file was accepted.
bool loadsFromAFile(const uint8_t* data, size_t size, platform::ui::Localizer& localizer)
{
    const int fd = ::memfd_create("translation", MFD_CLOEXEC);
    if (fd < 0 || ::write(fd, data, size) != ssize_t(size))
        std::abort();
    bool loaded = true;
    try {
        localizer.loadFromFile(QStringLiteral("/proc/self/fd/%1").arg(fd));
    } catch (const std::runtime_error&) {
        loaded = false;
    }
    ::close(fd);
    return loaded;
}

// The text the bytes hold, as the decoders of Qt and the system read them: nothing when they are
// no text, an empty optional text when the decoder needed is missing.
using Expected = std::optional<std::optional<QString>>;

Expected expectedText(const QByteArray& bytes)
{
    const auto decoded = [](QStringDecoder decoder, QByteArrayView from) -> std::optional<QString> {
        const QString text = decoder.decode(from);
        if (decoder.hasError() || !QStringView(text).isValidUtf16() || text.contains(QChar(u'\0')))
            return std::nullopt;
        return text;
    };
    const auto marked = [&](QStringDecoder::Encoding encoding, qsizetype mark, int unit) -> Expected {
        const QByteArrayView after = QByteArrayView(bytes).sliced(mark);
        if (after.size() % unit != 0)
            return Expected();
        // A surrogate, or a value past U+10FFFF, is no UTF-32 character.
        for (qsizetype i = 0; unit == 4 && i < after.size(); i += 4) {
            const auto* u = reinterpret_cast<const unsigned char*>(after.data() + i);
            const unsigned value = encoding == QStringDecoder::Utf32LE ? (u[0] | u[1] << 8 | u[2] << 16 | unsigned(u[3]) << 24)
                                                                       : (unsigned(u[0]) << 24 | u[1] << 16 | u[2] << 8 | u[3]);
            if ((value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF)
                return Expected();
        }
        const auto text = decoded(QStringDecoder(encoding, QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless), after);
        return text ? Expected(std::in_place, *text) : Expected();
    };
    if (bytes.startsWith(QByteArrayView("\xFF\xFE\x00\x00", 4)))
        return marked(QStringDecoder::Utf32LE, 4, 4);
    if (bytes.startsWith(QByteArrayView("\x00\x00\xFE\xFF", 4)))
        return marked(QStringDecoder::Utf32BE, 4, 4);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return marked(QStringDecoder::Utf8, 3, 1);
    if (bytes.startsWith("\xFF\xFE"))
        return marked(QStringDecoder::Utf16LE, 2, 2);
    if (bytes.startsWith("\xFE\xFF"))
        return marked(QStringDecoder::Utf16BE, 2, 2);
    if (bytes.contains('\0'))
        return Expected();
    QStringDecoder windows1252("windows-1252");
    QString text;
    for (qsizetype start = 0; start < bytes.size();) {
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        const QByteArray line = bytes.mid(start, end - start);
        // A byte-order mark at the start of a line is a character of it.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
        QString lineText = utf8.decode(line); // decodes only when it becomes a string
        if (utf8.hasError()) {
            if (!windows1252.isValid())
                return Expected(std::in_place); // no decoder to judge by
            lineText = windows1252.decode(line);
        }
        text += lineText + u'\n';
        start = end + (end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n' ? 2 : 1);
    }
    return Expected(std::in_place, text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString content = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    platform::ui::Localizer localizer;
    localizer.loadFromString(content);
    platform::ui::Localizer fromFile;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto expected = expectedText(bytes);
    if (loadsFromAFile(data, size, fromFile) != expected.has_value())
        std::abort();
    if (expected && *expected) {
        platform::ui::Localizer fromText;
        fromText.loadFromString(**expected);
        if (fromFile.languages() != fromText.languages())
            std::abort();
    }
    if (localizer.languageCount() > content.count(u'[') || localizer.languages().size() != localizer.languageCount())
        std::abort();
    localizer.activate();
    for (int index : {-1, 0, 1, 2, localizer.languageCount()}) {
        localizer.selectLanguage(index);
        const int selected = localizer.selectedLanguage();
        if (selected < 0 || (localizer.languageCount() > 0 && selected >= localizer.languageCount()))
            std::abort();
        // The first key of the content, whatever it is, and a key no file holds.
        const qsizetype separator = content.indexOf(u'=');
        if (separator > 0)
            (void)localizer.text(content.left(separator).section(u'\n', -1).trimmed(), QStringLiteral("?"));
        if (localizer.text(QStringLiteral("\x01no such key"), QStringLiteral("built-in")) != QStringLiteral("built-in"))
            std::abort();
    }
    return 0;
}
