#pragma once

#include "platform/ui/modal_result.h"

#include <QChar>
#include <QDialog>

#include <utility>

namespace platform::ui {

// The base of every form. A form is a dialog owned by the library's application object
// unless another owner is given; its objectName is the form's Name.
//
// Life-cycle hooks, each run through the guard (an exception goes to the application's
// exception handling, never to Qt):
//   formCreate()   once, right after construction;
//   formShow()     each time the form is shown;
//   formDestroy()  once, before the form and its children are freed;
//   formKeyPress() for every typed character while key preview is on, before the
//                  focused control sees it.
//
// Build forms with Form::create<T>(args...): it constructs T, then runs formCreate(), and
// makes sure formDestroy() runs however the form is freed (delete, release(), its owner
// going away). A form built with a plain new still gets formCreate() on its first show,
// and formDestroy() when it is freed through release() or by the application; a plain
// delete of such a form cannot reach the descendant's hook any more.
class Form : public QDialog {
    Q_OBJECT
public:
    using enum ModalResult;

    explicit Form(QWidget* owner = nullptr);
    ~Form() override;

    template <class T, class... Args>
    static T* create(Args&&... args);

    // Shows the form modally and returns its modal result once it closes.
    int showModal();
    // Sets the modal result; any result other than mrNone ends a modal show.
    void setModalResult(int result);
    int modalResult() const;
    bool isModalShowing() const;

    void show();    // non-modal
    void close();   // a modal show ends with mrCancel unless a result was set
    void release(); // frees the form once the pending events have been handled

    void setKeyPreview(bool on);
    bool keyPreview() const;

    // The focused control of this form (also while the form is not the active window).
    QWidget* activeControl() const;
    // nullptr takes the focus away from the current control, so that its exit handling
    // (focus-out, editingFinished) runs now.
    void setActiveControl(QWidget* control);
    // Moves the focus to the next control in tab order.
    void selectNext();

    // Entry points of the hooks for the library's own machinery (factory, key dispatcher,
    // application teardown). They run each hook once at most where that applies; after the
    // destroy hook no signal of the form or its children reaches a handler of the form.
    void runCreateHook();
    void runDestroyHook();
    // Hands a typed character to formKeyPress(); returns the key as the hook left it.
    QChar previewKey(QChar key);

    void done(int result) override;
    void accept() override;
    void reject() override;

protected:
    virtual void formCreate();
    virtual void formShow();
    virtual void formDestroy();
    virtual void formKeyPress(QChar& key);

    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    template <class T>
    class Finalizing;

    void detachHandlers();

    bool created_ = false;
    bool destroyed_ = false;
    bool modalShowing_ = false;
    bool keyPreview_ = false;
    int modalResult_ = mrNone;
};

// Runs the descendant's formDestroy() while the descendant is still whole.
template <class T>
class Form::Finalizing final : public T {
public:
    template <class... Args>
    explicit Finalizing(Args&&... args) : T(std::forward<Args>(args)...) {}
    ~Finalizing() override { this->runDestroyHook(); }
};

template <class T, class... Args>
T* Form::create(Args&&... args)
{
    // Owned by its Qt parent (the application's owner window by default).
    T* form = new Finalizing<T>(std::forward<Args>(args)...);
    form->runCreateHook();
    return form;
}

} // namespace platform::ui
