/*
 * Counts text column reads in thread-local storage, so each thread sees its own totals without
 * locking.
 */
#include "platform/db/sqlite/column_reads.h"

namespace platform::db::sqlite {
namespace {
thread_local ColumnTextReads reads;
}

ColumnTextReads columnTextReadsOnThisThread() { return reads; }

void detail::countColumnTextRead(bool converted)
{
    ++reads.read;
    if (converted)
        ++reads.converted;
}

} // namespace platform::db::sqlite
