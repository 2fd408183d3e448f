#include "platform/ui/progress_dialog.h"

#include "platform/ui/messages.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace platform::ui {

namespace {

// How often, at most, the events are handled: often enough for a window that paints and
// answers, seldom enough to cost the work nothing.
constexpr std::chrono::milliseconds EventInterval(40);
constexpr int BarSteps = 1000;

} // namespace

std::chrono::milliseconds ProgressDialog::steadyNow()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

ProgressDialog::ProgressDialog(QWidget* parent, const QString& text, std::chrono::milliseconds showAfter, Clock clock)
    : dialog_(std::make_unique<QDialog>(parent))
    , showAfter_(showAfter)
    , clock_(std::move(clock))
    , started_(clock_())
{
    dialog_->setObjectName(QStringLiteral("ProgressDialog"));
    dialog_->setWindowTitle(parent ? parent->window()->windowTitle() : QString());
    dialog_->setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(dialog_.get());
    label_ = new QLabel(text, dialog_.get());
    bar_ = new QProgressBar(dialog_.get());
    bar_->setRange(0, BarSteps);
    bar_->setValue(0);
    cancel_ = new QPushButton(messageDialogTexts().cancel, dialog_.get());
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel_);
    layout->addWidget(label_);
    layout->addWidget(bar_);
    layout->addLayout(buttons);
    dialog_->setMinimumWidth(360);
    // Cancel asks the work to stop and leaves the dialog up until it does; Escape and the close
    // box ask the same and hide the dialog at once (a dialog's rejection hides it).
    QObject::connect(cancel_, &QPushButton::clicked, dialog_.get(), [this] { cancelled_ = true; });
    QObject::connect(dialog_.get(), &QDialog::rejected, dialog_.get(), [this] { cancelled_ = true; });
}

ProgressDialog::~ProgressDialog() = default;

bool ProgressDialog::advance(qint64 done, qint64 total)
{
    const std::chrono::milliseconds now = clock_();
    if (eventsHandledAt_ && now - *eventsHandledAt_ < EventInterval)
        return !cancelled_;
    if (total > 0) {
        bar_->setRange(0, BarSteps);
        bar_->setValue(static_cast<int>(std::clamp<qint64>(done, 0, total) * BarSteps / total));
    } else {
        bar_->setRange(0, 0);
    }
    if (!dialog_->isVisible() && !cancelled_ && now - started_ >= showAfter_)
        dialog_->show();
    handleEvents();
    return !cancelled_;
}

void ProgressDialog::close()
{
    if (!dialog_->isVisible())
        return;
    dialog_->hide();
    // The user's input stays queued for the work that follows; only the painting is done.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ProgressDialog::handleEvents()
{
    // Until the modal dialog is up, the user's input stays queued: it would reach the very
    // windows whose work is running.
    QCoreApplication::processEvents(dialog_->isVisible() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    eventsHandledAt_ = clock_();
}

} // namespace platform::ui
