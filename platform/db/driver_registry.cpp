/*
 * Maps lower-case engine names to drivers; registration and lookup both go through the one map
 * behind drivers(). For Connection::execute it runs a prepared statement to its end and discards
 * the rows.
 */
#include "platform/db/database_error.h"
#include "platform/db/driver.h"
#include "platform/db/sqlite/sqlite_driver.h"

#include <map>

namespace platform::db {
namespace {

std::map<QString, std::shared_ptr<Driver>>& drivers()
{
    static std::map<QString, std::shared_ptr<Driver>> registry = [] {
        std::map<QString, std::shared_ptr<Driver>> builtIn;
        auto sqlite = std::make_shared<sqlite::SqliteDriver>();
        builtIn[sqlite->engine().toLower()] = sqlite;
        return builtIn;
    }();
    return registry;
}

} // namespace

void Connection::execute(const QString& sql)
{
    auto statement = prepare(sql);
    while (statement->step()) {
    }
}

void registerDriver(std::shared_ptr<Driver> driver)
{
    // The key is read before the pointer is moved out; an engine registered twice keeps the later
    // driver.
    drivers()[driver->engine().toLower()] = std::move(driver);
}

Driver& findDriver(const QString& engine)
{
    const auto found = drivers().find(engine.toLower());
    if (found == drivers().end())
        throw std::runtime_error(QStringLiteral("No database driver for engine '%1'").arg(engine).toStdString());
    return *found->second;
}

} // namespace platform::db
