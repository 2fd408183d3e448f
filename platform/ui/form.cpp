#include "platform/ui/form.h"

#include "platform/ui/application.h"
#include "platform/ui/guard.h"
#include "platform/ui/key_dispatcher.h"

#include <QEvent>
#include <QKeyEvent>
#include <QShowEvent>

#include <stdexcept>

namespace platform::ui {

Form::Form(QWidget* owner)
    : QDialog(owner ? owner : Application::instance().owner())
{
    // Key preview and popup-menu shortcuts are dispatched for every form of the library.
    Application::instance().keyDispatcher();
}

Form::~Form() = default;

void Form::runCreateHook()
{
    if (created_)
        return;
    created_ = true;
    guarded(this, [this] { formCreate(); });
}

void Form::runDestroyHook()
{
    if (destroyed_)
        return;
    destroyed_ = true;
    guarded(this, [this] { formDestroy(); });
    detachHandlers();
}

void Form::detachHandlers()
{
    // Taking the form apart hides it and moves the focus, and its controls would report
    // that (an edit's exit, a closed dialog) to handlers of a form that is no longer
    // whole. From here on nothing of the form reaches its handlers.
    QObject::disconnect(this, nullptr, this, nullptr);
    for (QObject* child : findChildren<QObject*>())
        QObject::disconnect(child, nullptr, this, nullptr);
}

QChar Form::previewKey(QChar key)
{
    guarded(this, [this, &key] { formKeyPress(key); });
    return key;
}

void Form::formCreate() {}
void Form::formShow() {}
void Form::formDestroy() {}
void Form::formKeyPress(QChar&) {}

int Form::showModal()
{
    if (modalShowing_ || isVisible())
        throw std::logic_error("Cannot make a visible window modal");
    runCreateHook();
    modalResult_ = mrNone;
    modalShowing_ = true;
    struct EndOfShow {
        bool& showing;
        ~EndOfShow() { showing = false; }
    } endOfShow{modalShowing_};
    exec();
    return modalResult_;
}

void Form::setModalResult(int result)
{
    modalResult_ = result;
    if (result != mrNone && modalShowing_)
        QDialog::done(result);
}

int Form::modalResult() const
{
    return modalResult_;
}

bool Form::isModalShowing() const
{
    return modalShowing_;
}

void Form::done(int result)
{
    modalResult_ = result;
    QDialog::done(result);
}

void Form::accept()
{
    done(mrOk);
}

void Form::reject()
{
    done(mrCancel);
}

void Form::show()
{
    runCreateHook();
    QDialog::show();
}

void Form::close()
{
    QDialog::close();
}

void Form::release()
{
    deleteLater();
}

void Form::setKeyPreview(bool on)
{
    keyPreview_ = on;
}

bool Form::keyPreview() const
{
    return keyPreview_;
}

QWidget* Form::activeControl() const
{
    QWidget* control = focusWidget();
    return control == this ? nullptr : control;
}

void Form::setActiveControl(QWidget* control)
{
    if (control) {
        control->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (QWidget* current = activeControl())
        current->clearFocus();
}

void Form::selectNext()
{
    focusNextPrevChild(true);
}

bool Form::event(QEvent* event)
{
    // A released form is still whole here, so the descendant's hook can run.
    if (event->type() == QEvent::DeferredDelete)
        runDestroyHook();
    return QDialog::event(event);
}

void Form::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return; // restored from minimized, not shown
    runCreateHook();
    guarded(this, [this] { formShow(); });
}

void Form::keyPressEvent(QKeyEvent* event)
{
    // Escape and Enter carry no built-in meaning on a form: forms bind them through their
    // popup menus and key preview.
    QWidget::keyPressEvent(event);
}

} // namespace platform::ui
