// Long work on the user-interface thread: the windows keep handling events, a dialog shows
// the progress once the work lasts, and its Cancel stops the work.
#include "platform/ui/messages.h"
#include "platform/ui/progress_dialog.h"
#include "platform/ui/tests/ui_test_support.h"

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

TEST(ProgressDialog, LastingWorkShowsTheTextTheShareDoneAndCancelWhichStopsIt)
{
    QWidget window;
    window.setWindowTitle("Relatório");
    ProgressDialog progress(&window, "Importando o arquivo...", 0ms);
    EXPECT_TRUE(progress.advance(250, 1000));
    ASSERT_TRUE(progress.dialog()->isVisible());
    EXPECT_EQ(progress.dialog()->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(progress.dialog()->windowTitle(), "Relatório");
    EXPECT_EQ(progress.label()->text(), "Importando o arquivo...");
    EXPECT_EQ(progress.bar()->value() * 4, progress.bar()->maximum()) << "a quarter done";
    EXPECT_EQ(progress.cancelButton()->text(), messageDialogTexts().cancel);

    progress.cancelButton()->click();
    EXPECT_TRUE(progress.cancelled());
    // Reports that come before the next look at the events still say stop.
    EXPECT_FALSE(progress.advance(500, 1000));
    EXPECT_FALSE(progress.advance(600, 1000));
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

// While the work goes on, the windows are served every few hundredths of a second, not once in
// a long while: a timer that falls due during the work runs within a second of continuous reports.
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
    for (qint64 done = 1; !handled && working.elapsed() < 1000; ++done)
        progress.advance(done % 100, 100);
    EXPECT_TRUE(handled) << "no events handled in a second of work";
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
