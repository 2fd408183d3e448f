// Long work on the user-interface thread: the windows keep handling events, a dialog shows
// the progress once the work lasts, and its Cancel stops the work.
#include "platform/ui/messages.h"
#include "platform/ui/progress_dialog.h"
#include "platform/ui/tests/queued_input.h"
#include "platform/ui/tests/ui_test_support.h"

#include <QAbstractEventDispatcher>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QPaintEvent>

using namespace platform::ui;
using namespace std::chrono_literals;

namespace {

TEST(ProgressDialog, TheFirstReportHandlesThePendingEventsBeforeTheDialogShows)
{
    QWidget window;
    window.setWindowTitle("Relatório");
    ProgressDialog progress(&window, "Importando...", 1h);
    bool handled = false;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] { handled = true; });
    timer.start(0);
    EXPECT_TRUE(progress.advance(1, 10));
    EXPECT_TRUE(handled) << "a window waiting to paint or a timer is served during the work";
    EXPECT_FALSE(progress.dialog()->isVisible()) << "short work shows no dialog";
}

// A clock the test moves by hand.
struct ManualClock {
    std::chrono::milliseconds now{1000};
    ProgressDialog::Clock clock()
    {
        return [this] { return now; };
    }
};

// The user's click on Cancel waits in the window system's queue while the work runs, and the
// work stops at the first report that handles the events.
TEST(ProgressDialog, LastingWorkShowsTheTextTheShareDoneAndCancelWhichStopsIt)
{
    QWidget window;
    window.setWindowTitle("Relatório");
    ManualClock clock;
    ProgressDialog progress(&window, "Importando o arquivo...", 0ms, clock.clock());
    EXPECT_TRUE(progress.advance(250, 1000));
    ASSERT_TRUE(progress.dialog()->isVisible());
    EXPECT_EQ(progress.dialog()->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(progress.dialog()->windowTitle(), "Relatório");
    EXPECT_EQ(progress.label()->text(), "Importando o arquivo...");
    EXPECT_EQ(progress.bar()->value() * 4, progress.bar()->maximum()) << "a quarter done";
    EXPECT_EQ(progress.cancelButton()->text(), messageDialogTexts().cancel);

    ASSERT_TRUE(platform::ui::testing::queueClick(*progress.cancelButton()));
    EXPECT_FALSE(progress.cancelled()) << "the click is still in the queue";
    clock.now += 40ms;
    EXPECT_FALSE(progress.advance(500, 1000)) << "the click did not reach Cancel";
    EXPECT_TRUE(progress.cancelled());
    // Reports that come before the next look at the events still say stop.
    EXPECT_FALSE(progress.advance(600, 1000));
}

// What the platform's next event does: the event loop looks at the window system's queue again,
// which a pass that left the user's input in it does not do by itself.
void lookAtTheQueueAgain()
{
    QAbstractEventDispatcher::instance()->wakeUp();
}

// Until the dialog is up the user's input waits in the queue, for it would reach the windows
// whose work is running; when the dialog closes it waits for whatever runs next. It is not lost:
// the window gets the click once the events are handled as usual.
TEST(ProgressDialog, TheUsersInputWaitsBeforeTheDialogShowsAndWhenItCloses)
{
    QWidget window;
    window.resize(300, 200);
    auto* button = new QPushButton("Outro relatório", &window);
    button->setGeometry(10, 10, 200, 40);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    ASSERT_TRUE(platform::ui::testing::showActive(window));
    ManualClock clock;
    {
        ProgressDialog progress(&window, "Importando...", 1h, clock.clock());
        ASSERT_TRUE(platform::ui::testing::queueClick(*button));
        EXPECT_TRUE(progress.advance(1, 10));
        clock.now += 40ms;
        EXPECT_TRUE(progress.advance(2, 10));
        EXPECT_FALSE(progress.dialog()->isVisible());
        EXPECT_EQ(clicks, 0) << "the click reached the window while its work runs";
        progress.close();
    }
    lookAtTheQueueAgain();
    EXPECT_TRUE(QTest::qWaitFor([&] { return clicks == 1; })) << "the click was lost";

    ProgressDialog progress(&window, "Importando...", 0ms, clock.clock());
    EXPECT_TRUE(progress.advance(9, 10));
    ASSERT_TRUE(progress.dialog()->isVisible());
    ASSERT_TRUE(platform::ui::testing::queueClick(*button));
    progress.close();
    EXPECT_EQ(clicks, 1) << "closing the dialog handed the click to the window";
    lookAtTheQueueAgain();
    EXPECT_TRUE(QTest::qWaitFor([&] { return clicks == 2; })) << "the click was lost";
}

// Counts the events posted to it.
class PostedEvents : public QObject {
public:
    int received = 0;

protected:
    void customEvent(QEvent*) override { ++received; }
};

// While the work goes on the events are handled again 40 ms after they were last handled: not
// sooner, which would cost the work, and not later, which leaves the windows unanswered.
TEST(ProgressDialog, TheEventsAreHandledAgainAfter40Milliseconds)
{
    ManualClock clock;
    ProgressDialog progress(nullptr, "Importando...", 1h, clock.clock());
    PostedEvents probe;
    const struct {
        int elapsedMs; // since the first report
        bool handled;
    } reports[] = {{0, true},    {1, false},  {39, false},   {40, true},    {41, false},
                   {79, false},  {80, true},  {500, true},   {539, false},  {540, true}};
    const std::chrono::milliseconds start = clock.now;
    bool waiting = false; // an event posted and not handled yet
    for (const auto& report : reports) {
        if (!waiting)
            QCoreApplication::postEvent(&probe, new QEvent(QEvent::User));
        clock.now = start + std::chrono::milliseconds(report.elapsedMs);
        EXPECT_TRUE(progress.advance(report.elapsedMs, 1000));
        EXPECT_EQ(probe.received, report.handled ? 1 : 0) << "a report " << report.elapsedMs << " ms after the first";
        waiting = probe.received == 0;
        probe.received = 0;
    }
}

TEST(ProgressDialog, ClosingTheDialogStopsTheWorkAndAnUnknownTotalShowsABusyBar)
{
    ProgressDialog progress(nullptr, "Lendo...", 0ms);
    EXPECT_TRUE(progress.advance(10, 0));
    EXPECT_EQ(progress.bar()->maximum(), 0);
    progress.dialog()->reject();
    EXPECT_FALSE(progress.advance(20, 0));
    EXPECT_FALSE(progress.dialog()->isVisible());
}

// On the system's clock too the windows are served again while the work goes on: a timer that
// falls due during the work runs while the reports go on (how soon is pinned on a clock the
// tests move; the bound here only keeps a broken dialog from holding the test forever).
TEST(ProgressDialog, TheEventsAreHandledAgainSoonWhileTheWorkGoesOn)
{
    ProgressDialog progress(nullptr, "Importando...", 1h);
    ASSERT_TRUE(progress.advance(0, 100)); // the first look at the events
    bool handled = false;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] { handled = true; });
    timer.start(0);
    QElapsedTimer working;
    working.start();
    for (qint64 done = 1; !handled && working.elapsed() < 30'000; ++done)
        progress.advance(done % 100, 100);
    EXPECT_TRUE(handled) << "no events handled in half a minute of work";
}

// A window that counts its paintings.
class PaintedWindow : public QWidget {
public:
    int paintings = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paintings; }
};

// When the work is over the dialog leaves the screen and the window under it is painted again
// at once, before whatever runs next on the same thread; the user's input still waits.
TEST(ProgressDialog, CloseTakesTheDialogAwayAndRepaintsTheWindowsAtOnce)
{
    PaintedWindow window;
    window.resize(300, 200);
    ASSERT_TRUE(platform::ui::testing::showActive(window));
    ProgressDialog progress(&window, "Importando...", 0ms);
    EXPECT_TRUE(progress.advance(99, 100));
    ASSERT_TRUE(progress.dialog()->isVisible());
    QCoreApplication::processEvents();
    window.update();
    const int before = window.paintings;
    progress.close();
    EXPECT_FALSE(progress.dialog()->isVisible());
    EXPECT_GT(window.paintings, before) << "the window waits for its painting until the next work is done";
    EXPECT_FALSE(progress.cancelled());
    progress.close(); // a second close, or one of a dialog never shown, does nothing
    EXPECT_FALSE(progress.dialog()->isVisible());
}

} // namespace