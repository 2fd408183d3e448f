#include "platform/ui/localizer.h"
#include "platform/format/tests/qstring_printer.h"

#include <gtest/gtest.h>

using platform::ui::Localizer;

namespace {

// A file of very many sections loads in time that grows with its size alone. Finding the
// language that a "[name]" line opens by searching the languages read before it would make this
// load compare some 45 thousand million names, far past the 120-second time-out this test runs
// under (set in CMakeLists.txt); read once through, the whole test takes about two seconds of one
// core in the instrumented tree. Names repeated at the end add to the languages they name.
TEST(LocalizerManySections, AFileOfHundredsOfThousandsOfSectionsLoadsWhole)
{
    constexpr int kSections = 300000;
    QString content;
    content.reserve(kSections * 10);
    for (int i = 0; i < kSections; ++i)
        content += QStringLiteral("[L") + QString::number(i) + QStringLiteral("]\n");
    content += QStringLiteral("[L0]\nlast=0\n[L150000]\nlast=150000\n[L299999]\nlast=299999\n");

    Localizer localizer;
    localizer.loadFromString(content);
    ASSERT_EQ(localizer.languageCount(), kSections);
    const QStringList languages = localizer.languages();
    localizer.activate();
    const std::pair<int, const char*> cases[] = {
        {0, "0"}, {1, "?"}, {149999, "?"}, {150000, "150000"}, {299998, "?"}, {299999, "299999"}};
    for (const auto& [index, last] : cases) {
        SCOPED_TRACE(index);
        EXPECT_EQ(languages.at(index), QStringLiteral("L") + QString::number(index));
        localizer.selectLanguage(index);
        EXPECT_EQ(localizer.text("last", "?"), QString::fromLatin1(last));
    }
}

} // namespace
