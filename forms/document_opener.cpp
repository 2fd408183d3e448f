/*
 * Sends each request to open a document through one replaceable function, which starts the desktop
 * application by default and is swapped by a recorder during tests.
 */
#include "forms/document_opener.h"

#include <QDesktopServices>
#include <QUrl>

namespace quadrel {

namespace {

std::function<bool(const QString&)>& opener()
{
    static std::function<bool(const QString&)> current = [](const QString& path) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
    return current;
}

} // namespace

bool openDocument(const QString& path)
{
    return opener()(path);
}

ScopedDocumentRecorder::ScopedDocumentRecorder(bool result)
    : previous_(opener())
{
    opener() = [this, result](const QString& path) {
        opened_ << path;
        return result;
    };
}

ScopedDocumentRecorder::~ScopedDocumentRecorder()
{
    // Restoring the saved function lets recorders nest, provided they are destroyed in reverse
    // order of creation.
    opener() = previous_;
}

} // namespace quadrel
