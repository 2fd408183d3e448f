#pragma once

#include "platform/files/file_identity.h"

#include <QString>

#include <optional>

namespace quadrel {

// The PDF file a demonstration run prints a report into, looked at before the run so that the
// run's answer can tell whether the run wrote it. The report writes the file whole or not at
// all, and never replaces what is no regular file (a device, a pipe, a link to one): what stood
// at the path is left for the writer to judge, and a file the run could not replace stays as it
// was, so that only a new file counts as written.
class PdfDaDemonstracao {
public:
    explicit PdfDaDemonstracao(QString caminho);

    // "written: <absolute path> (<n> bytes)" when a regular file stands at the path that is not
    // the one that stood there when this was made, "not written: <path>" otherwise. The file is
    // told by what it is, not by its time or its size: a run that writes the same bytes again
    // within the file system's time step has still written it.
    QString resultado() const;

private:
    QString caminho_;
    std::optional<platform::files::FileIdentity> anterior_; // none: no regular file stood there
};

} // namespace quadrel
