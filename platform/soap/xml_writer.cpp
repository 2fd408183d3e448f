/*
 * Turns a message object into XML by walking the element list of its descriptor. writeDocument and
 * writeElement start an element and hand the object to writeContent, which passes each element
 * that is set to writeValueElement; that switches on the element's kind, and nested messages and
 * message arrays come back to writeElement one level deeper. The calls share the registry, the
 * options and the XmlOutput, whose open start tag takes attributes and namespace declarations only
 * until text or a child is written. Errors are thrown midway, so a caller's stream can be left
 * with elements open.
 */
#include "platform/soap/xml_text.h"
#include "platform/soap/xml_writer.h"

#include "platform/soap/named_types.h"

#include "platform/soap/errors.h"
#include "platform/soap/xs_values.h"

#include "platform/soap/xml_copy.h"

#include <QXmlStreamReader>

#include <limits>

namespace platform::soap {
namespace {

// Built on the first call and shared afterwards, so writing a boolean or a nil makes no new
// string.
const QString& trueText()
{
    static const QString text = QStringLiteral("true");
    return text;
}

const QString& falseText()
{
    static const QString text = QStringLiteral("false");
    return text;
}

// The ordinal is an index into the enumeration's values. With three values, 0 to 2 give their
// text, while -1 and 3 throw, so a number outside the list never reaches the wire.
QString enumText(const EnumDescriptor& enumeration, int ordinal)
{
    if (ordinal < 0 || std::size_t(ordinal) >= enumeration.values.size())
        throw ValueError("ordinal " + std::to_string(ordinal) + " is no value of enumeration "
                         + enumeration.xmlName.toStdString());
    return enumeration.values[std::size_t(ordinal)];
}

// The type goes out as the plain text "xs:" plus a name inside an attribute value, where the
// stream writer does not see a prefix in use and so declares none. The xs prefix must therefore
// already be bound by declareSchemaPrefixes on an element around this one.
void writeAny(XmlOutput& writer, const QString& ns, const QString& name, const AnyValue& value)
{
    if (value.isNull()) {
        MessageWriter::writeNil(writer, ns, name);
        return;
    }
    const QString type = writtenAnyType(value, name);
    startElement(writer, ns, name);
    writer.writeAttribute(xmlSchemaInstanceNamespace(), QStringLiteral("type"), QStringLiteral("xs:") + type);
    if (type == u"QName") {
        // The same namespace and local name, under a prefix bound where the value stands.
        const WrittenQName qualified = writtenQName(value, name);
        // The declaration has to come before the text, which closes the start tag. A QName without
        // a prefix needs none here.
        if (!qualified.prefix.isEmpty())
            declareNamespace(writer, qualified.namespaceUri, qualified.prefix);
        writeElementText(writer, qualified.text, name);
    } else {
        writeElementText(writer, value.text(), name);
    }
    writer.writeEndElement();
}

} // namespace

// Open to callers that have no MessageWriter; they must have the xs prefix in scope, as writeAny
// relies on it.
void MessageWriter::writeAnyValue(XmlOutput& writer, const QString& namespaceUri, const QString& name,
                                  const AnyValue& value)
{
    writeAny(writer, namespaceUri, name, value);
}

QString MessageWriter::enumerationText(const EnumDescriptor& enumeration, int ordinal)
{
    return enumText(enumeration, ordinal);
}

// Gives an empty element with xsi:nil="true". It is complete, end tag included, so a caller must
// not close it again.
void MessageWriter::writeNil(XmlOutput& writer, const QString& namespaceUri, const QString& name)
{
    startElement(writer, namespaceUri, name);
    writer.writeAttribute(xmlSchemaInstanceNamespace(), QStringLiteral("nil"), trueText());
    writer.writeEndElement();
}

// Call this right after startElement, before any text or child. Bound on an outer element, both
// prefixes serve all the nil and typed values inside it.
void MessageWriter::declareSchemaPrefixes(XmlOutput& writer)
{
    declareNamespace(writer, xmlSchemaInstanceNamespace(), QStringLiteral("xsi"));
    declareNamespace(writer, xmlSchemaNamespace(), QStringLiteral("xs"));
}

void MessageWriter::writeNoValue(XmlOutput& writer, const ElementDescriptor& element, const QString& namespaceUri)
{
    // An optional element that is not nillable is left out. A required element is always written,
    // and nil is the one form it has without a value.
    if (element.isOptional() && !element.isNillable())
        return;
    writeNil(writer, namespaceUri, element.name);
}

// The lookup goes by the object's own descriptor, so the entry is that of the object's type,
// whatever the element holding it declares.
const ClassEntry& MessageWriter::entryOf(const Remotable& object) const
{
    const ClassEntry* entry = registry_.types().classOf(object.descriptor());
    if (!entry)
        throw RegistryError("message type " + object.descriptor().internalName.toStdString() + " is not registered");
    return *entry;
}

// The type is looked up before anything is written. The bytes gather in a local buffer, so when a
// nested value throws, the caller gets no partial document.
QByteArray MessageWriter::writeDocument(const Remotable& object) const
{
    const ClassEntry& entry = entryOf(object);
    QByteArray out;
    XmlOutput writer(&out);
    writer.writeStartDocument();
    startElement(writer, entry.namespaceUri, entry.xmlName);
    declareSchemaPrefixes(writer);
    writeContent(writer, object);
    writer.writeEndElement();
    writer.writeEndDocument();
    return out;
}

void MessageWriter::writeElement(XmlOutput& writer, const Remotable* object, const QString& namespaceUri,
                                 const QString& name, int depth) const
{
    // Tested before the depth, so a missing object is written as nil even one level past the
    // limit.
    if (!object) {
        writeNil(writer, namespaceUri, name);
        return;
    }
    // Checked before the element is started. With maxDepth 2, objects at depths 0, 1 and 2 are
    // written and one at depth 3 throws.
    if (depth > options_.maxDepth)
        throw SoapError("message nesting deeper than " + std::to_string(options_.maxDepth) + " levels");
    startElement(writer, namespaceUri, name);
    // Declared once on the holding element (a no-op when already in scope), not on every child.
    const ClassEntry& entry = entryOf(*object);
    if (entry.namespaceUri != namespaceUri)
        declareNamespace(writer, entry.namespaceUri);
    writeContent(writer, *object, depth);
    writer.writeEndElement();
}

void MessageWriter::writeContent(XmlOutput& writer, const Remotable& object, int depth) const
{
    // Repeated here because writeContent can also be called directly, without passing through
    // writeElement.
    if (depth > options_.maxDepth)
        throw SoapError("message nesting deeper than " + std::to_string(options_.maxDepth) + " levels");
    const ClassEntry& entry = entryOf(object);
    for (const ElementDescriptor& element : object.descriptor().elements) {
        // An element without a stored test is always passed on. When the test says no, the element
        // is left out entirely, even a required one, since writeNoValue is never reached.
        if (element.access.isSpecified && !element.access.isSpecified(object))
            continue;
        writeValueElement(writer, object, element, entry, depth);
    }
}

// Items are siblings, so they all get the same depth. An empty slot still produces an element,
// which keeps the positions of the items after it.
void MessageWriter::writeItems(XmlOutput& writer, const MessageArrayBase& items, const QString& namespaceUri,
                               const QString& itemName, int depth) const
{
    for (std::size_t i = 0; i < items.size(); ++i)
        writeElement(writer, items.itemAt(i), namespaceUri, itemName, depth);
}

// The field accessors return untyped pointers, so the kind alone decides the cast: it must match
// the field's real type, or the wrong type is read. Kinds fetched through a.object can be null and
// then go to writeNoValue.
void MessageWriter::writeValueElement(XmlOutput& writer, const Remotable& object,
                                      const ElementDescriptor& element, const ClassEntry& entry, int depth) const
{
    // An empty namespace makes the element unqualified, which is what the encoded form needs.
    const QString ns = options_.encoded ? QString() : registry_.types().elementNamespace(element, entry);
    const QString& name = element.name;
    const FieldAccess& a = element.access;
    switch (element.kind) {
    case ElementKind::String:
        writeTextElement(writer, ns, name, *static_cast<const QString*>(a.constField(object)));
        break;
    case ElementKind::Int:
        writeTextElement(writer, ns, name, QString::number(*static_cast<const qint32*>(a.constField(object))));
        break;
    case ElementKind::Long:
        writeTextElement(writer, ns, name, QString::number(*static_cast<const qint64*>(a.constField(object))));
        break;
    case ElementKind::Short:
        writeTextElement(writer, ns, name, QString::number(*static_cast<const qint16*>(a.constField(object))));
        break;
    case ElementKind::UnsignedByte:
        // The byte is promoted to int, so 65 is written as "65" and not as the letter A.
        writeTextElement(writer, ns, name, QString::number(*static_cast<const quint8*>(a.constField(object))));
        break;
    case ElementKind::Boolean:
        writeTextElement(writer, ns, name, *static_cast<const bool*>(a.constField(object)) ? trueText() : falseText());
        break;
    case ElementKind::Double:
        // Seventeen significant digits let the same double be read back, at the price of longer
        // text: 0.1 goes out as 0.10000000000000001.
        writeTextElement(writer, ns, name, formatDouble(*static_cast<const double*>(a.constField(object))));
        break;
    case ElementKind::Decimal:
        if (auto* value = static_cast<const XSDecimal*>(a.object(object)))
            writeTextElement(writer, ns, name, value->text());
        else
            writeNoValue(writer, element, ns);
        break;
    case ElementKind::DateTime:
        if (auto* value = static_cast<const XSDateTime*>(a.object(object)))
            writeTextElement(writer, ns, name, value->text());
        else
            writeNoValue(writer, element, ns);
        break;
    case ElementKind::AnyType:
        writeAny(writer, ns, name, *static_cast<const AnyValue*>(a.constField(object)));
        break;
    case ElementKind::Bytes:
        // Base64 is pure ASCII, so the Latin-1 conversion loses nothing. An empty byte array gives
        // an empty element, not nil.
        writeTextElement(writer, ns, name, QString::fromLatin1(static_cast<const QByteArray*>(a.constField(object))->toBase64()));
        break;
    case ElementKind::Message:
        // Only here and for message items does the depth grow: a message held by a top-level
        // object is at depth 1, one inside that at depth 2.
        if (auto* value = static_cast<const Remotable*>(a.object(object)))
            writeElement(writer, value, ns, name, depth + 1);
        else
            writeNoValue(writer, element, ns);
        break;
    case ElementKind::XmlDocument:
        writeXmlDocument(writer, *static_cast<const XmlDocumentRef*>(a.constField(object)), ns, name);
        break;
    case ElementKind::Enumeration:
        writeTextElement(writer, ns, name, enumText(element.enumType(), a.ordinal(object)));
        break;
    case ElementKind::Array: {
        // An empty unbounded array writes nothing at all, not even nil, as there is no list
        // element to carry it.
        if (element.flags & flag::Unbounded) {
            // Each item is an element of the array's own name, with no element around the list.
            if (element.arrayType().itemKind != ItemKind::Message)
                throw RegistryError("unbounded element " + name.toStdString() + " holds no message items");
            writeItems(writer, *a.constMessageArray(object), ns, name, depth + 1);
            break;
        }
        // The owning class may give the items of this element a name of its own; otherwise the
        // array type's item name is used.
        const QString itemName = entry.itemNames.value(name, element.arrayType().itemXmlName);
        writeArray(writer, object, element, ns, itemName, depth);
        break;
    }
    }
}

// The list element stands in the owner's namespace, but the items stand in the one registered for
// the array type.
void MessageWriter::writeArray(XmlOutput& writer, const Remotable& owner, const ElementDescriptor& element,
                               const QString& namespaceUri, const QString& itemName, int depth) const
{
    const ArrayDescriptor& array = element.arrayType();
    const SimpleTypeEntry* arrayEntry = registry_.types().arrayOf(array);
    if (!arrayEntry)
        throw RegistryError("array type " + array.internalName.toStdString() + " is not registered");
    const QString& itemNs = arrayEntry->namespaceUri;
    const FieldAccess& a = element.access;
    const QString& name = element.name;
    // An empty array is nil where the element is nillable, else an element without items.
    const bool nillable = element.isNillable();
    // Declaring the items' namespace on the list element spares each item its own declaration. Run
    // this only after the nil test, since writeNil writes a whole element itself and returns past
    // the closing call at the end.
    auto startArray = [&] {
        startElement(writer, namespaceUri, name);
        if (itemNs != namespaceUri)
            declareNamespace(writer, itemNs);
    };

    switch (array.itemKind) {
    case ItemKind::Message: {
        const MessageArrayBase& items = *a.constMessageArray(owner);
        if (items.empty() && nillable)
            return writeNil(writer, namespaceUri, name);
        startArray();
        // The list element is not a nesting level: items of an array in a top-level object are at
        // depth 1, just as in the unbounded form.
        writeItems(writer, items, itemNs, itemName, depth + 1);
        break;
    }
    case ItemKind::Enumeration: {
        const EnumArrayBase& items = *a.constEnumArray(owner);
        if (items.empty() && nillable)
            return writeNil(writer, namespaceUri, name);
        startArray();
        // An ordinal outside the enumeration throws here with the list element already open.
        for (std::size_t i = 0; i < items.size(); ++i)
            writeTextElement(writer, itemNs, itemName, enumText(array.itemEnum(), items.ordinalAt(i)));
        break;
    }
    case ItemKind::String: {
        const auto& items = *static_cast<const StringArray*>(a.constField(owner));
        if (items.empty() && nillable)
            return writeNil(writer, namespaceUri, name);
        startArray();
        for (const QString& item : items)
            writeTextElement(writer, itemNs, itemName, item);
        break;
    }
    case ItemKind::Int: {
        const auto& items = *static_cast<const IntArray*>(a.constField(owner));
        if (items.empty() && nillable)
            return writeNil(writer, namespaceUri, name);
        startArray();
        for (qint32 item : items)
            writeTextElement(writer, itemNs, itemName, QString::number(item));
        break;
    }
    case ItemKind::AnyType: {
        const auto& items = *static_cast<const AnyArray*>(a.constField(owner));
        if (items.empty() && nillable)
            return writeNil(writer, namespaceUri, name);
        startArray();
        for (const AnyValue& item : items)
            writeAny(writer, itemNs, itemName, item);
        break;
    }
    }
    // Closes what startArray opened; the nil branches have returned before this.
    writer.writeEndElement();
}

// The given namespace and name serve only the nil form, and the name also the error message; a
// real document keeps its own root name.
void MessageWriter::writeXmlDocument(XmlOutput& writer, const XmlDocumentRef& document, const QString& namespaceUri,
                                  const QString& name)
{
    // No document is written as nil (and read back as none); a document is written as it stands,
    // its document element in the place of the element.
    if (!document)
        return writeNil(writer, namespaceUri, name);
    // The stored bytes are parsed again and copied from the root element on, so an XML declaration
    // or comment before it is not carried over. The writer's maxDepth has no say here: this static
    // function has no options and passes the largest int.
    XmlInput reader(document->xml());
    if (!reader.readNextStartElement() || !copyElement(reader, writer, std::numeric_limits<int>::max()))
        throw ValueError("the XML document of " + name.toStdString() + " cannot be written: " + reader.errorString().toStdString());
}

} // namespace platform::soap
