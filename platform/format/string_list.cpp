/*
 * Keeps the lines in one QStringList and works out names and values from them on each call, so no
 * index has to be kept in step with edits. Access by name goes through indexOfName, a scan from
 * the front, and both value and setValue act on the position it returns. The element accessors
 * that take a position pass it through checkIndex before they touch the list.
 */
#include "platform/format/string_list.h"

#include <stdexcept>
#include <string>

namespace platform::fmt {

void StringList::add(const QString& line)
{
    lines_.append(line);
}

int StringList::count() const
{
    return static_cast<int>(lines_.size());
}

void StringList::checkIndex(int index) const
{
    if (index < 0 || index >= count())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
}

const QString& StringList::operator[](int index) const
{
    checkIndex(index);
    return lines_[index];
}

void StringList::clear()
{
    lines_.clear();
}

QStringList StringList::lines() const
{
    return lines_;
}

QString StringList::text() const
{
    QString result;
    for (const QString& line : lines_)
        result.append(line).append("\r\n");
    return result;
}

void StringList::setText(const QString& text)
{
    lines_.clear();
    qsizetype start = 0;
    qsizetype i = 0;
    // start marks where the current line began: "a\r\nb" appends "a" at i = 1, skips two
    // characters and leaves start at 3 for "b".
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == '\r' || c == '\n') {
            lines_.append(text.mid(start, i - start));
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    // Two breaks in a row still keep the empty line between them: "a\n\n" gives "a" and "".
    if (start < text.size())
        lines_.append(text.mid(start));
}

int StringList::indexOfName(const QString& name) const
{
    for (int i = 0; i < count(); ++i) {
        const QString& line = lines_[i];
        const qsizetype equals = line.indexOf('=');
        if (equals >= 0 && QStringView(line).left(equals).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString StringList::value(const QString& name) const
{
    const int index = indexOfName(name);
    return index < 0 ? QString() : valueFromIndex(index);
}

void StringList::setValue(const QString& name, const QString& value)
{
    const int index = indexOfName(name);
    if (value.isEmpty()) {
        if (index >= 0)
            lines_.removeAt(index);
    } else if (index >= 0) {
        // Rewrites the whole line, so the name takes the caller's spelling: setting "KEY" to 2 on
        // "key=1" leaves "KEY=2".
        lines_[index] = name + '=' + value;
    } else {
        lines_.append(name + '=' + value);
    }
}

QString StringList::name(int index) const
{
    checkIndex(index);
    const qsizetype equals = lines_[index].indexOf('=');
    return equals < 0 ? QString() : lines_[index].left(equals);
}

QString StringList::valueFromIndex(int index) const
{
    checkIndex(index);
    const qsizetype equals = lines_[index].indexOf('=');
    return equals < 0 ? QString() : lines_[index].mid(equals + 1);
}

} // namespace platform::fmt
