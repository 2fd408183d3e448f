#pragma once

#include <QString>

namespace quadrel {

// The PDF file for a path typed in the export dialog: a path that already ends in
// ".pdf" stays, a spreadsheet extension (".xlsx", ".xls") is replaced, anything else
// gets ".pdf" appended.
QString pdfPathFor(const QString& typed);

} // namespace quadrel
