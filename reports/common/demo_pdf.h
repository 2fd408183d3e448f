#pragma once

#include <QDateTime>
#include <QString>

namespace quadrel {

// The PDF file a demonstration run prints a report into, looked at before the run so that the
// run's answer can tell whether the run wrote it. The report writes the file whole or not at
// all, and never replaces what is no regular file (a device, a pipe, a link to one): what stood
// at the path is left for the writer to judge, and a file the run could not replace stays as it
// was, so that only a new file counts as written.
class PdfDaDemonstracao {
public:
    explicit PdfDaDemonstracao(QString caminho);

    // "written: <absolute path> (<n> bytes)" when the run put a new file at the path since this
    // was made, "not written: <path>" otherwise.
    QString resultado() const;

private:
    QString caminho_;
    bool haviaArquivo_ = false;
    QDateTime modificadoAntes_;
    qint64 tamanhoAntes_ = 0;
};

} // namespace quadrel
