#include "platform/soap/element_attributes.h"

#include "platform/soap/namespaces.h"
#include "platform/soap/xml_input.h"

namespace platform::soap {

namespace {

constexpr QStringView kHref = u"href";
constexpr QStringView kId = u"id";
constexpr QStringView kNil = u"nil";
constexpr QStringView kType = u"type";
constexpr QStringView kArrayType = u"arrayType";

// The value without the white space around it; most values have none.
QStringView trimmed(QStringView value)
{
    if (value.isEmpty() || (!value.front().isSpace() && !value.back().isSpace()))
        return value;
    return value.trimmed();
}

} // namespace

ElementAttributes::ElementAttributes(const QXmlStreamReader& reader)
{
    const QXmlStreamAttributes attributes = reader.attributes();
    empty_ = attributes.isEmpty();
    // The first attribute of each name counts, as for a look-up of it by name.
    bool nil = false, id = false, type = false, arrayType = false;
    for (const QXmlStreamAttribute& attribute : attributes) {
        const QStringView name = attribute.name();
        const QStringView ns = attribute.namespaceUri();
        if (ns.isEmpty()) {
            // Unqualified: href and id, unless a prefix bound to no namespace stands before them.
            if (sameName(name, kHref) && attribute.prefix().isEmpty()) {
                if (!hasHref_)
                    href_ = attribute.value();
                hasHref_ = true;
            } else if (sameName(name, kId) && attribute.prefix().isEmpty()) {
                if (!id)
                    id_ = attribute.value();
                id = true;
            }
        } else if (sameName(name, kType)) {
            if (!type && sameName(ns, xmlSchemaInstanceNamespace())) {
                type = true;
                type_ = trimmed(attribute.value());
            }
        } else if (sameName(name, kNil)) {
            if (!nil && sameName(ns, xmlSchemaInstanceNamespace())) {
                nil = true;
                nil_ = trimmed(attribute.value()); // an xs:boolean: white space collapses
            }
        } else if (sameName(name, kArrayType)) {
            if (!arrayType && sameName(ns, soapEncodingNamespace())) {
                arrayType = true;
                arrayType_ = attribute.value(); // an xs:string: white space is kept
            }
        }
    }
}

} // namespace platform::soap
