#pragma once
// The analytic report's statement as a user would run it in SQLite's own shell: written in SQLite's
// own SQL, on a connection of SQLite's own to the sample database with its schemas attached, the
// project's adapter and functions nowhere.
#include <sqlite3.h>
#include <string>

namespace quadrel::gratificacao::bench {

// The analytic statement for trips settled from `from` to `to` (dates as the database holds them,
// "2026-11-01 00:00:00"), every filter left open, `user` standing for the session's user name.
std::string plainAnalyticStatement(const std::string& user, const std::string& from, const std::string& to);

// A read-only connection of SQLite's own to the sample database's main file, each schema the file
// lists attached as the shell's ATTACH would.
class PlainConnection {
public:
    explicit PlainConnection(const std::string& mainFile);
    ~PlainConnection();
    PlainConnection(const PlainConnection&) = delete;
    PlainConnection& operator=(const PlainConnection&) = delete;
    sqlite3* get() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

} // namespace quadrel::gratificacao::bench
