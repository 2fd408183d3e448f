/*
 * Compares the identity of the file at a path before and after a run to tell whether a new one
 * stands there.
 */
#include "reports/common/demo_pdf.h"

#include <QFileInfo>

#include <utility>

namespace quadrel {

// caminho_ is declared before anterior_, so it is already set when the identity is read; the
// parameter has been moved from by then.
PdfDaDemonstracao::PdfDaDemonstracao(QString caminho)
    : caminho_(std::move(caminho))
    , anterior_(platform::files::regularFileAt(caminho_))
{
}

QString PdfDaDemonstracao::resultado() const
{
    const auto atual = platform::files::regularFileAt(caminho_);
    if (!atual || atual == anterior_)
        return QStringLiteral("not written: %1").arg(caminho_);
    const QFileInfo escrito(caminho_);
    return QStringLiteral("written: %1 (%2 bytes)").arg(escrito.absoluteFilePath()).arg(escrito.size());
}

} // namespace quadrel
