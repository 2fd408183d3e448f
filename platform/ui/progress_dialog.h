#pragma once

#include <QString>
#include <QtGlobal>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QDialog;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

namespace platform::ui {

// The progress of a long piece of work done on the user-interface thread. While it lives,
// each report of progress keeps the application's windows painting: the pending events are
// handled at the first report and then at the first report 40 ms after they were last handled
// (often enough for windows that paint and answer, seldom enough to cost the work nothing). Once the
// work has lasted `showAfter`, a dialog with the text, a bar and a Cancel button comes up,
// modal over the whole application, so that no other work starts meanwhile; until then the
// user's input waits in the queue. Cancel (or closing the dialog) asks the work to stop.
class ProgressDialog {
public:
    // The time from some fixed moment, never going back; the dialog's delays are measured on it.
    using Clock = std::function<std::chrono::milliseconds()>;
    // The system's monotonic clock.
    static std::chrono::milliseconds steadyNow();

    ProgressDialog(QWidget* parent, const QString& text,
                   std::chrono::milliseconds showAfter = std::chrono::milliseconds(400), Clock clock = steadyNow);
    ~ProgressDialog();
    ProgressDialog(const ProgressDialog&) = delete;
    ProgressDialog& operator=(const ProgressDialog&) = delete;

    // Reports `done` units of `total` (a total of 0 or less shows a bar without an end).
    // Returns false once the user has asked to stop.
    bool advance(qint64 done, qint64 total);
    bool cancelled() const { return cancelled_; }

    // Takes the dialog off the screen when the work is over and lets the windows under it
    // repaint, so that no dead dialog stays on the screen during whatever work comes next.
    void close();

    // What the user sees; the dialog is hidden until the work has lasted showAfter.
    QDialog* dialog() const { return dialog_.get(); }
    QLabel* label() const { return label_; }
    QProgressBar* bar() const { return bar_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    void handleEvents();

    std::unique_ptr<QDialog> dialog_;
    QLabel* label_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QPushButton* cancel_ = nullptr;
    std::chrono::milliseconds showAfter_;
    Clock clock_;
    std::chrono::milliseconds started_;
    std::optional<std::chrono::milliseconds> eventsHandledAt_; // nothing before the first look
    bool cancelled_ = false;
};

} // namespace platform::ui
