#pragma once
// Writes message objects as document/literal XML, taking namespaces, XML names and item names from
// the registry and element order, flags and stored tests from the published element lists.
#include "platform/soap/limits.h"
#include "platform/soap/registry.h"
#include "platform/soap/remotable.h"
#include "platform/soap/xml_output.h"
#include "platform/soap/xs_values.h"

#include <QByteArray>

namespace platform::soap {

struct WriteOptions {
    // Deeper nesting is refused with a SoapError: the reader would not read it back.
    int maxDepth = kDefaultMaxDepth;
    // SOAP encoding (RPC style): the accessors of a struct are unqualified, whatever their flags.
    bool encoded = false;
};

class MessageWriter {
public:
    explicit MessageWriter(const Registry& registry, WriteOptions options = {}) : registry_(registry), options_(options) {}

    // The object as a whole document: an element of its type's XML name in its namespace.
    QByteArray writeDocument(const Remotable& object) const;

    // One element holding the object (nil when there is none), inside a stream the caller opened.
    // depth is the object's nesting level: 0 for a document's or a call's top-level objects.
    void writeElement(XmlOutput& writer, const Remotable* object, const QString& namespaceUri,
                      const QString& name, int depth = 0) const;
    // The element children of an object of a registered type.
    void writeContent(XmlOutput& writer, const Remotable& object, int depth = 0) const;
    // The items of a message array, each an element of the given name (nil for an empty slot).
    void writeItems(XmlOutput& writer, const MessageArrayBase& items, const QString& namespaceUri,
                    const QString& itemName, int depth) const;

    static void writeNil(XmlOutput& writer, const QString& namespaceUri, const QString& name);
    // An element that holds no object: left out where it is optional and not nillable, else nil.
    static void writeNoValue(XmlOutput& writer, const ElementDescriptor& element, const QString& namespaceUri);
    // An XML document in the place of an element: its document element as it stands.
    static void writeXmlDocument(XmlOutput& writer, const XmlDocumentRef& document, const QString& namespaceUri,
                              const QString& name);
    // An anyType value: its XML Schema type in xsi:type and its text; nil when unassigned.
    static void writeAnyValue(XmlOutput& writer, const QString& namespaceUri, const QString& name,
                              const AnyValue& value);
    static QString enumerationText(const EnumDescriptor& enumeration, int ordinal);
    // Declares the xsi and xs prefixes on the element just started.
    static void declareSchemaPrefixes(XmlOutput& writer);

private:
    const ClassEntry& entryOf(const Remotable& object) const;
    void writeValueElement(XmlOutput& writer, const Remotable& object, const ElementDescriptor& element,
                           const ClassEntry& entry, int depth) const;
    void writeArray(XmlOutput& writer, const Remotable& owner, const ElementDescriptor& element,
                    const QString& namespaceUri, const QString& itemName, int depth) const;

    const Registry& registry_;
    WriteOptions options_;
};

} // namespace platform::soap
