#pragma once

#include <QString>

namespace quadrel::gratificacao {

// Drives the real report form without a person: opens it, fills November 2026 for every
// company, settlement and driver in the mode "analitico" or "sintetico", presses the
// print button with the layout printing to the PDF file `pdfPath`, and frees the form.
// `argument` is "<mode>:<pdf path>"; the answer says what was written.
QString demonstraRelatorio(const QString& argument);

} // namespace quadrel::gratificacao
