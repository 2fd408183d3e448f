#include "platform/ui/localizer.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>

using platform::ui::Localizer;

namespace {

const char* const kFile = R"(; grid and editor texts
[Portuguese]
GridNoData=Sem dados
[Spanish]
GridNoData = Sin datos
  FilterCaption=Filtro: \tvalor\\n
ignored line without separator
[English]
GridNoData=No data
[Spanish]
DateToday=Hoy
)";

TEST(Localizer, ParsesSectionsAsLanguagesInFileOrder)
{
    Localizer localizer;
    localizer.loadFromString(QString::fromUtf8(kFile));
    EXPECT_EQ(localizer.languages(), (QStringList{"Portuguese", "Spanish", "English"}));
    localizer.activate();
    localizer.selectLanguage(1);
    EXPECT_EQ(localizer.text("GridNoData", "No data"), "Sin datos");
    EXPECT_EQ(localizer.text("FilterCaption", "-"), "Filtro: \tvalor\\n");
    EXPECT_EQ(localizer.text("DateToday", "Today"), "Hoy"); // a repeated section adds to the first
    EXPECT_EQ(localizer.text("Missing", "built-in"), "built-in");
}

TEST(Localizer, SelectionIsClampedToTheLanguagesOfTheFile)
{
    Localizer localizer;
    localizer.loadFromString(QString::fromUtf8(kFile));
    localizer.activate();
    const std::vector<std::pair<int, QString>> cases = {{0, "Sem dados"}, {2, "No data"}, {9, "No data"}, {-3, "Sem dados"}};
    for (const auto& [index, expected] : cases) {
        localizer.selectLanguage(index);
        EXPECT_EQ(localizer.text("GridNoData", "?"), expected) << index;
    }

    Localizer oneLanguage;
    oneLanguage.loadFromString(QStringLiteral("[Portuguese]\nGridNoData=Sem dados\n"));
    oneLanguage.selectLanguage(1);
    oneLanguage.activate();
    EXPECT_EQ(oneLanguage.selectedLanguage(), 0);
    EXPECT_EQ(oneLanguage.text("GridNoData", "?"), "Sem dados");
}

TEST(Localizer, KeepsTheBuiltInTextsUntilActivated)
{
    Localizer localizer;
    EXPECT_FALSE(localizer.isActive());
    EXPECT_EQ(localizer.text("GridNoData", "No data"), "No data");
    localizer.activate(); // nothing loaded: still the built-in texts
    EXPECT_EQ(localizer.text("GridNoData", "No data"), "No data");

    localizer.loadFromString(QStringLiteral("key=before any section\n[Portuguese]\nGridNoData=Sem dados\r\n"));
    localizer.deactivate();
    EXPECT_EQ(localizer.text("GridNoData", "No data"), "No data");
    localizer.activate();
    EXPECT_EQ(localizer.text("GridNoData", "No data"), "Sem dados");
    EXPECT_EQ(localizer.text("key", "-"), "-");
}

TEST(Localizer, LoadsAFileAndReportsOneThatCannotBeRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("traducaodevexpress.ini");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(kFile) + "[Português]\nGridNoData=Sem informação\n");
    file.close();

    Localizer localizer;
    localizer.loadFromFile(path);
    EXPECT_EQ(localizer.languageCount(), 4);
    localizer.selectLanguage(3);
    localizer.activate();
    EXPECT_EQ(localizer.text("GridNoData", "?"), "Sem informação");

    EXPECT_THROW(localizer.loadFromFile(dir.filePath("missing.ini")), std::runtime_error);
    EXPECT_EQ(localizer.languageCount(), 4); // a failed load keeps what was loaded
}

} // namespace
