#pragma once
// Checks of the type an element names in xsi:type against the type its declaration gives, and of
// a value against the XML Schema type it names. A contradiction is an XmlReadError.
#include "platform/soap/type_names.h"
#include "platform/soap/registry.h"

#include <QXmlStreamReader>

namespace platform::soap {

// The XML Schema type name of a simple kind ("int", "dateTime"...); empty for the other kinds.
QString xsdTypeName(ElementKind kind);

// True when the text is a value of the named XML Schema simple type (for a QName, of its lexical
// form; whether its prefix is declared is the caller's to check). Types without a lexical check
// here (string, anyURI) take any text.
bool fitsXsdType(QStringView type, QStringView text);

// True when the name is an XML Schema simple type that an anyType value may carry.
bool isAnyValueType(QStringView type);

// The XML Schema type an anyType value about to be written is sent as: its own, or xs:string for a
// guid (8-4-4-4-12 hexadecimal digits, braces allowed) and a char (one character), which XML Schema
// does not have. The value must be one its reader takes: a type an anyType value may carry, a text
// that is a value of it, and for a QName a namespace, or a prefix the writers declare (xs, xsi,
// xml) or none. Else a ValueError naming the element.
QString writtenAnyType(const AnyValue& value, QStringView element);

// How an xs:QName value is written so that it names the same namespace and local name: the text,
// and the namespace to declare for its prefix on the value's element (none where the prefix is xs,
// xsi or xml, which every written message binds, or where the name is in no namespace: the writers
// never declare a default namespace). A ValueError naming the element for a prefix without a
// namespace, or a namespace holding a character XML cannot carry.
struct WrittenQName {
    QString text;
    QString prefix;       // to declare, with `namespaceUri`; empty when nothing is declared
    QString namespaceUri;
};
WrittenQName writtenQName(const AnyValue& value, QStringView element);

// The named type must be the XML Schema type xsdName (or, in SOAP encoding, the encoding's type of
// that name).
void requireSimpleType(const QXmlStreamReader& reader, const TypeName& named, QStringView xsdName);

// The named type must be the registered simple type (an enumeration or an array) of the entry; in
// SOAP encoding an array may also name the encoding's Array.
void requireRegisteredType(const QXmlStreamReader& reader, const TypeName& named, const SimpleTypeEntry& entry);

// The message type to read: the expected one, or a registered type derived from it that the
// element names. Any other named type is an error.
const TypeDescriptor& namedMessageType(const QXmlStreamReader& reader, const Registry& registry,
                                       const std::optional<TypeName>& named, const TypeDescriptor& expected);

// The item type an encoded array declares in SOAP-ENC:arrayType must be its item type or a
// registered type derived from it; xs:anyType and the encoding's ur-type name no item type.
void requireArrayItemType(const QXmlStreamReader& reader, const Registry& registry, const TypeName& declared,
                          const TypeDescriptor& itemType);

// The XML Schema type an anyType value names (string when it names none), checked to be one.
QString namedAnyType(const QXmlStreamReader& reader, const std::optional<TypeName>& named);

} // namespace platform::soap
