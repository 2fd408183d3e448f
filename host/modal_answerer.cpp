/*
 * Polls for an open modal window, records what it says and dismisses it. The timer keeps firing
 * inside the nested event loop of a modal dialog, which is what lets a blocked call return.
 */
#include "host/modal_answerer.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>

namespace host {

ModalAnswerer::ModalAnswerer(QObject* parent)
    : QObject(parent)
{
    connect(&timer_, &QTimer::timeout, this, &ModalAnswerer::answer);
    timer_.start(50);
}

QStringList ModalAnswerer::takeSeen()
{
    QStringList result;
    result.swap(seen_);
    return result;
}

void ModalAnswerer::answer()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    // Stays empty for windows with neither a message box text nor a memo; they are still recorded
    // and closed.
    QString text;
    if (auto* box = qobject_cast<QMessageBox*>(modal))
        text = box->text();
    for (auto* memo : modal->findChildren<QPlainTextEdit*>())
        text += memo->toPlainText();
    seen_ << QStringLiteral("%1 [%2]: %3").arg(modal->objectName(), modal->windowTitle(), text.simplified());
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
}

} // namespace host
