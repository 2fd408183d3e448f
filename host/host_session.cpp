/*
 * Opens the sample database and prepares the state a plug-in takes over: the session user, the
 * current company and the parameter rows in tolva.tolva_session. The statements all go through the
 * one named database, so they share its connection, and handle() exposes that same connection to
 * the library. Parameter rows have to be written before the handle is given to DBSync.
 */
#include "host/host_session.h"

#include "platform/db/driver.h"
#include "platform/db/query.h"

namespace host {

HostSession::HostSession(const SampleDatabase& sample)
    : database_(QStringLiteral("HostDatabase"))
{
    // The sample must exist before its main file is opened, and the user row can only be written
    // once the database is open.
    sample.ensureCreated();
    database_.setParams({QStringLiteral("SERVER NAME=") + sample.mainFile()});
    database_.open();
    setSessionUser(QStringLiteral("TOLVA"));
}

void HostSession::setSessionUser(const QString& user)
{
    platform::db::Query query;
    query.setDatabaseName(database_.databaseName());
    // Removing the old row first keeps a single user in the table, however often the user is
    // changed.
    query.setSql(QStringLiteral("delete from temp.quadrel_session_user"));
    query.execSql();
    query.setSql(QStringLiteral("insert into temp.quadrel_session_user (name) values (:usuario)"));
    query.paramByName(QStringLiteral("usuario")).setAsString(user);
    query.execSql();
}

QuadrelDatabaseHandle HostSession::handle()
{
    platform::db::Connection& connection = database_.connection();
    // The handle carries bare pointers, so the bytes are held in members. They stay valid until
    // the next handle() call or the end of this session; the native connection remains owned by
    // database_.
    engine_ = connection.engine().toUtf8();
    sessionName_ = database_.sessionName().toUtf8();
    return QuadrelDatabaseHandle{engine_.constData(), connection.native(), sessionName_.constData()};
}

void HostSession::writeSessionParameters(const QList<QPair<QString, QString>>& parameters)
{
    // Numbering starts at 1 and restarts on each call: the default parameters become *BDE*SERVER
    // NAME with 1 up to *BDE*DEFAULT COMPANY with 4.
    int order = 0;
    for (const auto& [name, value] : parameters)
        writeSessionRow(QStringLiteral("*BDE*") + name, value, ++order);
}

void HostSession::writeSessionRow(const QString& name, const QString& value, int order)
{
    platform::db::Query query;
    query.setDatabaseName(database_.databaseName());
    // Only inserts; rows written earlier are not removed here.
    query.setSql(QStringLiteral("insert into tolva.tolva_session (name, c_value, n_value) values (:name, :valor, :ordem)"));
    query.paramByName(QStringLiteral("name")).setAsString(name);
    query.paramByName(QStringLiteral("valor")).setAsString(value);
    query.paramByName(QStringLiteral("ordem")).setAsInteger(order);
    query.execSql();
}

void HostSession::setCurrentCompany(int company)
{
    platform::db::Query query;
    query.setDatabaseName(database_.databaseName());
    query.setSql(QStringLiteral("BEGIN TOLVA.PKG_TOLVA.SET_EMPRESA(:empresa); END;"));
    query.paramByName(QStringLiteral("empresa")).setAsInteger(company);
    query.execSql();
}

int HostSession::countSessionRows(const QString& prefix)
{
    platform::db::Query query;
    query.setDatabaseName(database_.databaseName());
    // Compares the leading characters instead of using LIKE, so a percent sign or underscore in
    // the prefix has no special meaning. prefixo occurs twice in the text but is bound once.
    query.setSql(QStringLiteral("select count(*) quantos from tolva.tolva_session where substr(name, 1, length(:prefixo)) = :prefixo"));
    query.paramByName(QStringLiteral("prefixo")).setAsString(prefix);
    query.open();
    return query.fieldByName(QStringLiteral("quantos")).asInteger();
}

QList<QPair<QString, QString>> HostSession::defaultParameters(const SampleDatabase& sample, int language, int company)
{
    return {
        {QStringLiteral("SERVER NAME"), sample.mainFile()},
        {QStringLiteral("USER NAME"), QStringLiteral("TOLVA")},
        {QStringLiteral("LANGUAGE"), QString::number(language)},
        {QStringLiteral("DEFAULT COMPANY"), QString::number(company)},
    };
}

} // namespace host
