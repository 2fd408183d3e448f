#pragma once
// The plain way to run a query that benchmarks measure a report against: SQLite running the
// statement once, as its shell would.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace platform::bench {

// What the sqlite3 shell does with the statement: prepares it, steps through every row and
// reads every column as text. Returns the number of rows.
inline int runAsTheShellDoes(sqlite3* db, const std::string& text)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, text.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    int rows = 0;
    const int columns = sqlite3_column_count(statement);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(statement, c));
        ++rows;
    }
    sqlite3_finalize(statement);
    return rows;
}

} // namespace platform::bench
