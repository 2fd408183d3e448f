/*
 * Prepares the database sessions of the library and the translated texts of its grid widgets. The
 * constructor registers the connect callback, loads the translation and then publishes the
 * localizer, which the destructor withdraws. On connect, the callback enables the role, sets the
 * NLS parameters and selects the company, in that order. The statements find the connection by the
 * name "Data_Base", so that name must match the one Database1 is declared with.
 */
#include "runtime/data_module.h"

#include "platform/db/query.h"
#include "platform/format/number_conversion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <stdexcept>

namespace quadrel {

namespace {
constexpr auto kRoleName = "TOLVA_USER";

// The role password goes into the statement as it stands, so it may only hold
// the characters a password of the product's role is made of.
QString checkedRolePassword(const QString& password)
{
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9]+$"));
    // The pattern would reject an empty password too, but with a message that blames its
    // characters.
    if (password.isEmpty())
        throw std::runtime_error("The database role password is not configured for this installation.");
    if (!allowed.match(password).hasMatch())
        throw std::runtime_error("The configured database role password holds characters that are not allowed.");
    return password;
}

void runStatement(const QString& statement)
{
    platform::db::Query query;
    query.setDatabaseName(QStringLiteral("Data_Base"));
    query.setSql(statement);
    query.execSql();
}
} // namespace

TDataModule_Library::TDataModule_Library(QObject* owner, InstallationSettings settings)
    : QObject(owner)
    , rolePassword_(std::move(settings.rolePassword))
    , translationFolder_(std::move(settings.translationFolder))
{
    setObjectName(QStringLiteral("DataModule_Library"));
    Database1.setParams(settings.connectionParams);
    Database1.setAfterConnect([this](platform::db::Database& database) { Database1AfterConnect(database); });
    DataModuleCreate(this);
    platform::ui::setWidgetLocalizer(&cxLocalizer);
}

TDataModule_Library::~TDataModule_Library()
{
    // cxLocalizer dies with this object, so the global pointer must not outlive it. A localizer
    // that someone else has installed since then is left in place.
    if (platform::ui::widgetLocalizer() == &cxLocalizer)
        platform::ui::setWidgetLocalizer(nullptr);
}

QString TDataModule_Library::translationFilePath() const
{
    const QString folder = translationFolder_.isEmpty() ? QCoreApplication::applicationDirPath() : translationFolder_;
    return QDir(folder).filePath(QStringLiteral("traducaodevexpress.ini"));
}

void TDataModule_Library::DataModuleCreate(QObject*)
{
    const QString path = translationFilePath();
    // A missing file is no error: the constructor still publishes cxLocalizer, only without loaded
    // texts.
    if (!QFileInfo::exists(path))
        return;
    cxLocalizer.loadFromFile(path);
    cxLocalizer.selectLanguage(1);
    cxLocalizer.activate();
}

void TDataModule_Library::Database1AfterConnect(platform::db::Database& sender)
{
    // checkedRolePassword throws before anything is sent, so with a missing or rejected password
    // neither the NLS call nor the company selection runs.
    runStatement(QStringLiteral("SET ROLE %1 IDENTIFIED BY %2")
                     .arg(QString::fromLatin1(kRoleName), checkedRolePassword(rolePassword_)));
    runStatement(QStringLiteral("BEGIN TOLVA.SET_NLS_PARAMETERS; END;"));

    platform::db::Query query;
    query.setDatabaseName(QStringLiteral("Data_Base"));
    query.setSql(QStringLiteral("BEGIN TOLVA.PKG_TOLVA.SET_EMPRESA(:empresa); END;"));
    // The company comes from the connection's own parameters: "7" selects company 7, and text that
    // is not a number falls back to 1.
    query.paramByName(QStringLiteral("empresa"))
        .setAsFloat(platform::fmt::strToFloatDef(sender.paramValue(QStringLiteral("DEFAULT COMPANY")), 1.0));
    query.execSql();
}

// Changes the company of the current session only. The code is not kept here, so a new connection
// starts again with DEFAULT COMPANY.
void TDataModule_Library::SetEmpresa(double codigo_empresa)
{
    platform::db::Query query;
    query.setDatabaseName(QStringLiteral("Data_Base"));
    query.setSql(QStringLiteral("BEGIN TOLVA.PKG_TOLVA.SET_EMPRESA(:empresa); END;"));
    query.paramByName(QStringLiteral("empresa")).setAsFloat(codigo_empresa);
    query.execSql();
}

} // namespace quadrel
