#pragma once

#include "platform/db/database.h"
#include "platform/db/handle.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>

namespace platform::db::testing {

// Password of the test role TOLVA_USER; the database keeps only its SHA-256.
inline constexpr const char* kRolePassword = "K3Y9TESTROLEPASSWORD000000001";

// A small database in a temp folder: main (catalogs) + schema TOLVA_FIS in a file of its own,
// a few routines of TOLVA and TOLVA_FIS, and the session tables TOLVA.TOLVA_SESSION and TOLVA.SESSAO_EMPRESA.
class DbFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString mainPath() const;
    QStringList connectParams() const;  // "SERVER NAME=<main file>" and the usual extra keys

    // A connection as the host would own it, with the schemas attached.
    sqlite3* openHostConnection();
    QuadrelDatabaseHandle hostHandle(sqlite3* db) const { return {"sqlite", db, "Default"}; }

    // Runs SQLite text on a raw connection; fails the test on error.
    static void rawExec(sqlite3* db, const QString& sql);
    static QString rawScalar(sqlite3* db, const QString& sql);

    // The library's database "Data_Base", attached to a host connection of its own.
    Database& attachedDatabase();

    QTemporaryDir folder_;
    std::vector<sqlite3*> hostConnections_;
    std::unique_ptr<Database> database_;
};

} // namespace platform::db::testing
