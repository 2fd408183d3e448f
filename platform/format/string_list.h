#pragma once

#include <QString>
#include <QStringList>

namespace platform::fmt {

// An ordered list of text lines that also reads as name=value pairs: a line's name is the text
// before its first '=', its value the text after it. Names match without regard to case and the
// first matching line wins. A line without '=' has no name.
class StringList {
public:
    void add(const QString& line);
    int count() const;
    // Throws std::out_of_range for an index outside 0..count()-1.
    const QString& operator[](int index) const;
    void clear();
    QStringList lines() const;

    // Each line followed by "\r\n"; empty for an empty list.
    QString text() const;
    // Replaces the lines; CR LF, a lone LF or a lone CR ends a line, and a final line break
    // adds no empty line.
    void setText(const QString& text);

    // The value of the first line named `name`; "" when there is none.
    QString value(const QString& name) const;
    // Sets the value of the first line named `name`, adds "name=value" when there is none, and
    // removes that line when `value` is empty.
    void setValue(const QString& name, const QString& value);
    // The index of the first line named `name`, or -1.
    int indexOfName(const QString& name) const;
    // The name of the line at `index` ("" when it has no '='); throws like operator[].
    QString name(int index) const;
    // The value of the line at `index` ("" when it has no '='); throws like operator[].
    QString valueFromIndex(int index) const;

private:
    void checkIndex(int index) const;

    QStringList lines_;
};

} // namespace platform::fmt
