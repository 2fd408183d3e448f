#pragma once
// Element text as it goes on the wire. A value XML 1.0 cannot carry (a control character, U+FFFE,
// U+FFFF, an unpaired surrogate) is refused with a ValueError naming the element, never dropped or
// written broken; a carriage return travels as a character reference, since a reader turns a raw
// one into a line feed.
#include <QString>
#include <QXmlStreamWriter>

namespace platform::soap {

// Throws ValueError naming the element when the text holds a character XML 1.0 cannot carry.
void checkXmlText(QStringView text, QStringView element);

// The text of the element just started.
void writeElementText(QXmlStreamWriter& writer, QStringView text, QStringView element);

// A whole simple element: start tag, text, end tag (no namespace for an empty namespaceUri).
void writeTextElement(QXmlStreamWriter& writer, const QString& namespaceUri, const QString& name, QStringView text);

} // namespace platform::soap
