#pragma once

#include <cstdint>

namespace platform::db::sqlite {

// How many text columns the calling thread's queries have read from their rows, and how many of
// those were converted from SQLite's bytes into a text of their own; a text the same as the
// column's on the row before keeps what is held. This lets that be counted.
struct ColumnTextReads {
    std::uint64_t read = 0;
    std::uint64_t converted = 0;
};
ColumnTextReads columnTextReadsOnThisThread();

namespace detail {
void countColumnTextRead(bool converted);
}

} // namespace platform::db::sqlite
