// libFuzzer target of the translation file reader: any bytes are read into languages (the file
// is the installation's, next to the host's executable, and may hold anything). The languages
// read are at most the file's section lines, every selection stays among them, and each key
// read answers in the selected language. Read from a file, the same bytes load exactly when they
// are UTF-8 text without a zero byte, as Qt's own decoder judges it, and then load the same
// languages. A crash, a sanitizer report or an abort is a finding.
// Seeded from translation files of the grid and editor texts (fuzz/corpus).
#include "platform/ui/localizer.h"

#include <QByteArray>
#include <QStringDecoder>

#include <cstdlib>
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

bool isText(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes); // decodes only when it becomes a string
    return !decoder.hasError() && !bytes.contains('\0');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString content = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    platform::ui::Localizer localizer;
    localizer.loadFromString(content);
    platform::ui::Localizer fromFile;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    if (loadsFromAFile(data, size, fromFile) != isText(bytes))
        std::abort();
    if (isText(bytes) && fromFile.languages() != localizer.languages())
        std::abort();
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
