#pragma once
// Writes message objects as document/literal XML, taking namespaces, XML names and item names from
// the registry and element order, flags and stored tests from the published element lists.
#include "platform/soap/registry.h"
#include "platform/soap/remotable.h"

#include <QByteArray>
#include <QXmlStreamWriter>

namespace platform::soap {

class MessageWriter {
public:
    explicit MessageWriter(const Registry& registry) : registry_(registry) {}

    // The object as a whole document: an element of its type's XML name in its namespace.
    QByteArray writeDocument(const Remotable& object) const;

    // One element holding the object (nil when there is none), inside a stream the caller opened.
    void writeElement(QXmlStreamWriter& writer, const Remotable* object, const QString& namespaceUri,
                      const QString& name) const;
    // The element children of an object of a registered type.
    void writeContent(QXmlStreamWriter& writer, const Remotable& object) const;
    void writeArray(QXmlStreamWriter& writer, const Remotable& owner, const ElementDescriptor& element,
                    const QString& namespaceUri, const QString& itemName) const;

    static void writeNil(QXmlStreamWriter& writer, const QString& namespaceUri, const QString& name);
    // Declares the xsi and xs prefixes on the element just started.
    static void declareSchemaPrefixes(QXmlStreamWriter& writer);

private:
    const ClassEntry& entryOf(const Remotable& object) const;
    void writeValueElement(QXmlStreamWriter& writer, const Remotable& object, const ElementDescriptor& element,
                           const ClassEntry& entry) const;

    const Registry& registry_;
};

} // namespace platform::soap
