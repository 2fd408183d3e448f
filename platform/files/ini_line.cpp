/*
 * Sorts one line into section, entry or none; the views returned point into the caller's text,
 * which must outlive them.
 */
#include "platform/files/ini_line.h"

namespace platform::files {

IniLine iniLine(QStringView line)
{
    line = line.trimmed();
    if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
        return {};
    // Tested before "=", so "[a=b]" is a section named "a=b".
    if (line.startsWith(u'[') && line.endsWith(u']') && line.size() >= 2)
        return {IniLine::Kind::Section, line.sliced(1, line.size() - 2).trimmed(), {}};
    const qsizetype separator = line.indexOf(u'=');
    // Covers both a missing "=" (-1) and an empty key (0).
    if (separator <= 0)
        return {};
    return {IniLine::Kind::Entry, line.first(separator).trimmed(), line.sliced(separator + 1).trimmed()};
}

} // namespace platform::files
