#pragma once

#include <ctime>

struct sqlite3;

// The benchmark's report written by hand as a user would write it without the project: its
// statement run through SQLite's C API on an open connection, every text formatted with snprintf
// and drawn straight onto cairo's PDF surface, with the same rows, texts, positions, fonts and page
// breaks as the report. Given the page count, as such a program would know it by counting.
// Returns the number of pages drawn.
int drawBareCairoReport(sqlite3* db, const char* statement, const char* pdfPath, int pageCount, const std::tm& printed);
