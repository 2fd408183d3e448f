/*
 * Checks when ExibeFormulario shows a form and who frees it afterwards. The server clock is fixed
 * in the database and the local clock is passed in as a function, so the distance between them is
 * exact. Modal forms are freed by the call whatever the outcome, while non-modal ones stay with
 * the caller.
 */
#include "runtime/form_showing.h"
#include "runtime/tests/runtime_fixture.h"

#include "platform/ui/form.h"
#include "platform/ui/messages.h"

#include <QPointer>
#include <QTimer>

using namespace quadrel;
using platform::fmt::DateTime;

namespace {

class FormShowing : public RuntimeFixture {
protected:
    // A form that records whether it was shown and closes itself at once.
    QPointer<platform::ui::Form> newForm()
    {
        auto* form = platform::ui::Form::create<platform::ui::Form>();
        QObject::connect(form, &QDialog::finished, [this] { ++shown_; });
        // The form is the timer's context, so if a refused show deletes the form, the pending
        // close goes with it.
        QTimer::singleShot(0, form, [form] { form->close(); });
        return form;
    }
    int shown_ = 0;
    platform::ui::ScopedMessageScript messages_;
};

TEST_F(FormShowing, ModalShowDependsOnTheDistanceBetweenTheClocks)
{
    setServerClock("2026-12-17 10:00:00");
    struct Case {
        QTime local;
        bool shown;
    };
    // With the server at 10:00 the limit is three hours either way, inclusive: 13:00 and 07:00
    // still show, 13:01 and 06:59 (181 minutes) do not.
    const Case cases[] = {
        {QTime(12, 59), true},  {QTime(13, 0), true},  {QTime(13, 1), false},
        {QTime(7, 1), true},    {QTime(7, 0), true},   {QTime(6, 59), false},
    };
    for (const Case& c : cases) {
        shown_ = 0;
        // Requests pile up over the cases, so each refusal is checked as one more than before.
        const int messagesBefore = messages_.requests().size();
        QPointer<platform::ui::Form> form = newForm();
        const auto local = DateTime::fromQDateTime(QDateTime(QDate(2026, 12, 17), c.local));
        ExibeFormulario(form, true, [local] { return local; });
        EXPECT_EQ(shown_, c.shown ? 1 : 0) << c.local.toString().toStdString();
        EXPECT_TRUE(form.isNull()) << "a modal show always frees the form";
        if (!c.shown) {
            ASSERT_EQ(messages_.requests().size(), messagesBefore + 1);
            EXPECT_EQ(messages_.requests().back().text, "Data/hora do servidor é muito diferente do computador local.");
            EXPECT_EQ(messages_.requests().back().icon, platform::ui::MessageIcon::Warning);
        }
    }
}

TEST_F(FormShowing, NonModalShowIgnoresTheClocksAndKeepsTheForm)
{
    setServerClock("2026-12-17 10:00:00");
    auto* form = platform::ui::Form::create<platform::ui::Form>();
    // A distance of 24 hours would refuse a modal show.
    const auto dayLater = DateTime::fromDate(2026, 12, 18, 10, 0);
    ExibeFormulario(form, false, [dayLater] { return dayLater; });
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(messages_.requests().isEmpty());
    delete form;
}

TEST_F(FormShowing, AFailingServerClockStopsTheShowWithoutLeakingAModalForm)
{
    dataModule_->Database1.detach();
    QPointer<platform::ui::Form> modal = platform::ui::Form::create<platform::ui::Form>();
    EXPECT_THROW(ExibeFormulario(modal, true), std::exception);
    EXPECT_TRUE(modal.isNull());

    auto* nonModal = platform::ui::Form::create<platform::ui::Form>();
    // The non-modal show ignores the distance but still fails with the clock, before the form
    // becomes visible. The form is not freed, so the test deletes it.
    EXPECT_THROW(ExibeFormulario(nonModal, false), std::exception);
    EXPECT_FALSE(nonModal->isVisible());
    delete nonModal;
}

} // namespace
