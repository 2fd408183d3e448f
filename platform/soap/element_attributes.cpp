#include "platform/soap/element_attributes.h"

#include "platform/soap/errors.h"
#include "platform/soap/namespaces.h"
#include "platform/soap/xs_values.h"
#include "platform/soap/xml_input.h"

namespace platform::soap {

namespace {

constexpr QStringView kHref = u"href";
constexpr QStringView kId = u"id";
constexpr QStringView kNil = u"nil";
constexpr QStringView kType = u"type";
constexpr QStringView kArrayType = u"arrayType";

// The value without the XML white space around it; most values have none.
QStringView trimmed(QStringView value)
{
    if (value.isEmpty() || (!isXmlWhiteSpace(value.front()) && !isXmlWhiteSpace(value.back())))
        return value;
    return xmlTrimmed(value);
}

} // namespace

ElementAttributes::ElementAttributes(const QXmlStreamReader& reader)
{
    const QXmlStreamAttributes attributes = reader.attributes();
    empty_ = attributes.isEmpty();
    // The first attribute of each name counts, as for a look-up of it by name.
    bool nil = false, id = false;
    for (const QXmlStreamAttribute& attribute : attributes) {
        const QStringView name = attribute.name();
        const QStringView ns = attribute.namespaceUri();
        if (ns.isEmpty()) {
            // Unqualified: href and id, unless a prefix bound to no namespace stands before them.
            // An xs:anyURI and an xs:ID: the white space around them collapses.
            if (sameName(name, kHref) && attribute.prefix().isEmpty()) {
                if (!hasHref_)
                    href_ = trimmed(attribute.value());
                hasHref_ = true;
            } else if (sameName(name, kId) && attribute.prefix().isEmpty()) {
                if (!id)
                    id_ = trimmed(attribute.value());
                id = true;
            }
        } else if (sameName(name, kType)) {
            if (!hasType_ && sameName(ns, xmlSchemaInstanceNamespace())) {
                hasType_ = true;
                type_ = trimmed(attribute.value());
            }
        } else if (sameName(name, kNil)) {
            if (!nil && sameName(ns, xmlSchemaInstanceNamespace())) {
                nil = true;
                nil_ = trimmed(attribute.value()); // an xs:boolean: white space collapses
                if (!(nil_ == u"true" || nil_ == u"1" || nil_ == u"false" || nil_ == u"0"))
                    throw XmlReadError("xsi:nil \"" + attribute.value().toString().toStdString() + "\" of element "
                                           + reader.name().toString().toStdString() + " is not an xs:boolean value",
                                       reader.lineNumber(), reader.columnNumber());
            }
        } else if (sameName(name, kArrayType)) {
            if (!hasArrayType_ && sameName(ns, soapEncodingNamespace())) {
                hasArrayType_ = true;
                arrayType_ = attribute.value(); // an xs:string: white space is kept
            }
        }
    }
}

} // namespace platform::soap
