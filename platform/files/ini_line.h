#pragma once

#include <QStringView>

namespace platform::files {

// One line of a file of sections and keys, as the installation's settings and translation files
// are written:
//   [Name]          a section (the name trimmed)
//   Key = value     an entry of the section: the key is the text before the first "=", the value
//                   the text after it, each without the blanks around it
// Blank lines, comment lines (their first character ";" or "#") and any other line are none.
// The value is the text as written: no character in it is special here (quotes included; a
// reader that gives them a meaning says so).
struct IniLine {
    enum class Kind { None, Section, Entry };
    Kind kind = Kind::None;
    QStringView name; // the section's name, or the entry's key
    QStringView value;
};

IniLine iniLine(QStringView line);

} // namespace platform::files
