#include "platform/soap/element_attributes.h"

#include "platform/soap/namespaces.h"

namespace platform::soap {

namespace {

constexpr QStringView kHref = u"href";
constexpr QStringView kId = u"id";
constexpr QStringView kNil = u"nil";
constexpr QStringView kType = u"type";
constexpr QStringView kArrayType = u"arrayType";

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
        const QStringView qualified = attribute.qualifiedName();
        if (qualified == kHref) {
            if (!hasHref_)
                href_ = attribute.value();
            hasHref_ = true;
        } else if (qualified == kId) {
            if (!id)
                id_ = attribute.value();
            id = true;
        } else if (ns.isEmpty()) {
            continue;
        } else if (ns == xmlSchemaInstanceNamespace()) {
            if (!nil && name == kNil) {
                nil = true;
                nil_ = attribute.value();
            } else if (!type && name == kType) {
                type = true;
                type_ = attribute.value().trimmed();
            }
        } else if (!arrayType && name == kArrayType && ns == soapEncodingNamespace()) {
            arrayType = true;
            arrayType_ = attribute.value().trimmed();
        }
    }
}

} // namespace platform::soap
