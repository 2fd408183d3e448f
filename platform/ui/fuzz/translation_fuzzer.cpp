// libFuzzer target of the translation file reader: any bytes are read into languages (the file
// is the installation's, next to the host's executable, and may hold anything). The languages
// read are at most the file's section lines, every selection stays among them, and each key
// read answers in the selected language. A crash, a sanitizer report or an abort is a finding.
// Seeded from translation files of the grid and editor texts (fuzz/corpus).
#include "platform/ui/localizer.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString content = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    platform::ui::Localizer localizer;
    localizer.loadFromString(content);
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
