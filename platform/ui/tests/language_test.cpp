/*
 * Checks how a change of language travels from a dispatcher to the translators linked to it, and
 * from each translator to the properties of its widgets. Languages are numbered from 1, in the
 * order Portuguese, Spanish, English, and the texts of a property are listed in that same order. A
 * link passes on later changes and also applies the current language at once. The remaining tests
 * cover numbers out of range, unlinking, and either side being freed before the other.
 */
#include "platform/ui/language.h"

#include <QPushButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>

using namespace platform::ui;

namespace {

// The report base form's texts, as its translator holds them.
struct ReportTexts {
    // Declared first because the members below are created as its children; it also deletes them,
    // so freeing this struct frees the translator too.
    QWidget form;
    QPushButton* visualiza = new QPushButton(&form);
    QPushButton* sair = new QPushButton(&form);
    Translator* translator = new Translator(&form);

    ReportTexts()
    {
        // The property is given by its Qt name, and the position of a text decides its language:
        // "Report" is third, so language 3 shows it.
        translator->add(&form, "windowTitle", {"Relatorio", "Reporte", "Report"});
        translator->add(visualiza, "text", {"&Visualiza", "&Ver", "&View"});
        translator->add(visualiza, "toolTip", {"Exibir o relatório em vídeo", "Vea el informe en video", "View the report on video"});
        translator->add(sair, "text", {"&Sair", "&Salir"}); // no English text
    }
};

TEST(LanguageDispatcher, StartsInPortugueseWithThreeLanguages)
{
    LanguageDispatcher dispatcher;
    EXPECT_EQ(dispatcher.languages(), (QStringList{"Portuguese", "Spanish", "English"}));
    EXPECT_EQ(dispatcher.activeLanguage(), 1);
}

TEST(LanguageDispatcher, PassesTheLanguageToEveryLinkedTranslator)
{
    LanguageDispatcher dispatcher;
    ReportTexts first;
    ReportTexts second;
    first.translator->linkTo(dispatcher);
    second.translator->linkTo(dispatcher);

    dispatcher.setActiveLanguage(3);
    for (const ReportTexts* texts : {&first, &second}) {
        EXPECT_EQ(texts->form.windowTitle(), "Report");
        EXPECT_EQ(texts->visualiza->text(), "&View");
        EXPECT_EQ(texts->visualiza->toolTip(), "View the report on video");
        EXPECT_EQ(texts->sair->text(), "&Sair"); // falls back to the original text
    }
    dispatcher.setActiveLanguage(2);
    EXPECT_EQ(first.sair->text(), "&Salir");
    EXPECT_EQ(second.form.windowTitle(), "Reporte");
}

TEST(LanguageDispatcher, ATranslatorLinkedLaterTakesTheActiveLanguageAtOnce)
{
    LanguageDispatcher dispatcher;
    dispatcher.setActiveLanguage(2);
    ReportTexts texts;
    // Before linking, the dispatcher's language 2 has no effect and the button shows its first
    // text.
    EXPECT_EQ(texts.visualiza->text(), "&Visualiza");
    texts.translator->linkTo(dispatcher);
    EXPECT_EQ(texts.visualiza->text(), "&Ver");
}

TEST(LanguageDispatcher, NumbersOutsideTheLanguagesSelectPortuguese)
{
    LanguageDispatcher dispatcher;
    ReportTexts texts;
    texts.translator->linkTo(dispatcher);
    QSignalSpy changes(&dispatcher, &LanguageDispatcher::activeLanguageChanged);
    for (int language : {0, 4, -1}) {
        dispatcher.setActiveLanguage(3);
        dispatcher.setActiveLanguage(language);
        EXPECT_EQ(dispatcher.activeLanguage(), 1) << language;
        EXPECT_EQ(texts.form.windowTitle(), "Relatorio") << language;
    }
    // Each of the three rounds makes two real changes, from 1 to 3 and from 3 back to 1, so the
    // signal is emitted 6 times.
    EXPECT_EQ(changes.count(), 6);
}

TEST(LanguageDispatcher, FreedTranslatorsAndDispatchersLeaveNoDanglingLinks)
{
    auto dispatcher = std::make_unique<LanguageDispatcher>();
    auto texts = std::make_unique<ReportTexts>();
    texts->translator->linkTo(*dispatcher);
    EXPECT_TRUE(dispatcher->isLinked(texts->translator));
    // Frees the translator while it is still linked; the language change that follows would reach
    // a dead object if the link remained.
    texts.reset();
    EXPECT_NO_THROW(dispatcher->setActiveLanguage(3));

    ReportTexts survivor;
    survivor.translator->linkTo(*dispatcher);
    // The opposite order: the dispatcher goes first, and the translator must keep working without
    // it.
    dispatcher.reset();
    survivor.translator->setLanguage(2); // still works on its own
    EXPECT_EQ(survivor.visualiza->text(), "&Ver");
}

TEST(LanguageDispatcher, UnlinkedTranslatorsNoLongerFollow)
{
    LanguageDispatcher dispatcher;
    ReportTexts texts;
    texts.translator->linkTo(dispatcher);
    // Unlinking leaves the current texts in place; the later switch to 3 no longer reaches this
    // translator.
    dispatcher.unlink(texts.translator);
    dispatcher.setActiveLanguage(3);
    EXPECT_EQ(texts.visualiza->text(), "&Visualiza");
}

} // namespace
