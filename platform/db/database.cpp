/*
 * Keeps the databases in one list for the whole process and manages the single connection each may
 * hold, either opened through a driver or wrapped around a handle the host already has. A Database
 * enters the list when constructed and leaves it when destroyed, and findDatabase() searches it by
 * name. The setters for engine and parameters refuse to act while connected, because open() reads
 * both at the moment it connects. Closing, detaching and destroying close the registered datasets
 * first and only then let the connection go.
 */
#include "platform/db/database.h"

#include "platform/db/driver.h"
#include "platform/db/param_lines.h"

#include <algorithm>
#include <stdexcept>

namespace platform::db {
namespace {

// The list holds plain pointers and owns nothing. Being a local static, it is built on first use,
// so a Database constructed during static initialisation finds it ready.
std::vector<Database*>& registry()
{
    static std::vector<Database*> databases;
    return databases;
}

Database* lookup(const QString& name)
{
    for (Database* database : registry())
        if (database->databaseName().compare(name, Qt::CaseInsensitive) == 0)
            return database;
    return nullptr;
}

[[noreturn]] void fail(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

} // namespace

Database::Database(QString databaseName, QString sessionName)
    : databaseName_(std::move(databaseName))
    , sessionName_(std::move(sessionName))
{
    if (databaseName_.trimmed().isEmpty())
        fail(QStringLiteral("A database needs a name"));
    if (lookup(databaseName_))
        fail(QStringLiteral("Duplicate database name '%1'").arg(databaseName_));
    // Entered last: a constructor that throws runs no destructor, and its pointer would stay in
    // the list.
    registry().push_back(this);
}

Database::~Database()
{
    closeDatasets();
    connection_.reset();
    auto& databases = registry();
    databases.erase(std::remove(databases.begin(), databases.end(), this), databases.end());
}

void Database::setDriverName(const QString& engine)
{
    if (connected())
        fail(QStringLiteral("Cannot change the engine of database '%1' while it is connected").arg(databaseName_));
    driverName_ = engine;
}

void Database::setParams(const QStringList& params)
{
    if (connected())
        fail(QStringLiteral("Cannot change the parameters of database '%1' while it is connected").arg(databaseName_));
    params_ = params;
}

QString Database::paramValue(const QString& name) const
{
    return paramLineValue(params_, name);
}

void Database::attach(const QuadrelDatabaseHandle& handle)
{
    if (connected())
        fail(QStringLiteral("Database '%1' is already connected").arg(databaseName_));
    if (!handle.native)
        fail(QStringLiteral("Cannot attach database '%1' to an empty handle").arg(databaseName_));
    // A null session counts as empty text, which then has to match the session name like any
    // other.
    const QString session = QString::fromUtf8(handle.session ? handle.session : "");
    if (session.compare(sessionName_, Qt::CaseInsensitive) != 0)
        fail(QStringLiteral("The handle belongs to session '%1', not to session '%2' of database '%3'")
                 .arg(session, sessionName_, databaseName_));
    const QString engine = QString::fromUtf8(handle.engine ? handle.engine : "");
    if (engine.compare(driverName_, Qt::CaseInsensitive) != 0)
        fail(QStringLiteral("The handle is of engine '%1', database '%2' uses '%3'").arg(engine, databaseName_, driverName_));
    connection_ = findDriver(driverName_).wrap(handle.native);
    attached_ = true;
}

void Database::detach()
{
    // A connection made by open() is left alone here; close() ends either kind.
    if (!attached())
        return;
    closeDatasets();
    connection_.reset();  // a wrapped handle stays open
    attached_ = false;
}

void Database::open()
{
    if (connected())
        return;
    connection_ = findDriver(driverName_).open(params_);
    attached_ = false;
    if (!afterConnect_)
        return;
    // The handler runs with the connection already in place, so it can use connection(). If it
    // throws, the database goes back to unconnected and the caller gets the handler's own
    // exception.
    try {
        afterConnect_(*this);
    } catch (...) {
        close();
        throw;
    }
}

void Database::close()
{
    closeDatasets();
    connection_.reset();
    attached_ = false;
}

Connection& Database::connection()
{
    if (!connection_)
        fail(QStringLiteral("Database '%1' is not connected").arg(databaseName_));
    return *connection_;
}

void Database::registerDataset(DatasetLink* dataset)
{
    if (std::find(datasets_.begin(), datasets_.end(), dataset) == datasets_.end())
        datasets_.push_back(dataset);
}

void Database::unregisterDataset(DatasetLink* dataset)
{
    datasets_.erase(std::remove(datasets_.begin(), datasets_.end(), dataset), datasets_.end());
}

void Database::closeDatasets()
{
    // Closing a dataset unregisters it, so work on a copy.
    const auto open = datasets_;
    for (DatasetLink* dataset : open)
        dataset->closeDataset();
    // Drops the entries of datasets that did not unregister themselves while closing.
    datasets_.clear();
}

Database& findDatabase(const QString& databaseName)
{
    if (Database* database = lookup(databaseName))
        return *database;
    fail(QStringLiteral("Database '%1' not found").arg(databaseName));
}

} // namespace platform::db
