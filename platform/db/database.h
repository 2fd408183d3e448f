#pragma once

#include "platform/db/dataset_link.h"
#include "platform/db/handle.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace platform::db {

class Connection;

// The library's database component: attaches to the host's connection or connects by itself.
class Database {
public:
    explicit Database(QString databaseName, QString sessionName = QStringLiteral("Default"));
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    QString databaseName() const { return databaseName_; }
    QString sessionName() const { return sessionName_; }

    // Engine used by open(); "sqlite" unless set.
    QString driverName() const { return driverName_; }
    void setDriverName(const QString& engine);

    QStringList& params() { return params_; }
    const QStringList& params() const { return params_; }
    void setParams(const QStringList& params);
    QString paramValue(const QString& name) const;

    void setAfterConnect(std::function<void(Database&)> handler) { afterConnect_ = std::move(handler); }

    bool connected() const { return connection_ != nullptr; }
    bool attached() const { return connection_ != nullptr && attached_; }
    void attach(const QuadrelDatabaseHandle& handle);
    void detach();
    void open();
    void close();
    Connection& connection();

    // Datasets register while they are open so that close() can close them first.
    void registerDataset(DatasetLink* dataset);
    void unregisterDataset(DatasetLink* dataset);
    void closeDatasets();

private:
    QString databaseName_;
    QString sessionName_;
    QString driverName_ = QStringLiteral("sqlite");
    QStringList params_;
    std::function<void(Database&)> afterConnect_;
    std::unique_ptr<Connection> connection_;
    bool attached_ = false;
    std::vector<DatasetLink*> datasets_;
};

// The library's databases by name, matched regardless of case; throws when there is none.
Database& findDatabase(const QString& databaseName);

} // namespace platform::db
