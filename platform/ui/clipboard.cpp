/*
 * Routes clipboard reads and writes through one replaceable service pointer, which starts at the
 * service backed by Qt's clipboard. The free functions look the pointer up on every call, so a
 * swap takes effect at once. ScopedClipboard installs itself on construction and puts the earlier
 * service back on destruction, so nested scopes must end in reverse order.
 */
#include "platform/ui/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include <stdexcept>

namespace platform::ui {

namespace {

class SystemClipboard final : public ClipboardService {
public:
    void setText(const QString& text) override { clipboard().setText(text); }
    QString text() const override { return clipboard().text(); }

private:
    static QClipboard& clipboard()
    {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (!clipboard)
            throw std::runtime_error("The clipboard is not available");
        return *clipboard;
    }
};

ClipboardService& systemClipboard()
{
    static SystemClipboard clipboard;
    return clipboard;
}

ClipboardService*& currentService()
{
    static ClipboardService* current = &systemClipboard();
    return current;
}

} // namespace

ClipboardService::~ClipboardService() = default;

ClipboardService* installClipboardService(ClipboardService* service)
{
    ClipboardService*& current = currentService();
    ClipboardService* previous = current;
    // Null selects the default here, so the stored pointer is never null and its users need no
    // check.
    current = service ? service : &systemClipboard();
    return previous;
}

void setClipboardText(const QString& text)
{
    currentService()->setText(text);
}

QString clipboardText()
{
    return currentService()->text();
}

ScopedClipboard::ScopedClipboard(QString initialText)
    : previous_(installClipboardService(this))
    , text_(std::move(initialText))
{
}

ScopedClipboard::~ScopedClipboard()
{
    installClipboardService(previous_);
}

void ScopedClipboard::setText(const QString& text)
{
    text_ = text;
    // Counts repeated writes of the same text too; the initial text is not counted.
    ++writes_;
}

QString ScopedClipboard::text() const
{
    return text_;
}

} // namespace platform::ui
