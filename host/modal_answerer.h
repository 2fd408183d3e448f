#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

namespace host {

// Without a person at the screen, closes every modal window a plug-in opens and
// writes down its title and text, so a scripted run can say what it saw.
class ModalAnswerer : public QObject {
public:
    explicit ModalAnswerer(QObject* parent = nullptr);
    const QStringList& seen() const { return seen_; }
    QStringList takeSeen();

private:
    void answer();
    QTimer timer_;
    QStringList seen_;
};

} // namespace host
