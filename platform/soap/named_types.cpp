/*
 * Compares type names and text values with what XML Schema and the registered descriptors allow,
 * both for elements being read and for anyType values being written. On the read side the require
 * functions return silently or end in MessageReader::fail, while namedMessageType and namedAnyType
 * also hand back the type to go on with. On the write side writtenAnyType checks the type name,
 * then the text, then a QName's namespace, and a failure becomes a ValueError. fitsXsdType accepts
 * type names it does not know, so isAnyValueType has to be asked before it.
 */
#include "platform/soap/named_types.h"

#include "platform/soap/errors.h"
#include "platform/soap/namespaces.h"
#include "platform/soap/xml_reader.h"
#include "platform/soap/xs_values.h"
#include "platform/soap/xml_text.h"

#include <limits>

namespace platform::soap {
namespace {

// Gives the {namespace}name form used in the error messages; a type in no namespace shows as
// {}name.
std::string shown(const TypeName& named)
{
    return "{" + named.namespaceUri.toStdString() + "}" + named.name.toStdString();
}

// Only the verdict of parseInteger counts here; the parsed number is dropped. Both bounds are
// inclusive.
bool inRange(QStringView text, qint64 min, qint64 max)
{
    qint64 value = 0;
    return parseInteger(text, min, max, value);
}

} // namespace

QString xsdTypeName(ElementKind kind)
{
    switch (kind) {
    case ElementKind::String: return QStringLiteral("string");
    case ElementKind::Int: return QStringLiteral("int");
    case ElementKind::Long: return QStringLiteral("long");
    case ElementKind::Short: return QStringLiteral("short");
    case ElementKind::UnsignedByte: return QStringLiteral("unsignedByte");
    case ElementKind::Boolean: return QStringLiteral("boolean");
    case ElementKind::Double: return QStringLiteral("double");
    case ElementKind::Decimal: return QStringLiteral("decimal");
    case ElementKind::DateTime: return QStringLiteral("dateTime");
    case ElementKind::Bytes: return QStringLiteral("base64Binary");
    default: return {};
    }
}

bool fitsXsdType(QStringView type, QStringView text)
{
    // Every type here but string collapses its white space, and none but base64Binary has any
    // inside a value.
    if (type == u"string" || type == u"anyURI")
        return true;
    // Gets the untrimmed text, because base64 may have white space between its characters as well
    // as around them.
    if (type == u"base64Binary")
        return bool(decodeBase64Binary(text));
    // From here on surrounding white space does not count: " 127 " is tested as "127" and fits
    // byte, while "128" does not.
    const QStringView t = xmlTrimmed(text);
    if (type == u"int")
        return inRange(t, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    if (type == u"long")
        return inRange(t, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
    if (type == u"short")
        return inRange(t, -32768, 32767);
    if (type == u"byte")
        return inRange(t, -128, 127);
    if (type == u"unsignedByte")
        return inRange(t, 0, 255);
    if (type == u"unsignedShort")
        return inRange(t, 0, 65535);
    // The largest unsignedInt still fits the qint64 that inRange works with. The largest
    // unsignedLong does not, which is why that type has a check of its own below.
    if (type == u"unsignedInt")
        return inRange(t, 0, 4294967295LL);
    if (type == u"unsignedLong")
        return isXsUnsignedLong(t);
    if (type == u"integer")
        return isXsInteger(t);
    if (type == u"boolean") {
        bool value = false;
        return parseBoolean(t, value);
    }
    if (type == u"double" || type == u"float") {
        double value = 0;
        return parseDouble(t, value, type == u"float");
    }
    if (type == u"decimal")
        return XSDecimal::isValidLexical(t);
    if (type == u"dateTime")
        return XSDateTime::isValidLexical(t);
    if (type == u"date")
        return isXsDate(t);
    if (type == u"time")
        return isXsTime(t);
    if (type == u"duration")
        return isXsDuration(t);
    if (type == u"QName")
        return isXsQName(t);
    // A name not listed above passes with any text, so true means "no contradiction found", not
    // "known type".
    return true;
}

void requireSimpleType(const QXmlStreamReader& reader, const TypeName& named, QStringView xsdName)
{
    const bool schema = named.namespaceUri == xmlSchemaNamespace() || named.namespaceUri == soapEncodingNamespace();
    // The local name must match exactly, with no allowance for narrower types: where the
    // declaration gives int, an element that names xs:short is refused although every short is
    // also an int.
    if (!schema || !(QStringView(named.name) == xsdName))
        MessageReader::fail(reader, "element " + reader.name().toString().toStdString() + " names type " + shown(named)
                                        + " where its declaration gives xs:" + xsdName.toString().toStdString());
}

void requireRegisteredType(const QXmlStreamReader& reader, const TypeName& named, const SimpleTypeEntry& entry)
{
    if (named.namespaceUri == entry.namespaceUri && named.name == entry.xmlName)
        return;
    // The generic name is accepted only for an entry that has an array; an enumeration must be
    // named by its own registered name.
    if (entry.array && named.namespaceUri == soapEncodingNamespace() && named.name == u"Array")
        return;
    MessageReader::fail(reader, "element " + reader.name().toString().toStdString() + " names type " + shown(named)
                                    + " where its declaration gives {" + entry.namespaceUri.toStdString() + "}"
                                    + entry.xmlName.toStdString());
}

const TypeDescriptor& namedMessageType(const QXmlStreamReader& reader, const Registry& registry,
                                       const std::optional<TypeName>& named, const TypeDescriptor& expected)
{
    if (!named)
        return expected;
    const ClassEntry* entry = registry.types().findClass(named->namespaceUri, named->name);
    if (entry && entry->type) {
        // Walks from the named type up through its bases until it meets the expected one, so
        // naming the expected type itself also succeeds. Descriptors are compared by address,
        // which requires one descriptor object for each type. The result is the named type, not
        // the expected one, so that the fields a derived type adds are read too.
        for (const TypeDescriptor* t = entry->type; t; t = t->base ? &t->base() : nullptr)
            if (t == &expected)
                return *entry->type;
    }
    // Needed only for the message: an expected type that is not registered is shown by its XML
    // name without a namespace. The fail call must not return, as there is no descriptor to give
    // back after it.
    const ClassEntry* own = registry.types().classOf(expected);
    MessageReader::fail(reader, "element " + reader.name().toString().toStdString() + " names type " + shown(*named)
                                    + ", which is not " + (own ? "{" + own->namespaceUri.toStdString() + "}" + own->xmlName.toStdString()
                                                               : expected.xmlName.toStdString())
                                    + " nor a type derived from it");
}

void requireArrayItemType(const QXmlStreamReader& reader, const Registry& registry, const TypeName& declared,
                          const TypeDescriptor& itemType)
{
    const bool generic = (declared.namespaceUri == xmlSchemaNamespace() && declared.name == u"anyType")
        || (declared.namespaceUri == soapEncodingNamespace() && declared.name == u"ur-type");
    // These two names allow items of any type, so they cannot contradict itemType and need no
    // registry lookup.
    if (generic)
        return;
    // The same walk up the bases as in namedMessageType, but only as a test: the declared type is
    // not passed on to the caller.
    if (const ClassEntry* entry = registry.types().findClass(declared.namespaceUri, declared.name); entry && entry->type)
        for (const TypeDescriptor* t = entry->type; t; t = t->base ? &t->base() : nullptr)
            if (t == &itemType)
                return;
    const ClassEntry* own = registry.types().classOf(itemType);
    MessageReader::fail(reader, "array " + reader.name().toString().toStdString() + " declares items of type " + shown(declared)
                                    + ", which is not "
                                    + (own ? "{" + own->namespaceUri.toStdString() + "}" + own->xmlName.toStdString()
                                           : itemType.xmlName.toStdString())
                                    + " nor a type derived from it");
}

bool isAnyValueType(QStringView type)
{
    // Built once, on the first call. A name added here also needs a branch in fitsXsdType, or
    // writtenAnyType would let it through with any text.
    static const QStringList types = {
        QStringLiteral("string"), QStringLiteral("int"), QStringLiteral("long"), QStringLiteral("short"),
        QStringLiteral("byte"), QStringLiteral("unsignedByte"), QStringLiteral("unsignedShort"),
        QStringLiteral("unsignedInt"), QStringLiteral("unsignedLong"), QStringLiteral("integer"),
        QStringLiteral("boolean"), QStringLiteral("double"), QStringLiteral("float"), QStringLiteral("decimal"),
        QStringLiteral("dateTime"), QStringLiteral("date"), QStringLiteral("time"), QStringLiteral("base64Binary"),
        QStringLiteral("anyURI"), QStringLiteral("QName"), QStringLiteral("duration")};
    return types.contains(type);
}

namespace {

bool isGuid(QStringView text)
{
    // Braces are removed only as a pair; with just one of them the text keeps 37 characters and
    // fails the length test.
    if (text.startsWith(u'{') && text.endsWith(u'}'))
        text = text.sliced(1, text.size() - 2);
    // 32 hexadecimal digits and 4 dashes.
    if (text.size() != 36)
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Groups of 8, 4, 4, 4 and 12 digits put the dashes at 8, 8+1+4 = 13, 18 and 23.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const bool hex = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        if (dash ? c != u'-' : !hex)
            return false;
    }
    return true;
}

// One character: one UTF-16 unit, or a surrogate pair.
bool isOneCharacter(QStringView text)
{
    // Empty text and a lone surrogate are refused. A character above U+FFFF takes two units and
    // passes only with the high surrogate first.
    return text.size() == 1 ? !text.front().isSurrogate()
                            : text.size() == 2 && text[0].isHighSurrogate() && text[1].isLowSurrogate();
}

[[noreturn]] void refuseWritten(QStringView element, const std::string& fault)
{
    throw ValueError("element " + element.toString().toStdString() + ": " + fault);
}

std::string shownText(QStringView text)
{
    // Quotes at most the first 80 UTF-16 units, so a huge value does not end up whole in the error
    // message.
    return "\"" + text.left(80).toString().toStdString() + "\"";
}

} // namespace

QString writtenAnyType(const AnyValue& value, QStringView element)
{
    const QString& type = value.xsdType();
    // A guid and a char are no XML Schema types: each travels as the text that holds it.
    if (type == u"guid" || type == u"char") {
        if (!(type == u"guid" ? isGuid(value.text()) : isOneCharacter(value.text())))
            refuseWritten(element, shownText(value.text()) + " is not a " + type.toStdString() + " value");
        return QStringLiteral("string");
    }
    // Must come before the text check, because fitsXsdType says true for a type name it does not
    // know.
    if (!isAnyValueType(type))
        refuseWritten(element, "anyType value of unsupported type \"" + type.toStdString() + "\"");
    if (!fitsXsdType(type, value.text()))
        refuseWritten(element, shownText(value.text()) + " is not an xs:" + type.toStdString() + " value");
    // Called for its errors alone: the lexical check above does not tell whether the prefix stands
    // for a namespace. The written form it returns is dropped here.
    if (type == u"QName")
        writtenQName(value, element);
    return type;
}

// The value's own namespace decides, and the prefix in its text matters only when that namespace
// is empty. So "a:item" with namespace urn:x is written as "qn:item" with qn declared for urn:x,
// "xs:int" without a namespace stays "xs:int", and a plain "item" without one stays "item".
WrittenQName writtenQName(const AnyValue& value, QStringView element)
{
    const QStringView text = xmlTrimmed(value.text());
    QStringView prefix;
    if (!isXsQName(text, &prefix))
        refuseWritten(element, shownText(value.text()) + " is not an xs:QName value");
    // Skips the prefix and its colon: in "ns:item" the prefix has 2 characters and the local name
    // starts at 3.
    const QStringView local = prefix.isEmpty() ? text : text.sliced(prefix.size() + 1);
    QString namespaceUri = value.namespaceUri();
    if (namespaceUri.isEmpty() && !prefix.isEmpty()) {
        // Made without a namespace: the prefixes every written message binds.
        if (prefix == u"xs")
            namespaceUri = xmlSchemaNamespace();
        else if (prefix == u"xsi")
            namespaceUri = xmlSchemaInstanceNamespace();
        else if (prefix == u"xml")
            namespaceUri = xmlNamespace();
        else
            refuseWritten(element, "xs:QName " + shownText(value.text()) + " names a prefix that is not declared");
    }
    // Reached only without a prefix, since a prefixed name has been given a namespace or refused
    // by now.
    if (namespaceUri.isEmpty())
        return {local.toString(), {}, {}};
    // An empty fault means the namespace can be declared; otherwise the text completes the error
    // message below.
    std::string fault = nonXmlCharacter(namespaceUri);
    // No prefix may be declared for it: a reader refuses the message.
    if (namespaceUri == u"http://www.w3.org/2000/xmlns/")
        fault = "is that of namespace declarations, which no prefix may stand for";
    if (!fault.empty())
        refuseWritten(element, "the namespace of xs:QName " + shownText(value.text()) + " " + fault);
    // The three namespaces that are already bound keep their usual prefix whatever the text used,
    // so "s:int" in the XML Schema namespace becomes "xs:int". For the xml namespace this is a
    // must, as XML allows no other prefix to be bound to it.
    for (const auto& [uri, bound] : {std::pair{&xmlSchemaNamespace(), u"xs"}, std::pair{&xmlSchemaInstanceNamespace(), u"xsi"},
                                      std::pair{&xmlNamespace(), u"xml"}})
        if (namespaceUri == *uri)
            return {QString::fromUtf16(bound) + u':' + local.toString(), {}, {}};
    // Any other namespace gets a prefix of its own on the element, which no writer gives a name.
    return {QStringLiteral("qn:") + local.toString(), QStringLiteral("qn"), std::move(namespaceUri)};
}

QString namedAnyType(const QXmlStreamReader& reader, const std::optional<TypeName>& named)
{
    if (!named)
        return QStringLiteral("string");
    // Only the namespace is checked. The local name is returned as the element gave it, and
    // isAnyValueType tells whether an anyType value may carry it.
    if (named->namespaceUri != xmlSchemaNamespace() && named->namespaceUri != soapEncodingNamespace())
        MessageReader::fail(reader, "anyType value of type " + shown(*named) + ", which is no XML Schema type");
    return named->name;
}

} // namespace platform::soap
