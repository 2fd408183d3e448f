/*
 * Turns the bytes of a message into a tree of Remotable objects, led by type descriptors.
 * readDocument checks the document element and calls readElement, which settles nil and named
 * types; readObject then matches the children against the type's elements and hands each to
 * readValue, which recurses for messages and arrays. A method that reads an element starts with
 * the reader on its start tag and leaves it on its end tag, and nextChild depends on that. Faults
 * in the input raise XmlReadError with a position, types missing from the registry raise
 * RegistryError.
 */
#include "platform/soap/xml_reader.h"

#include "platform/soap/errors.h"
#include "platform/soap/named_types.h"
#include "platform/soap/xml_copy.h"
#include "platform/soap/xs_values.h"

#include <QVarLengthArray>
#include <QXmlStreamWriter>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

namespace platform::soap {
namespace {

std::string quoted(QStringView text)
{
    constexpr qsizetype shown = 80;
    QString s = text.left(shown).toString();
    if (text.size() > shown)
        s += QStringLiteral("...");
    return "\"" + s.toStdString() + "\"";
}

std::string qualified(QStringView ns, QStringView name)
{
    return ns.isEmpty() ? name.toString().toStdString() : "{" + ns.toString().toStdString() + "}" + name.toString().toStdString();
}

void markSpecified(Remotable& object, const ElementDescriptor& element)
{
    if (element.access.specified)
        *element.access.specified(object) = true;
}

// The value of a text of at most eighteen ASCII digits, with an optional minus sign before them;
// none for any other text (which is left to the general conversion).
std::optional<qint64> plainDecimal(QStringView text)
{
    const bool negative = text.startsWith(u'-');
    const QStringView digits = negative ? text.sliced(1) : text;
    // Eighteen nines stay below the qint64 maximum of about 9.22e18, so the sum below cannot
    // overflow; nineteen digits could.
    if (digits.isEmpty() || digits.size() > 18)
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return negative ? -value : value;
}

// The fault is placed where the reader stands, which for the callers here is the end of the
// element, as its text has been read by then.
[[noreturn]] void refuseValue(const QXmlStreamReader& reader, QStringView element, QStringView text, std::string_view type)
{
    MessageReader::fail(reader, "element " + element.toString().toStdString() + ": " + quoted(text) + " is not an xs:"
                                    + std::string(type) + " value");
}

// The element's text as an integer: what collapsing its white space leaves, an optional sign and
// ASCII digits, within [min, max].
qint64 integerValue(const QXmlStreamReader& reader, QStringView element, QStringView text, qint64 min, qint64 max,
                    const char* type)
{
    text = xmlTrimmed(text);
    qint64 value = 0;
    // A short plain number takes the quick way; an empty text, a leading plus sign or nineteen
    // digits go to parseInteger.
    if (const std::optional<qint64> plain = plainDecimal(text))
        value = *plain;
    else if (!parseInteger(text, min, max, value))
        refuseValue(reader, element, text, type);
    // plainDecimal knows no limits, so the range is checked here: 300 for an unsignedByte comes
    // back as plain 300, exceeds 255 and is refused.
    if (value < min || value > max)
        refuseValue(reader, element, text, type);
    return value;
}

// The ordinal of the enumeration's value the element's text names; the XML white space around the
// text is no part of it.
int enumerationValue(const QXmlStreamReader& reader, QStringView element, QStringView text, const EnumDescriptor& enumeration)
{
    text = xmlTrimmed(text);
    const int ordinal = enumeration.ordinalOf(text);
    if (ordinal < 0)
        MessageReader::fail(reader, "element " + element.toString().toStdString() + ": " + quoted(text)
                                        + " is no value of enumeration " + enumeration.xmlName.toStdString());
    return ordinal;
}

// The current element's name, kept on the stack for the message of a fault as the reader moves on.
class HeldName {
public:
    // The characters are copied because the view that name() gives holds only for the current
    // token. Names of up to 64 characters need no heap memory.
    explicit HeldName(const XmlInput& reader)
    {
        const QStringView name = reader.name();
        chars_.append(name.data(), name.size());
    }
    operator QStringView() const { return QStringView(chars_.data(), chars_.size()); }

private:
    QVarLengthArray<QChar, 64> chars_;
};

bool booleanValue(const QXmlStreamReader& reader, QStringView element, QStringView text)
{
    bool value = false;
    text = xmlTrimmed(text);
    if (!parseBoolean(text, value))
        refuseValue(reader, element, text, "boolean");
    return value;
}

double doubleValue(const QXmlStreamReader& reader, QStringView element, QStringView text)
{
    double value = 0;
    text = xmlTrimmed(text);
    if (!parseDouble(text, value))
        refuseValue(reader, element, text, "double");
    return value;
}

// Settles the type from the attributes, reads the text, then checks the text against the type. A
// QName needs more, since its prefix has a meaning only through the declarations in force: those
// of the element itself are set aside before the text is read, and the prefix is resolved after
// it.
AnyValue readAnyValue(XmlInput& reader, const ElementAttributes& attributes, const TypeNames* types)
{
    const HeldName element(reader);
    QString type;
    if (types) {
        type = namedAnyType(reader, types->typeOf(reader, attributes));
    } else {
        // Without type names the prefix is cut off unresolved: xsd:int gives int. An element that
        // names no type is taken as a string.
        type = xmlTrimmed(attributes.type()).toString();
        const qsizetype colon = type.indexOf(u':');
        if (colon >= 0)
            type = type.mid(colon + 1);
        if (type.isEmpty())
            type = QStringLiteral("string");
    }
    if (!isAnyValueType(type))
        MessageReader::fail(reader, "anyType value of unsupported type " + quoted(type));
    // A QName's prefix (or, without one, the default namespace) is resolved where the element
    // stands, its own declarations included, which end with it, before its text has been read.
    const bool qualifiedName = type == u"QName";
    // readText stops on the element's end, where XmlInput has dropped the element's own
    // declarations; asking only then would miss them or find an outer binding of the same prefix.
    const QXmlStreamNamespaceDeclarations own = qualifiedName ? reader.namespaceDeclarations() : QXmlStreamNamespaceDeclarations();
    std::optional<QString> defaultNamespace;
    if (qualifiedName)
        if (const QString* uri = reader.namespaceOf(QStringView()))
            defaultNamespace = *uri;
    QString text = MessageReader::readText(reader, element);
    if (!fitsXsdType(type, text))
        refuseValue(reader, element, text, type.toStdString());
    if (!qualifiedName)
        return AnyValue(std::move(type), std::move(text));
    QStringView prefix;
    isXsQName(xmlTrimmed(text), &prefix);
    std::optional<QString> namespaceUri;
    // Runs on without a break, so that the last of two declarations of one prefix counts, as in
    // XmlInput::namespaceOf.
    for (const QXmlStreamNamespaceDeclaration& d : own)
        if (d.prefix() == prefix)
            namespaceUri = d.namespaceUri().toString();
    // An unprefixed name without a default namespace is in no namespace, which is an empty URI and
    // not a fault.
    if (!namespaceUri && prefix.isEmpty())
        namespaceUri = defaultNamespace.value_or(QString());
    if (!namespaceUri && prefix == u"xml")
        namespaceUri = xmlNamespace();
    // The element's own declarations have gone out of force by now, so this finds those of the
    // elements around it.
    if (!namespaceUri)
        if (const QString* uri = reader.namespaceOf(prefix))
            namespaceUri = *uri;
    if (!namespaceUri)
        MessageReader::fail(reader, "element " + QStringView(element).toString().toStdString() + ": xs:QName " + quoted(text)
                                        + " names a prefix that is not declared");
    return AnyValue::qualifiedName(std::move(*namespaceUri), std::move(text));
}

// One place for each kind of value, standing for the check of a type named against that kind.
constexpr std::array<char, 32> kValueKinds{};

void checkRegistered(const QXmlStreamReader& reader, const TypeName& named, const SimpleTypeEntry* entry)
{
    if (entry)
        requireRegisteredType(reader, named, *entry);
}

} // namespace

AnyValue MessageReader::readAny(XmlInput& reader, const TypeNames* types)
{
    return readAnyValue(reader, ElementAttributes(reader), types);
}

AnyValue MessageReader::readAny(XmlInput& reader, const ElementAttributes& attributes, const TypeNames* types)
{
    return readAnyValue(reader, attributes, types);
}

qint64 MessageReader::readInteger(XmlInput& reader, qint64 min, qint64 max, const char* type)
{
    // The name is held before readText moves on, as a fault in the text is found only afterwards.
    // The string readText returns lives until integerValue is done, so the view of it stays good.
    const HeldName element(reader);
    return integerValue(reader, element, readText(reader, element), min, max, type);
}

bool MessageReader::readBoolean(XmlInput& reader)
{
    const HeldName element(reader);
    return booleanValue(reader, element, readText(reader, element));
}

double MessageReader::readDouble(XmlInput& reader)
{
    const HeldName element(reader);
    return doubleValue(reader, element, readText(reader, element));
}

// Throws in every case. The switches in this code rely on that: several of their cases end in fail
// without a break and would otherwise run on into the next case or round the loop.
void MessageReader::fail(const QXmlStreamReader& reader, const std::string& message)
{
    throw XmlReadError(message, reader.lineNumber(), reader.columnNumber());
}

bool MessageReader::isNil(const QXmlStreamReader& reader)
{
    return ElementAttributes(reader).isNil();
}

namespace {

// Moves to the next start element of the current element's content; on a fault, raises the
// message that describe(what) gives for "unexpected text" or "unexpected content".
template <class Describe>
bool nextChildOf(XmlInput& reader, Describe describe)
{
    // The caller must have read the previous child to its end. Left on that child's start tag, the
    // reader would go into the child, and the child's end tag would be taken for the end of the
    // parent.
    for (;;) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            return true;
        case QXmlStreamReader::EndElement:
            return false;
        case QXmlStreamReader::Characters:
            if (!reader.isWhitespace())
                MessageReader::fail(reader, describe("unexpected text in "));
            break;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
            break;
        case QXmlStreamReader::Invalid:
            MessageReader::fail(reader, "malformed XML: " + reader.errorString().toStdString());
        default:
            MessageReader::fail(reader, describe("unexpected content in "));
        }
    }
}

} // namespace

bool MessageReader::nextChild(XmlInput& reader, const char* context)
{
    return nextChildOf(reader, [context](const char* fault) { return fault + std::string(context); });
}

bool MessageReader::nextChild(XmlInput& reader, QStringView context)
{
    return nextChildOf(reader, [context](const char* fault) { return fault + context.toString().toStdString(); });
}

QString MessageReader::readText(XmlInput& reader)
{
    if (!reader.isStartElement())
        return QString();
    return readText(reader, HeldName(reader));
}

// Joins the element's pieces of text and leaves the reader on its end. Comments and processing
// instructions split a text without ending it: 12, a comment and 34 give 1234. The element view
// must not come from reader.name(), which changes with the first readNext; callers pass a HeldName
// or a name from the descriptors.
QString MessageReader::readText(XmlInput& reader, QStringView element)
{
    if (!reader.isStartElement())
        return QString();
    QString text;
    for (;;) {
        switch (reader.readNext()) {
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference:
            if (text.isEmpty())
                text = reader.text().toString(); // most values are one piece of text
            else
                text += reader.text();
            break;
        case QXmlStreamReader::EndElement:
            return text;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
            break;
        default:
            if (reader.hasError())
                fail(reader, "malformed XML: " + reader.errorString().toStdString());
            fail(reader, "element " + element.toString().toStdString() + " holds child elements where a value is expected");
        }
    }
}

// Moves over the prolog to the start of the document element. A document type declaration is
// refused as soon as it is met, so no entity declared in one can take part in a message.
void MessageReader::enterDocument(XmlInput& reader)
{
    for (;;) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartDocument:
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
            break;
        case QXmlStreamReader::Characters:
            if (!reader.isWhitespace())
                fail(reader, "text before the document element");
            break;
        case QXmlStreamReader::StartElement:
            return;
        case QXmlStreamReader::DTD:
            fail(reader, "a document type declaration is not allowed");
        case QXmlStreamReader::Invalid:
            fail(reader, "malformed XML: " + reader.errorString().toStdString());
        default:
            fail(reader, "no document element");
        }
    }
}

// The stream reader parses only as far as it is asked to, so without this run to EndDocument a
// second root element or broken markup after the first would go unnoticed.
void MessageReader::finishDocument(XmlInput& reader)
{
    for (;;) {
        switch (reader.readNext()) {
        case QXmlStreamReader::EndDocument:
            return;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
            break;
        case QXmlStreamReader::Characters:
            if (!reader.isWhitespace())
                fail(reader, "text after the document element");
            break;
        case QXmlStreamReader::Invalid:
            fail(reader, "malformed XML: " + reader.errorString().toStdString());
        default:
            fail(reader, "content after the document element");
        }
    }
}

std::unique_ptr<Remotable> MessageReader::readDocument(const QByteArray& xml, const TypeDescriptor& type) const
{
    checkInput(xml, options_);
    XmlInput reader(xml, options_.maxDeclarationsInForce);
    enterDocument(reader);
    const ClassEntry* entry = registry_.types().classOf(type);
    if (!entry)
        throw RegistryError("message type " + type.internalName.toStdString() + " is not registered");
    if (reader.name() != entry->xmlName || reader.namespaceUri() != entry->namespaceUri)
        fail(reader, "document element " + qualified(reader.namespaceUri(), reader.name()) + " is not "
                         + qualified(entry->namespaceUri, entry->xmlName));
    // The type names belong to this one reader, so they live here, and a temporary MessageReader
    // with the same registry and options carries a pointer to them. They must outlive that call.
    const TypeNames types(reader);
    std::unique_ptr<Remotable> object = MessageReader(registry_, options_, &types).readElement(reader, type, 0);
    if (!object)
        fail(reader, "the document element is nil");
    finishDocument(reader);
    return object;
}

std::unique_ptr<Remotable> MessageReader::readElement(XmlInput& reader, const TypeDescriptor& type, int depth) const
{
    return readElement(reader, ElementAttributes(reader), type, depth);
}

// Decides between null, the declared type and a type the element names, then leaves the content to
// readObject. A nil element gives null with the reader on its end, since the nextChild that checks
// for content also moves there. Without types_ the declared type is used and a named one is not
// looked at.
std::unique_ptr<Remotable> MessageReader::readElement(XmlInput& reader, const ElementAttributes& attributes,
                                                      const TypeDescriptor& type, int depth) const
{
    if (attributes.isEmpty()) // the common case: no nil and no named type to look for
        return readObject(reader, type, depth);
    if (attributes.isNil()) {
        if (nextChild(reader, "a nil element"))
            fail(reader, "a nil element has content");
        return nullptr;
    }
    if (!types_)
        return readObject(reader, type, depth);
    return readObject(reader, messageTypeNamed(reader, attributes, type), depth);
}

// namedMessageType gets nullopt where the element names no type. checkedTypeOf carries the result
// as an untyped pointer; the cast back is right only because the callback returns nothing but the
// address of a TypeDescriptor.
const TypeDescriptor& MessageReader::messageTypeNamed(const XmlInput& reader, const ElementAttributes& attributes,
                                                      const TypeDescriptor& expected) const
{
    return *static_cast<const TypeDescriptor*>(types_->checkedTypeOf(reader, attributes, &expected, [&](const TypeName* named) {
        return &namedMessageType(reader, registry_, named ? std::optional(*named) : std::nullopt, expected);
    }));
}

// Creates the object and fills it from the children, matched against the type's elements in order.
// The index next marks the first element that may still come; a child is looked for from there on,
// never before it. Take optional a, b, c and the children a, c, b: a sets next to 1, c is found at
// 2 and sets next to 3, and b then finds nothing and is refused as out of order.
std::unique_ptr<Remotable> MessageReader::readObject(XmlInput& reader, const TypeDescriptor& type, int depth) const
{
    // The document element has depth 0, so with maxDepth 3 an object at depth 3 is still read and
    // one at depth 4 is refused. This bounds the recursion through readValue and readArray,
    // whatever the input nests.
    if (depth > options_.maxDepth)
        fail(reader, "message nesting deeper than " + std::to_string(options_.maxDepth) + " levels");
    const ClassEntry* entry = registry_.types().classOf(type);
    if (!entry)
        throw RegistryError("message type " + type.internalName.toStdString() + " is not registered");
    std::unique_ptr<Remotable> object = type.create();
    const auto& elements = type.elements;
    std::size_t next = 0; // elements form a sequence: each is expected after the previous one
    auto accessorNamespace = [&](const ElementDescriptor& e) {
        // In encoded messages the accessors have no namespace; otherwise the registry says which
        // one an element of this class has.
        return options_.encoded ? QStringView() : QStringView(registry_.types().elementNamespace(e, *entry));
    };
    auto requireUpTo = [&](std::size_t end) {
        for (; next < end; ++next)
            if (!elements[next].isOptional())
                fail(reader, "missing required element " + elements[next].name.toStdString() + " in " + type.xmlName.toStdString());
    };
    while (nextChild(reader, QStringView(type.xmlName))) {
        const QStringView name = reader.name();
        const QStringView ns = reader.namespaceUri();
        std::size_t found = next;
        for (; found < elements.size(); ++found) {
            const ElementDescriptor& e = elements[found];
            if (sameName(e.name, name) && sameName(ns, accessorNamespace(e)))
                break;
        }
        if (found == elements.size()) {
            // Nothing matched from next on. A search of the whole type tells a known element in
            // the wrong place from a foreign one, for the wording of the fault only.
            const ElementDescriptor* same = type.element(name);
            const bool known = same && ns == accessorNamespace(*same);
            fail(reader, (known ? "element out of order or repeated: " : "unknown element ")
                             + qualified(ns, name) + " in " + type.xmlName.toStdString());
        }
        // Done before the value is read, so a missing element is reported ahead of any fault
        // inside the one that follows it.
        requireUpTo(found);
        const ElementDescriptor& element = elements[found];
        if (element.flags & flag::Unbounded) {
            // One item of a bare repeated element: the element may follow itself.
            if (element.arrayType().itemKind != ItemKind::Message)
                throw RegistryError("unbounded element " + element.name.toStdString() + " holds no message items");
            // readObject makes the same check, but a nil item never gets that far.
            if (depth + 1 > options_.maxDepth)
                fail(reader, "message nesting deeper than " + std::to_string(options_.maxDepth) + " levels");
            std::unique_ptr<Remotable> item = readElement(reader, ElementAttributes(reader), element.arrayType().itemType(), depth + 1);
            element.access.messageArray(*object)->appendItem(std::move(item));
            markSpecified(*object, element);
            next = found;
            continue;
        }
        readValue(reader, *object, element, *entry, depth);
        next = found + 1;
    }
    // The children may end before the sequence does; the elements left over must be optional.
    requireUpTo(elements.size());
    return object;
}

// Gives the field the nil form of its kind: a cleared text, byte array or document, a null object,
// an empty array. Numbers, booleans and enumerations have no such form and go to the default
// branch, where the element must be nillable.
void MessageReader::readNilValue(XmlInput& reader, Remotable& object, const ElementDescriptor& element) const
{
    if (nextChild(reader, "a nil element"))
        fail(reader, "a nil element has content");
    const FieldAccess& a = element.access;
    switch (element.kind) {
    case ElementKind::String:
        static_cast<QString*>(a.field(object))->clear();
        break;
    case ElementKind::AnyType:
        *static_cast<AnyValue*>(a.field(object)) = AnyValue();
        break;
    case ElementKind::Bytes:
        static_cast<QByteArray*>(a.field(object))->clear();
        break;
    case ElementKind::XmlDocument:
        static_cast<XmlDocumentRef*>(a.field(object))->reset();
        break;
    case ElementKind::Message:
    case ElementKind::Decimal:
    case ElementKind::DateTime:
        a.setObject(object, nullptr);
        break;
    case ElementKind::Array:
        // Message and enumeration arrays have accessors of their own. The others are reached
        // through field, whose pointer carries no type, so the cast must agree with itemKind.
        if (a.messageArray)
            a.messageArray(object)->clear();
        else if (a.enumArray)
            a.enumArray(object)->clear();
        else if (element.arrayType().itemKind == ItemKind::String)
            static_cast<StringArray*>(a.field(object))->clear();
        else if (element.arrayType().itemKind == ItemKind::Int)
            static_cast<IntArray*>(a.field(object))->clear();
        else
            static_cast<AnyArray*>(a.field(object))->clear();
        break;
    default:
        if (!element.isNillable())
            fail(reader, "element " + element.name.toStdString() + " is not nillable");
        break; // a nil value element keeps its zero value
    }
    // A nil element was present in the message, so it counts as specified just like one with a
    // value.
    markSpecified(object, element);
}

// Reads one element into its field. The order matters: nil comes first, so neither a reference nor
// a named type is looked at on a nil element; then href is refused; then a named type is checked,
// all while the reader is still on the start tag. The switch then reads the value, and each cast
// in it must match the type of the field behind that kind.
void MessageReader::readValue(XmlInput& reader, Remotable& object, const ElementDescriptor& element,
                              const ClassEntry& entry, int depth) const
{
    const TypeDescriptor* messageType = element.kind == ElementKind::Message ? &element.messageType() : nullptr;
    const ElementAttributes attributes(reader);
    if (!attributes.isEmpty()) { // else there is no nil, reference or named type to look for
        if (attributes.isNil())
            return readNilValue(reader, object, element);
        if (attributes.hasHref())
            fail(reader, "element " + element.name.toStdString() + " refers to a value elsewhere (href), which is read only for a call's accessors and array items");
        if (types_ && messageType) {
            messageType = &messageTypeNamed(reader, attributes, *messageType);
        } else if (types_) {
            // What the check depends on: the enumeration or array declared, else the kind of value.
            const void* subject = element.kind == ElementKind::Enumeration ? static_cast<const void*>(&element.enumType())
                : element.kind == ElementKind::Array                       ? static_cast<const void*>(&element.arrayType())
                                                                           : &kValueKinds[std::size_t(element.kind)];
            types_->checkedTypeOf(reader, attributes, subject, [&](const TypeName* named) -> const void* {
                if (named) {
                    // An empty name means the kind has no XML Schema type of its own to compare
                    // with; enumerations and arrays are then held against their registry entry.
                    const QString simple = xsdTypeName(element.kind);
                    if (!simple.isEmpty())
                        requireSimpleType(reader, *named, simple);
                    else if (element.kind == ElementKind::Enumeration)
                        checkRegistered(reader, *named, registry_.types().enumerationOf(element.enumType()));
                    else if (element.kind == ElementKind::Array)
                        checkRegistered(reader, *named, registry_.types().arrayOf(element.arrayType()));
                }
                return subject;
            });
        }
    }
    const FieldAccess& a = element.access;
    switch (element.kind) {
    case ElementKind::String:
        *static_cast<QString*>(a.field(object)) = readText(reader, element.name);
        break;
    // integerValue has kept the number within qint32, so the cast loses nothing: 2147483648 is
    // above the maximum and is refused instead of wrapping to a negative value. The smaller
    // integer kinds below work the same way.
    case ElementKind::Int:
        *static_cast<qint32*>(a.field(object)) = qint32(integerValue(
            reader, element.name, readText(reader, element.name), std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(), "int"));
        break;
    case ElementKind::Long:
        *static_cast<qint64*>(a.field(object)) = integerValue(
            reader, element.name, readText(reader, element.name), std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), "long");
        break;
    case ElementKind::Short:
        *static_cast<qint16*>(a.field(object)) = qint16(integerValue(
            reader, element.name, readText(reader, element.name), std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max(), "short"));
        break;
    case ElementKind::UnsignedByte:
        *static_cast<quint8*>(a.field(object)) = quint8(integerValue(reader, element.name, readText(reader, element.name), 0, 255, "unsignedByte"));
        break;
    case ElementKind::Boolean:
        *static_cast<bool*>(a.field(object)) = booleanValue(reader, element.name, readText(reader, element.name));
        break;
    case ElementKind::Double:
        *static_cast<double*>(a.field(object)) = doubleValue(reader, element.name, readText(reader, element.name));
        break;
    case ElementKind::Decimal: {
        const QString read = readText(reader, element.name);
        const QStringView text = xmlTrimmed(read);
        if (!XSDecimal::isValidLexical(text))
            refuseValue(reader, element.name, text, "decimal");
        // Where trimming took nothing away, the string already read is shared instead of copied.
        a.setObject(object, new XSDecimal(text.size() == read.size() ? QString(read) : text.toString()));
        break;
    }
    case ElementKind::DateTime: {
        const QString read = readText(reader, element.name);
        const QStringView text = xmlTrimmed(read);
        if (!XSDateTime::isValidLexical(text))
            refuseValue(reader, element.name, text, "dateTime");
        a.setObject(object, new XSDateTime(text.size() == read.size() ? QString(read) : text.toString()));
        break;
    }
    case ElementKind::AnyType:
        *static_cast<AnyValue*>(a.field(object)) = readAnyValue(reader, attributes, types_);
        break;
    case ElementKind::Bytes: {
        const QString text = readText(reader, element.name);
        std::optional<QByteArray> decoded = decodeBase64Binary(text);
        if (!decoded)
            refuseValue(reader, element.name, xmlTrimmed(text), "base64Binary");
        *static_cast<QByteArray*>(a.field(object)) = std::move(*decoded);
        break;
    }
    case ElementKind::XmlDocument:
        *static_cast<XmlDocumentRef*>(a.field(object)) = readDocumentElement(reader, depth);
        break;
    case ElementKind::Message: {
        // Calls readObject and not readElement, as nil and the named type were settled above. The
        // unique_ptr holds the child until it has been read whole, so a fault inside frees it;
        // only then does release hand it to setObject.
        std::unique_ptr<Remotable> child = readObject(reader, *messageType, depth + 1);
        a.setObject(object, child.release());
        break;
    }
    case ElementKind::Enumeration:
        a.setOrdinal(object, enumerationValue(reader, element.name, readText(reader, element.name), element.enumType()));
        break;
    case ElementKind::Array:
        readArray(reader, object, element, entry, depth);
        break;
    }
    markSpecified(object, element);
}

// Of the five local containers only the one for the array's itemKind is filled, and the switch at
// the end moves that same one into the object. Both switches must agree, so a new item kind needs
// a case in each. A fault halfway leaves the object's array as it was.
void MessageReader::readArray(XmlInput& reader, Remotable& object, const ElementDescriptor& element,
                              const ClassEntry& entry, int depth) const
{
    const ArrayDescriptor& array = element.arrayType();
    const SimpleTypeEntry* arrayEntry = registry_.types().arrayOf(array);
    if (!arrayEntry)
        throw RegistryError("array type " + array.internalName.toStdString() + " is not registered");
    // A class may give the items of one of its elements a name of their own; without such an entry
    // the array's usual item name holds.
    const QString itemName = entry.itemNames.value(element.name, array.itemXmlName);
    const FieldAccess& a = element.access;

    // Items are collected apart and stored only once the whole array was read.
    auto checkItemType = [&](const ElementAttributes& attributes, QStringView xsdName) {
        if (types_ && !attributes.isNil())
            if (const auto named = types_->typeOf(reader, attributes))
                requireSimpleType(reader, *named, xsdName);
    };
    MessageArrayBase messages;
    EnumArrayBase ordinals;
    StringArray strings;
    IntArray ints;
    AnyArray anys;
    while (nextChild(reader, QStringView(element.name))) {
        // The item must bear the namespace the array type is registered with, not that of the
        // class or element around it.
        if (!sameName(reader.name(), itemName) || !sameName(reader.namespaceUri(), arrayEntry->namespaceUri))
            fail(reader, "unexpected item " + qualified(reader.namespaceUri(), reader.name()) + " in array "
                             + element.name.toStdString() + ", expected " + qualified(arrayEntry->namespaceUri, itemName));
        const ElementAttributes attributes(reader);
        switch (array.itemKind) {
        case ItemKind::Message:
            // Checked here as well, because a nil item returns from readElement before readObject
            // can look at the depth.
            if (depth + 1 > options_.maxDepth)
                fail(reader, "message nesting deeper than " + std::to_string(options_.maxDepth) + " levels");
            messages.appendItem(readElement(reader, attributes, array.itemType(), depth + 1));
            break;
        case ItemKind::Enumeration:
            ordinals.appendOrdinal(enumerationValue(reader, itemName, readText(reader, itemName), array.itemEnum()));
            break;
        case ItemKind::String:
            checkItemType(attributes, u"string");
            // The comma expression reads a nil item for its effect only: the reader must come to
            // the item's end, or the next nextChild would take that end for the array's and stop
            // early.
            strings.push_back(attributes.isNil() ? (readText(reader, itemName), QString()) : readText(reader, itemName));
            break;
        case ItemKind::Int:
            checkItemType(attributes, u"int");
            ints.push_back(qint32(integerValue(reader, itemName, readText(reader, itemName), std::numeric_limits<qint32>::min(),
                                               std::numeric_limits<qint32>::max(), "int")));
            break;
        case ItemKind::AnyType:
            if (attributes.isNil()) {
                // Moves the reader to the item's end, as for a nil string; the item keeps its
                // place in the array as a default AnyValue.
                readText(reader, itemName);
                anys.emplace_back();
            } else {
                anys.push_back(readAnyValue(reader, attributes, types_));
            }
            break;
        }
    }
    // The assignment replaces what the field held, also when the element had no items: the array
    // is then empty.
    switch (array.itemKind) {
    case ItemKind::Message: {
        *a.messageArray(object) = std::move(messages);
        break;
    }
    case ItemKind::Enumeration:
        *a.enumArray(object) = std::move(ordinals);
        break;
    case ItemKind::String:
        *static_cast<StringArray*>(a.field(object)) = std::move(strings);
        break;
    case ItemKind::Int:
        *static_cast<IntArray*>(a.field(object)) = std::move(ints);
        break;
    case ItemKind::AnyType:
        *static_cast<AnyArray*>(a.field(object)) = std::move(anys);
        break;
    }
}

// Keeps the element as XML instead of reading it by a descriptor. The element lies one level below
// the object, so maxDepth - depth levels remain: with maxDepth 5 and depth 2 the copy may hold
// three, at depths 3, 4 and 5, which is the limit readObject keeps too.
XmlDocumentRef MessageReader::readDocumentElement(XmlInput& reader, int depth) const
{
    // The element and its content, copied as a document of its own.
    QByteArray xml;
    QXmlStreamWriter copy(&xml);
    // A false result stands for either cause, and hasError tells malformed input from nesting that
    // is too deep. On success the reader is on the element's end, as nextChild needs it.
    if (!copyElement(reader, copy, options_.maxDepth - depth))
        fail(reader, reader.hasError() ? std::string("malformed XML")
                                       : "message nesting deeper than " + std::to_string(options_.maxDepth) + " levels");
    return std::make_shared<const XmlDocument>(std::move(xml));
}

} // namespace platform::soap
