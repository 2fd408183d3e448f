#pragma once

#include <QObject>

class QKeyEvent;
class QWidget;

namespace platform::ui {

// Routes the keys typed in this library's windows, the way the forms expect them:
//  1. popup-menu shortcuts, looking from the focused control outwards to its window; the
//     innermost menu with an enabled item for the key wins and the key goes no further;
//  2. the form's key preview (Form::formKeyPress), which may swallow or replace the key;
//  3. the focused control.
// One dispatcher per library, owned by the Application and installed on the QApplication.
class KeyDispatcher : public QObject {
    Q_OBJECT
public:
    KeyDispatcher();
    ~KeyDispatcher() override;

    // The character a key press stands for (Enter 13, Esc 27, Backspace 8, else its text);
    // a null QChar when it types nothing.
    static QChar characterOf(const QKeyEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool dispatch(QWidget* receiver, QKeyEvent& event);
    bool replaying_ = false;
};

} // namespace platform::ui
