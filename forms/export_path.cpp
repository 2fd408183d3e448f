/*
 * Derives the PDF file name from typed text by looking at its trimmed, case-insensitive suffix.
 */
#include "forms/export_path.h"

#include <QFileInfo>

namespace quadrel {

QString pdfPathFor(const QString& typed)
{
    const QString path = typed.trimmed();
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pdf"))
        return path;
    // The suffix excludes its dot, so "report.xlsx" is cut to "report." and needs just "pdf"
    // appended.
    if (suffix == QLatin1String("xlsx") || suffix == QLatin1String("xls"))
        return path.left(path.size() - suffix.size()) + QStringLiteral("pdf");
    return path + QStringLiteral(".pdf");
}

} // namespace quadrel
