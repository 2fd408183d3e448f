#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace quadrel {

// Opens a written file with the desktop's default application for its type.
// Returns false when no application could be started for it.
bool openDocument(const QString& path);

// Test seam: while alive, openDocument records the paths it is asked to open and
// answers with `result` instead of starting an application.
class ScopedDocumentRecorder {
public:
    explicit ScopedDocumentRecorder(bool result = true);
    ~ScopedDocumentRecorder();
    ScopedDocumentRecorder(const ScopedDocumentRecorder&) = delete;
    ScopedDocumentRecorder& operator=(const ScopedDocumentRecorder&) = delete;

    const QStringList& opened() const { return opened_; }

private:
    QStringList opened_;
    std::function<bool(const QString&)> previous_;
};

} // namespace quadrel
