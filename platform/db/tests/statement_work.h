#pragma once

#include "platform/db/database.h"
#include "platform/db/driver.h"

#include <sqlite3.h>

#include <ostream>

// The work SQLite does on a connection while this lives, summed over every run of every
// statement as the run ends: runs, virtual-machine steps, steps of full table scans and rows
// put into automatic indexes. Counting work, not time, pins a cost in a test: a statement that
// starts scanning a table costs steps in proportion to the table on every run.
//
// Runs still going when the counts are read are not in them yet; so compare two calls that
// leave the same statements open.
class StatementWork {
public:
    struct Counts {
        long long runs = 0;
        long long vmSteps = 0;
        long long fullScanSteps = 0;
        long long autoIndexRows = 0;

        Counts operator-(const Counts& other) const
        {
            return {runs - other.runs, vmSteps - other.vmSteps, fullScanSteps - other.fullScanSteps,
                    autoIndexRows - other.autoIndexRows};
        }
        bool operator==(const Counts&) const = default;
        friend std::ostream& operator<<(std::ostream& out, const Counts& c)
        {
            return out << c.runs << " runs, " << c.vmSteps << " steps, " << c.fullScanSteps << " full-scan steps, "
                       << c.autoIndexRows << " rows into automatic indexes";
        }
    };

    explicit StatementWork(platform::db::Database& database)
        : db_(static_cast<sqlite3*>(database.connection().native()))
    {
        // What statements prepared earlier did before this started is not this one's work.
        for (sqlite3_stmt* statement = sqlite3_next_stmt(db_, nullptr); statement; statement = sqlite3_next_stmt(db_, statement))
            take(statement);
        sqlite3_trace_v2(db_, SQLITE_TRACE_PROFILE, &StatementWork::ended, this);
    }
    ~StatementWork() { sqlite3_trace_v2(db_, 0, nullptr, nullptr); }
    StatementWork(const StatementWork&) = delete;
    StatementWork& operator=(const StatementWork&) = delete;

    const Counts& counts() const { return counts_; }

private:
    // The statement's counters since they were last taken, and zero from now on.
    static Counts take(sqlite3_stmt* statement)
    {
        return {1, sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_VM_STEP, 1),
                sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_FULLSCAN_STEP, 1),
                sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_AUTOINDEX, 1)};
    }

    static int ended(unsigned, void* self, void* statement, void*)
    {
        auto& counts = static_cast<StatementWork*>(self)->counts_;
        const Counts run = take(static_cast<sqlite3_stmt*>(statement));
        // A run started before this began, and closed now, did its work before: every run
        // takes at least one step.
        if (run.vmSteps == 0)
            return 0;
        counts.runs += run.runs;
        counts.vmSteps += run.vmSteps;
        counts.fullScanSteps += run.fullScanSteps;
        counts.autoIndexRows += run.autoIndexRows;
        return 0;
    }

    sqlite3* db_;
    Counts counts_;
};
