#include "runtime/installation_settings.h"

#include "platform/files/file_to_read.h"
#include "platform/files/ini_line.h"
#include "platform/files/text_lines.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>

#include <cerrno>
#include <memory>
#include <stdexcept>
#include <string>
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

namespace {

// A value wholly enclosed in one pair of double quotes is the text inside them, blanks and all;
// any other quote is part of the value as written.
QString settingValue(QStringView written)
{
    if (written.size() >= 2 && written.startsWith(u'"') && written.endsWith(u'"'))
        return written.sliced(1, written.size() - 2).toString();
    return written.toString();
}

// The values of the settings file by section and key; none when there is no such file. Where a
// key is repeated in its section, the last one counts.
QHash<QString, QString> settingsFileValues(const QString& path)
{
    const auto refuse = [&](const std::string& cause) {
        return std::runtime_error("Cannot read the installation settings file " + path.toStdString() + ": " + cause);
    };
    QHash<QString, QString> values;
    try {
        // A pipe in the file's place would hold the library's start-up until some program wrote
        // into it, and a device would be read as whatever it gives: only a regular file is read.
        const std::unique_ptr<QFile> file = platform::files::openFileToRead(path);
        platform::files::TextLines lines(*file);
        QString section;
        while (lines.next()) {
            const QString text = lines.text();
            if (text.contains(QChar(u'\0')))
                throw refuse("line " + std::to_string(lines.number()) + " holds a zero character");
            const platform::files::IniLine line = platform::files::iniLine(text);
            if (line.kind == platform::files::IniLine::Kind::Section)
                section = line.name.toString();
            else if (line.kind == platform::files::IniLine::Kind::Entry)
                values.insert(section + u'/' + line.name.toString(), settingValue(line.value));
        }
    } catch (const platform::files::FileToRead::Refused& refused) {
        // Only a missing file means no settings.
        if (refused.error() != ENOENT)
            throw refuse(refused.what());
    } catch (const platform::files::TextFileError& error) {
        throw refuse(error.what());
    }
    return values;
}

} // namespace

InstallationSettings InstallationSettings::load()
{
    InstallationSettings settings;
    settings.connectionParams = defaultConnectionParams();
    const QHash<QString, QString> file = settingsFileValues(settingsFilePath());
    const std::pair<const char*, const char*> keys[] = {
        {"Connection/ServerName", "SERVER NAME"}, {"Connection/UserName", "USER NAME"}, {"Connection/Password", "PASSWORD"}};
    for (const auto& [settingKey, paramName] : keys)
        settings.connectionParams << QString::fromLatin1(paramName) + QLatin1Char('=') + file.value(QString::fromLatin1(settingKey));
    settings.rolePassword = file.value(QStringLiteral("Role/Password"));
    settings.translationFolder = file.value(QStringLiteral("Translation/Folder"));
    return settings;
}

} // namespace quadrel
