#pragma once

#include "host/sample_database.h"
#include "platform/db/database.h"
#include "platform/db/handle.h"

#include <QByteArray>
#include <QList>
#include <QPair>

namespace host {

// The host's own database session on the sample database: it writes the session
// rows a plug-in takes over and hands out its handle.
class HostSession {
public:
    explicit HostSession(const SampleDatabase& database);

    QuadrelDatabaseHandle handle();
    platform::db::Database& database() { return database_; }

    // One "*BDE*"-prefixed row per parameter, in the order given.
    void writeSessionParameters(const QList<QPair<QString, QString>>& parameters);
    // One raw row of the session table (the name is written as given).
    void writeSessionRow(const QString& name, const QString& value, int order);
    void setCurrentCompany(int company);
    // The database user of this session, as USER reports it (the host logs in as "TOLVA").
    void setSessionUser(const QString& user);
    // Rows of the session table whose names begin with prefix.
    int countSessionRows(const QString& prefix = QString());

    static QList<QPair<QString, QString>> defaultParameters(const SampleDatabase& database, int language, int company);

private:
    platform::db::Database database_;
    QByteArray engine_;
    QByteArray sessionName_;
};

} // namespace host
