#pragma once

#include <QString>

namespace platform::db {
class Query;
}

namespace quadrel::spreadsheet {

// How a value becomes a cell.
enum class CellTyping {
    // By the value's type: floating point as a number, integers as integers, dates and
    // date-times (also the database's date text) as date cells, anything else as text.
    ByValueType,
    // By the value's text: a number in the library's format as a number, a date as a
    // date cell, anything else as text.
    ByText,
};

struct WorkbookOptions {
    QString sheetName = QStringLiteral("Relatório");
    CellTyping typing = CellTyping::ByValueType;
    int columnCount = 0;        // the first n fields; 0 = all
    bool widenColumns = false;  // widen columns to their headings and values
    bool headerWithoutRows = true; // write the header row for an empty query too
    int emptySheetsAfter = 0;      // empty worksheets that follow the report's sheet
};

// Writes the rows of an open query (from its first row) into a new workbook at `path`:
// row 1 the field names, then one row per record. Throws std::runtime_error with the
// writer's own message when the file cannot be written.
void writeQueryWorkbook(platform::db::Query& query, const QString& path, const WorkbookOptions& options = {});

} // namespace quadrel::spreadsheet
