#pragma once

#include <QString>

namespace quadrel::conferencia {

// Drives the real form the way a user would: company 1, store-room 1, every family and
// group, base date 15/12/2026, the counted-stock file given, printed to a PDF file.
// Argument "<counted-stock file>|<pdf path>"; returns what was written.
QString demonstraRelatorio(const QString& argument);

} // namespace quadrel::conferencia
