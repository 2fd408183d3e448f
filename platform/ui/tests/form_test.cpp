/*
 * Checks the life of a form: which hooks run and when, how a modal show ends and what it returns,
 * how focus moves, and what a form being freed may still call. Probe forms append hook names to a
 * log owned by the fixture, so the record can still be read after the form is gone. Modal tests
 * queue their ending step on a zero timer before calling showModal, because that call blocks until
 * the step has run. Focus tests make the form the active window first. An exception handler set on
 * the shared Application is cleared after each test.
 */
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/guard.h"
#include "platform/ui/messages.h"
#include "ui_test_support.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace platform::ui;
using platform::ui::testing::showActive;

namespace {

// Records its hooks; formDestroy also checks that its child control still exists.
class HookForm : public Form {
public:
    // The log is held by reference and written to even while the form is being destroyed, so it
    // must outlive the form. The edit gets a fixed object name because formDestroy looks it up by
    // that name.
    explicit HookForm(QStringList& log, QWidget* owner = nullptr)
        : Form(owner)
        , log_(log)
    {
        setObjectName(QStringLiteral("F_Hooks"));
        edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("Edit1"));
    }

    QLineEdit* edit;
    bool failOnShow = false;

protected:
    void formCreate() override { log_ << QStringLiteral("create"); }
    void formShow() override
    {
        log_ << QStringLiteral("show");
        // Thrown after the entry is logged, so a failing show still leaves its trace.
        if (failOnShow)
            throw std::runtime_error("show failed");
    }
    // This entry appears only if the hook is called while the HookForm part still exists: a
    // virtual call made from the base destructor would run the base's own version and log nothing.
    void formDestroy() override { log_ << (findChild<QLineEdit*>(QStringLiteral("Edit1")) ? "destroy+children" : "destroy-alone"); }

private:
    QStringList& log_;
};

class FormTest : public ::testing::Test {
protected:
    // A handler set by a test may capture that test's locals by reference, and the Application
    // outlives them, so it must not stay installed.
    void TearDown() override { Application::instance().clearExceptionHandler(); }
    QStringList log;
};

TEST_F(FormTest, CreatedFormRunsEachHookThroughItsLife)
{
    auto* form = Form::create<HookForm>(log);
    EXPECT_EQ(form->parentWidget(), Application::instance().owner());
    EXPECT_EQ(form->objectName(), "F_Hooks");
    EXPECT_EQ(log, QStringList{"create"});

    form->show();
    form->hide();
    form->show();
    // formShow runs on both shows, while formCreate ran once, inside create; hiding adds no entry.
    EXPECT_EQ(log, (QStringList{"create", "show", "show"}));

    delete form;
    EXPECT_EQ(log.last(), "destroy+children");
    // The count guards against the hook running a second time during destruction, which the check
    // of the last entry would not reveal.
    EXPECT_EQ(log.count("destroy+children"), 1);
}

TEST_F(FormTest, DestroyHookRunsOnReleaseAndWhenTheApplicationFreesItsForms)
{
    QPointer<HookForm> released = Form::create<HookForm>(log);
    released->release();
    // No event loop runs here, so the deferred deletion is delivered by hand; until then the
    // QPointer would still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(released.isNull());
    EXPECT_EQ(log.count("destroy+children"), 1);

    // A plain new form gets formCreate on its first show and formDestroy from the application.
    log.clear();
    // No owner is passed and the test doesn't delete the form: destroyOwnedObjects below is
    // expected to find and free it.
    QPointer<HookForm> plain = new HookForm(log);
    EXPECT_TRUE(log.isEmpty());
    plain->show();
    EXPECT_EQ(log, (QStringList{"create", "show"}));
    Application::instance().destroyOwnedObjects();
    EXPECT_TRUE(plain.isNull());
    EXPECT_EQ(log.last(), "destroy+children");
}

TEST_F(FormTest, ShowModalReturnsTheResultThatEndsIt)
{
    struct Case {
        std::function<void(Form&)> end;
        int expected;
    };
    // A result set explicitly comes back as given, for instance mrNo as 7; both close and reject
    // come back as mrCancel, 2.
    const std::vector<Case> cases = {
        {[](Form& f) { f.setModalResult(mrOk); }, mrOk},
        {[](Form& f) { f.setModalResult(mrNo); }, mrNo},
        {[](Form& f) { f.close(); }, mrCancel},
        {[](Form& f) { f.reject(); }, mrCancel},
    };
    for (const Case& c : cases) {
        std::unique_ptr<HookForm> form(Form::create<HookForm>(log));
        bool wasModal = false;
        // Queued before showModal so that it fires inside the modal loop. The captured locals stay
        // valid because showModal does not return until the show has ended.
        QTimer::singleShot(0, form.get(), [&] {
            wasModal = form->isModalShowing();
            c.end(*form);
        });
        EXPECT_EQ(form->showModal(), c.expected);
        EXPECT_TRUE(wasModal);
        EXPECT_FALSE(form->isModalShowing());
        EXPECT_FALSE(form->isVisible());
        // The result remains readable on the form after the show is over, not just as the return
        // value.
        EXPECT_EQ(form->modalResult(), c.expected);
    }
}

TEST_F(FormTest, ModalResultNoneDoesNotEndTheShowAndAVisibleFormCannotGoModal)
{
    std::unique_ptr<HookForm> form(Form::create<HookForm>(log));
    bool stillShowing = false;
    QTimer::singleShot(0, form.get(), [&] {
        form->setModalResult(mrNone);
        // The second timer fires in a later turn of the loop. Had mrNone ended the show,
        // isModalShowing would be false by then and stillShowing would remain false.
        QTimer::singleShot(0, form.get(), [&] {
            stillShowing = form->isModalShowing();
            // The exception is caught right here, inside the callback, so it does not travel
            // through the event loop that called it.
            EXPECT_THROW(form->showModal(), std::logic_error);
            form->setModalResult(mrYes);
        });
    });
    EXPECT_EQ(form->showModal(), mrYes);
    EXPECT_TRUE(stillShowing);
}

TEST_F(FormTest, AFailingHookIsReportedAndTheModalShowGoesOn)
{
    QStringList errors;
    Application::instance().setExceptionHandler(
        [&errors](QObject*, const std::exception& e) { errors << QString::fromUtf8(e.what()); });
    std::unique_ptr<HookForm> form(Form::create<HookForm>(log));
    form->failOnShow = true;
    // The show hook throws before this timer can fire, so mrOk is returned only if the modal loop
    // still starts after the failure.
    QTimer::singleShot(0, form.get(), [&] { form->setModalResult(mrOk); });
    EXPECT_EQ(form->showModal(), mrOk);
    EXPECT_EQ(errors, QStringList{"show failed"});
}

// The controls are created in the order edit, second, button, and selectNext is expected to follow
// that order. Only the first edit's exits are counted: one when selectNext leaves it, another when
// the active control is cleared, which makes 2.
TEST_F(FormTest, ClearingTheActiveControlRunsItsExitHandlingAndSelectNextFollowsTabOrder)
{
    std::unique_ptr<HookForm> form(Form::create<HookForm>(log));
    auto* second = new QLineEdit(form.get());
    auto* button = new QPushButton(QStringLiteral("&OK"), form.get());
    int finished = 0;
    QObject::connect(form->edit, &QLineEdit::editingFinished, [&finished] { ++finished; });
    ASSERT_TRUE(showActive(*form));

    form->setActiveControl(form->edit);
    EXPECT_EQ(form->activeControl(), form->edit);
    QTest::keyClicks(form->edit, QStringLiteral("12"));
    form->selectNext();
    EXPECT_EQ(form->activeControl(), second);
    EXPECT_EQ(finished, 1);
    form->selectNext();
    EXPECT_EQ(form->activeControl(), button);

    form->setActiveControl(form->edit);
    QTest::keyClicks(form->edit, QStringLiteral("3"));
    form->setActiveControl(nullptr);
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(form->activeControl(), nullptr);
}

// A form whose edit reports leaving it to a handler that uses the form's own members.
class ExitReportingForm : public HookForm {
public:
    ExitReportingForm(QStringList& log, int& exits)
        : HookForm(log)
        , exits_(exits)
    {
        // The vector holds one element while the form lives, so one exit adds exactly 1 to the
        // count.
        connectGuarded(edit, &QLineEdit::editingFinished, this, [this] { exits_ += static_cast<int>(tally_.size()); });
    }

private:
    int& exits_;
    // Destroyed before the HookForm and QObject parts. Qt drops a receiver's connections in the
    // QObject destructor, which is too late to keep the handler off this member.
    std::vector<int> tally_{1};
};

TEST_F(FormTest, AFormBeingFreedNoLongerRunsItsHandlers)
{
    // Freeing a shown form hides it and takes the focus from its edit; the edit's exit must
    // not reach a handler of the half-destroyed form.
    for (const bool released : {false, true}) {
        // Lives outside the form, so it can be read after the form is freed. It reaches 1 on the
        // ordinary exit and must still be 1 after the form is freed with the focus in its edit.
        int exits = 0;
        QPointer<ExitReportingForm> form = Form::create<ExitReportingForm>(log, exits);
        ASSERT_TRUE(showActive(*form));
        form->setActiveControl(form->edit);
        QTest::keyClicks(form->edit, QStringLiteral("7"));
        form->setActiveControl(nullptr);
        EXPECT_EQ(exits, 1) << "the handler works while the form lives";

        form->setActiveControl(form->edit);
        QTest::keyClicks(form->edit, QStringLiteral("8"));
        // Both ways of freeing are covered: deferred deletion through release, delivered by hand,
        // and a direct delete.
        if (released) {
            form->release();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } else {
            delete form.data();
        }
        EXPECT_TRUE(form.isNull());
        EXPECT_EQ(exits, 1) << (released ? "released" : "deleted");
    }
}

} // namespace
