#include "runtime/installation_settings.h"

#include "platform/files/file_to_read.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

#include <stdexcept>
#include <utility>

namespace quadrel {

QStringList defaultConnectionParams()
{
    return {
        "NET PROTOCOL=TNS", "OPEN MODE=READ/WRITE", "SCHEMA CACHE SIZE=8", "LANGDRIVER=BLLT1PT0",
        "SQLQRYMODE=SERVER", "SQLPASSTHRU MODE=SHARED AUTOCOMMIT", "SCHEMA CACHE TIME=-1", "MAX ROWS=-1",
        "BATCH COUNT=200", "ENABLE SCHEMA CACHE=FALSE", "SCHEMA CACHE DIR=", "ENABLE BCD=FALSE",
        "ENABLE INTEGERS=FALSE", "LIST SYNONYMS=NONE", "ROWSET SIZE=20", "BLOBS TO CACHE=6144",
        "BLOB SIZE=8192", "DEFAULT COMPANY=1",
    };
}

QString InstallationSettings::settingsFilePath()
{
    const QString explicitPath = qEnvironmentVariable("QUADREL_SETTINGS");
    if (!explicitPath.isEmpty())
        return explicitPath;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("quadrel.conf"));
}

InstallationSettings InstallationSettings::load()
{
    InstallationSettings settings;
    settings.connectionParams = defaultConnectionParams();
    const QString path = settingsFilePath();
    // A pipe in the file's place would hold the library's start-up until some program wrote into
    // it, and a device would be read as whatever it gives: only a regular file is read. A missing
    // file leaves the settings empty, as it always has.
    try {
        const platform::files::FileToRead checked(path);
    } catch (const platform::files::FileToRead::Refused& refused) {
        if (refused.notRegularFile())
            throw std::runtime_error("Cannot read the installation settings file " + path.toStdString() + ": "
                                     + refused.what());
    }
    QSettings file(path, QSettings::IniFormat);
    file.beginGroup(QStringLiteral("Connection"));
    const std::pair<const char*, const char*> keys[] = {
        {"ServerName", "SERVER NAME"}, {"UserName", "USER NAME"}, {"Password", "PASSWORD"}};
    for (const auto& [settingKey, paramName] : keys) {
        const QString value = file.value(QString::fromLatin1(settingKey)).toString();
        settings.connectionParams << QString::fromLatin1(paramName) + QLatin1Char('=') + value;
    }
    file.endGroup();
    settings.rolePassword = file.value(QStringLiteral("Role/Password")).toString();
    settings.translationFolder = file.value(QStringLiteral("Translation/Folder")).toString();
    return settings;
}

} // namespace quadrel
