#include "reports/common/demo_pdf.h"

#include <QFileInfo>

#include <utility>

namespace quadrel {

PdfDaDemonstracao::PdfDaDemonstracao(QString caminho) : caminho_(std::move(caminho))
{
    const QFileInfo antes(caminho_);
    haviaArquivo_ = antes.isFile();
    modificadoAntes_ = antes.lastModified();
    tamanhoAntes_ = antes.size();
}

QString PdfDaDemonstracao::resultado() const
{
    // A new file replaces the earlier one under its name: it was written after it, and lately.
    const QFileInfo depois(caminho_);
    const bool novo = depois.isFile() && depois.size() > 0
                      && (!haviaArquivo_ || depois.lastModified() != modificadoAntes_ || depois.size() != tamanhoAntes_);
    if (!novo)
        return QStringLiteral("not written: %1").arg(caminho_);
    return QStringLiteral("written: %1 (%2 bytes)").arg(depois.absoluteFilePath()).arg(depois.size());
}

} // namespace quadrel
