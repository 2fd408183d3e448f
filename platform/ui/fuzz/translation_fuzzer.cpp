// libFuzzer target of the translation file reader: any bytes are read into languages (the file
// is the installation's, next to the host's executable, and may hold anything). The languages
// read are at most the file's section lines, every selection stays among them, and each key
// read answers in the selected language. Read from a file, the same bytes load exactly when they
// are text without a zero character in the encoding their byte-order mark names (UTF-8 or
// UTF-16, as Qt's own decoders judge it), or, without a mark, when they hold no zero byte; and
// then they load the languages of that text, which without a mark is UTF-8 when the bytes are
// and otherwise Windows-1252 (as the system's ICU decodes it, where Qt has one). A crash, a
// sanitizer report or an abort is a finding.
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
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        const auto text = decoded(QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless), QByteArrayView(bytes).sliced(3));
        return text ? Expected(std::in_place, *text) : Expected();
    }
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        if (bytes.size() % 2 != 0)
            return Expected();
        const auto encoding = bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE;
        const auto text = decoded(QStringDecoder(encoding, QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless), QByteArrayView(bytes).sliced(2));
        return text ? Expected(std::in_place, *text) : Expected();
    }
    if (bytes.contains('\0'))
        return Expected();
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes); // decodes only when it becomes a string
    if (!utf8.hasError())
        return Expected(std::in_place, text);
    QStringDecoder windows1252("windows-1252");
    if (!windows1252.isValid())
        return Expected(std::in_place); // no decoder to judge by
    return Expected(std::in_place, QString(windows1252.decode(bytes)));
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
