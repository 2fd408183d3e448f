#pragma once
// Text and namespaces as they go on the wire. A value XML 1.0 cannot carry (a control character,
// U+FFFE, U+FFFF, an unpaired surrogate) is refused with a ValueError, never dropped or written
// broken; a carriage return travels as a character reference, since a reader turns a raw one into
// a line feed.
#include "platform/soap/xml_output.h"

#include <QString>
#include <QXmlStreamWriter>

#include <string>

namespace platform::soap {

// Empty when the text holds only characters XML 1.0 can carry; else what is wrong, as "holds
// U+0001 at position 3, which XML cannot carry", to follow the name of what holds the text.
std::string nonXmlCharacter(QStringView text);

// Throws ValueError naming the element when the text holds a character XML 1.0 cannot carry.
void checkXmlText(QStringView text, QStringView element);

// The text of the element just started.
void writeElementText(QXmlStreamWriter& writer, QStringView text, QStringView element);

// A whole simple element: start tag, text, end tag (no namespace for an empty namespaceUri).
void writeTextElement(XmlOutput& writer, const QString& namespaceUri, const QString& name, QStringView text);

// A namespace URI as the stream writer is to be given it. QXmlStreamWriter puts the namespace of a
// declaration between the quotes as it stands, so here '&', '<', '>' and '"' become entity
// references and tab, CR and LF character references (raw, a reader would take each for a space).
// The same URI always gives the same text, so the stream writer's own look-ups of the namespaces
// in scope still match. Throws ValueError for a character XML cannot carry.
//
// Every namespace a writer hands the stream writer goes through here: use startElement and
// declareNamespace, never QXmlStreamWriter's writeStartElement(namespaceUri, name) or
// writeNamespace directly. (An attribute's namespace, xsi or one of SOAP's, is a fixed URI with
// nothing to escape, declared by declareNamespace on an element around it.) Those two go through
// the document's XmlOutput, which works each namespace out here once.
QString writtenNamespace(const QString& namespaceUri);

// Starts an element of the name in the namespace (none for an empty one), declared where it is not
// in scope yet.
void startElement(XmlOutput& writer, const QString& namespaceUri, const QString& name);

// Declares the namespace on the element just started, under the prefix (one the stream writer
// makes up where it is empty).
void declareNamespace(XmlOutput& writer, const QString& namespaceUri, const QString& prefix = {});

} // namespace platform::soap
