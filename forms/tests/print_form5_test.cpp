/*
 * Checks the base form for reports through a small derived form whose two button handlers share
 * one recording function. A click first lets the focused edit finish its exit handling, then sets
 * a busy flag, runs the handler and clears the flag however the handler ends. Errors that escape a
 * handler are collected by the fixture through the application's exception handler. The remaining
 * tests cover Enter as a way to the next field, the hidden buttons and the change of language.
 */
#include "forms/num_edit.h"
#include "forms/print_form5.h"
#include "forms_test_support.h"
#include "platform/ui/application.h"
#include "platform/ui/language.h"
#include "platform/ui/messages.h"
#include "platform/widgets/table_view_grid.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

using namespace quadrel;
using quadrel::testing::createForm;
using quadrel::testing::showActive;

namespace {

// A report form that binds one handler to both buttons, as the reports do.
class ReportForm : public TF_Print_Form5 {
public:
    // The widgets are created in the order in which the focus should travel, since Qt's default
    // tab order follows creation: code, other, memo.
    ReportForm()
    {
        auto* layout = new QVBoxLayout(clientArea());
        code = new TNumEdit(clientArea());
        other = new QLineEdit(clientArea());
        memo = new QPlainTextEdit(clientArea());
        layout->addWidget(code);
        layout->addWidget(other);
        layout->addWidget(memo);
        QObject::connect(code, &TNumEdit::exited, [this] { ++codeExits; });
    }
    TNumEdit* code;
    QLineEdit* other;
    QPlainTextEdit* memo;
    std::function<void(QObject*)> onReport;
    QList<QObject*> senders;
    int codeExits = 0;
    // Stays at -1 until a handler has run, which keeps "never called" apart from "called before
    // any exit".
    int exitsSeenByHandler = -1;

protected:
    void B_VisualizaClick(QObject* Sender) override { report(Sender); }
    void B_ImprimeClick(QObject* Sender) override { report(Sender); }

private:
    void report(QObject* Sender)
    {
        // Recorded before onReport runs, so a click whose handler throws is counted too.
        senders << Sender;
        exitsSeenByHandler = codeExits;
        if (onReport)
            onReport(Sender);
    }
};

// Routes errors that reach the application into a list, so a test can count them and read their
// text.
class PrintForm5Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ui::Application::instance().setExceptionHandler(
            [this](QObject*, const std::exception& error) { reported << QString::fromUtf8(error.what()); });
    }
    // The handler captures the fixture, so it must be removed before the fixture is destroyed.
    void TearDown() override { platform::ui::Application::instance().clearExceptionHandler(); }
    QStringList reported;
};

// click() in code does not move the focus as a mouse click may, so the form itself has to take it
// from the edit. The exit count is still 1 after both clicks: the second finds the edit already
// left.
TEST_F(PrintForm5Test, HandlerRunsWithTheButtonAfterTheFocusLeftTheEdit)
{
    auto form = createForm<ReportForm>();
    ASSERT_TRUE(showActive(*form));
    form->code->setFocus();
    QApplication::processEvents();
    form->B_Visualiza->click();
    form->B_Imprime->click();
    ASSERT_EQ(form->senders.size(), 2);
    EXPECT_EQ(form->senders[0], form->B_Visualiza);
    EXPECT_EQ(form->senders[1], form->B_Imprime);
    EXPECT_EQ(form->exitsSeenByHandler, 1) << "the edit ran its exit handling before the report";
    EXPECT_FALSE(form->botaoClicado());
}

// Both buttons share one flag. The two clicks made inside the running handler are dropped, so the
// list of senders stays at one entry during and after the report.
TEST_F(PrintForm5Test, ASecondClickWhileAHandlerRunsIsRefusedSilently)
{
    auto form = createForm<ReportForm>();
    int nested = 0;
    form->onReport = [&](QObject* sender) {
        if (sender == form->B_Visualiza) {
            EXPECT_TRUE(form->botaoClicado());
            form->B_Imprime->click(); // e.g. from a message loop inside the report
            form->B_Visualiza->click();
            nested = form->senders.size();
        }
    };
    form->B_Visualiza->click();
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(form->senders.size(), 1);
    EXPECT_TRUE(reported.isEmpty()) << "a refused click shows nothing";
    EXPECT_FALSE(form->botaoClicado());
}

// Three endings are tried in turn: an exception, a silent abort and a normal return. Three
// recorded senders at the end prove that no click was refused because of a flag left set.
TEST_F(PrintForm5Test, FlagIsClearedHoweverTheHandlerEnds)
{
    auto form = createForm<ReportForm>();
    form->onReport = [](QObject*) { throw std::runtime_error("ORA-00942: table or view does not exist"); };
    form->B_Visualiza->click();
    EXPECT_FALSE(form->botaoClicado());
    ASSERT_EQ(reported.size(), 1);
    EXPECT_EQ(reported[0], "ORA-00942: table or view does not exist");

    form->onReport = [](QObject*) { platform::ui::abort(); };
    form->B_Imprime->click();
    EXPECT_FALSE(form->botaoClicado());
    EXPECT_EQ(reported.size(), 1) << "the silent abort reaches no error form";

    form->onReport = nullptr;
    form->B_Visualiza->click();
    EXPECT_EQ(form->senders.size(), 3);
}

// In a memo Enter is input and adds a line; in a single-line edit it moves to the next field.
TEST_F(PrintForm5Test, EnterMovesOnExceptInAMemo)
{
    auto form = createForm<ReportForm>();
    ASSERT_TRUE(showActive(*form));
    form->other->setFocus();
    QTest::keyClick(form->other, Qt::Key_Return);
    EXPECT_TRUE(form->memo->hasFocus());
    QTest::keyClick(form->memo, Qt::Key_Return);
    EXPECT_TRUE(form->memo->hasFocus());
    EXPECT_EQ(form->memo->toPlainText(), "\n");
}

TEST_F(PrintForm5Test, EnterInATableViewGridMovesOnAsAnywhereElse)
{
    auto form = createForm<ReportForm>();
    // Created before the edit below, which makes that edit the next stop in the tab order.
    auto* grid = new platform::widgets::TableViewGrid(form->clientArea());
    auto* after = new QLineEdit(form->clientArea());
    form->clientArea()->layout()->addWidget(grid);
    form->clientArea()->layout()->addWidget(after);
    ASSERT_TRUE(showActive(*form));
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_TRUE(after->hasFocus());
}

TEST_F(PrintForm5Test, ExportAndSendStayHidden)
{
    auto form = createForm<ReportForm>();
    // A child of a form that is not shown counts as invisible anyway. Only after showing the form
    // do the two checks say something about the buttons themselves, as the visible third button
    // confirms.
    form->show();
    EXPECT_FALSE(form->B_Exportar->isVisible());
    EXPECT_FALSE(form->B_Envia->isVisible());
    EXPECT_TRUE(form->B_Visualiza->isVisible());
}

TEST_F(PrintForm5Test, CaptionsFollowTheLanguage)
{
    auto form = createForm<ReportForm>();
    platform::ui::LanguageDispatcher dispatcher;
    form->siLang_F_Print_Form5->linkTo(dispatcher);
    struct Case {
        int language;
        const char* title;
        const char* view;
        const char* exit;
        const char* viewHint;
        const char* warningTitle; // the standard message boxes follow the form's language
        const char* yes;
    };
    const Case cases[] = {
        {2, "Reporte", "&Ver", "&Salir", "Vea el informe en video", "Advertencia", "&Sí"},
        {3, "Report", "&View", "E&xit", "View the report on video", "Warning", "&Yes"},
        {1, "Relatorio", "&Visualiza", "&Sair", "Exibir o relatório em vídeo", "Warning", "&Yes"},
    };
    // Records the message boxes, so the test can read their captions without anyone closing them.
    platform::ui::ScopedMessageScript messages;
    for (const Case& c : cases) {
        dispatcher.setActiveLanguage(c.language);
        EXPECT_EQ(form->windowTitle(), c.title);
        EXPECT_EQ(form->B_Visualiza->text(), c.view);
        EXPECT_EQ(form->B_Sair->text(), c.exit);
        EXPECT_EQ(form->B_Visualiza->toolTip(), c.viewHint);
        // The caption passed in does not survive: for a warning the recorded title comes from the
        // texts of the active language, "Advertencia" in language 2.
        platform::ui::messageBox(QStringLiteral("Atenção"), QString(), platform::ui::MessageIcon::Warning,
                                 platform::ui::MessageButtons::Ok);
        EXPECT_EQ(messages.requests().last().caption, c.warningTitle) << c.language;
        EXPECT_EQ(platform::ui::messageDialogTexts().yes, c.yes) << c.language;
    }
    dispatcher.setActiveLanguage(2);
    const auto spanish = platform::ui::messageDialogTexts();
    EXPECT_EQ(spanish.information, "Información");
    EXPECT_EQ(spanish.confirm, "Confirmar");
    EXPECT_EQ(spanish.cancel, "Cancelar");
    EXPECT_EQ(spanish.error, "Error");
    EXPECT_EQ(spanish.no, "&No");
    EXPECT_EQ(spanish.ok, "OK");
    // The message box texts are read through a free function and not from the form, so language 1
    // is put back for whatever runs next.
    dispatcher.setActiveLanguage(1);
}

} // namespace
