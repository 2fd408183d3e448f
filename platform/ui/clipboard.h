#pragma once

#include <QString>

namespace platform::ui {

void setClipboardText(const QString& text);
QString clipboardText();

// The seam clipboard access goes through; the default uses QGuiApplication::clipboard().
class ClipboardService {
public:
    virtual ~ClipboardService();
    virtual void setText(const QString& text) = 0;
    virtual QString text() const = 0;
};

// Installs a service (nullptr restores the default) and returns the one it replaces.
// The caller keeps ownership of the service.
ClipboardService* installClipboardService(ClipboardService* service);

// Test helper: while it lives, the clipboard is a string in memory that tests can read.
class ScopedClipboard : public ClipboardService {
public:
    explicit ScopedClipboard(QString initialText = {});
    ~ScopedClipboard() override;
    ScopedClipboard(const ScopedClipboard&) = delete;
    ScopedClipboard& operator=(const ScopedClipboard&) = delete;

    void setText(const QString& text) override;
    QString text() const override;
    int writeCount() const { return writes_; }

private:
    ClipboardService* previous_;
    QString text_;
    int writes_ = 0;
};

} // namespace platform::ui
