#pragma once

#include <QString>
#include <QStringList>

namespace quadrel {

// Settings of the installation that the library needs only when its database
// component connects by itself: the design-time connection parameters (server
// alias, administration user and password among them) and the password of the
// product's database role. They are read from "quadrel.conf" next to the host's
// executable (or the file named by QUADREL_SETTINGS) and are never logged or shown.
//
// The file is text as platform::files::TextLines reads it, in sections of "Key=value" lines
// (platform::files::iniLine), a comment on a line of its own (its first character ";" or "#").
// Each value is the text after the first "=", without the blanks around it, so that a password or
// a path may hold any character: ";", "," and "=" inside a value are part of it. A value wholly
// enclosed in one pair of double quotes is the text inside them, blanks and all: "  abc  " is
// abc with two blanks on each side, "" is empty, "a"b" is a"b, and a value that itself begins and
// ends with a quote is written inside another pair (""R"" is "R"). A quote anywhere else stays as
// written: ab"cd", a lone ", "abc and abc" are read as they stand. Where a key is repeated in its
// section, the last one counts.
//   [Connection]
//   ServerName=/dados/empresa/tolva.db
//   UserName=ADMIN
//   Password=abc,def;1
//   [Role]
//   Password=ROLEPASSWORD
//   [Translation]
//   Folder="/opt/quadrel/meus textos"
struct InstallationSettings {
    QStringList connectionParams;  // "NAME=value" lines
    QString rolePassword;
    // The folder that holds the translation file of the grid and editor components: empty for
    // the host's executable's folder, unless the settings name another ("Translation/Folder").
    QString translationFolder;

    // Throws std::runtime_error, naming the file and the cause, when the file cannot be read
    // (no permission, no regular file: a pipe, a device, a folder, a socket; a link loop) or a
    // line of it is no text (naming the line); only a missing file gives empty settings.
    static InstallationSettings load();
    static QString settingsFilePath();
};

// The parameters every own connection starts from, before the installation's own.
QStringList defaultConnectionParams();

} // namespace quadrel
