#include "platform/soap/type_names.h"

#include "platform/soap/xml_reader.h"

#include <stdexcept>

namespace platform::soap {
namespace {

constexpr std::size_t kResolvedKept = 16;

} // namespace

TypeNames::Found TypeNames::find(const XmlInput& reader, QStringView value, bool arrayItems) const
{
    if (&reader != &input_)
        throw std::logic_error("type names asked about an input other than their own");
    if (arrayItems) {
        // The qualified name of an arrayType value ("ns:Item[2]", "xsd:string[][3]"): the text
        // before the first bracket.
        const qsizetype bracket = value.indexOf(u'[');
        if (bracket >= 0)
            value = value.left(bracket).trimmed();
    }
    if (value.isEmpty())
        return {};
    const qint64 scope = reader.scope();
    for (Resolved& known : resolved_)
        if (known.scope == scope && sameName(known.raw, value))
            return {&known.type, &known};
    // The type's prefix, resolved where the element stands; no prefix is the default namespace, or none.
    const qsizetype colon = value.indexOf(u':');
    const QStringView prefix = colon < 0 ? QStringView() : value.left(colon);
    const QString* uri = reader.namespaceOf(prefix);
    TypeName type{QString(), value.mid(colon + 1).toString()};
    bool resolved = !type.name.isEmpty() && !type.name.contains(u':');
    if (uri)
        type.namespaceUri = *uri;
    else if (colon >= 0)
        resolved = false;
    if (!resolved)
        MessageReader::fail(reader, std::string(arrayItems ? "SOAP-ENC:arrayType" : "xsi:type") + " \"" + value.toString().toStdString()
                                        + "\" names a prefix that is not declared");
    Resolved known{scope, value.toString(), std::move(type)};
    Resolved* kept = nullptr;
    if (resolved_.size() < kResolvedKept) {
        resolved_.reserve(kResolvedKept);
        kept = &resolved_.emplace_back(std::move(known));
    } else {
        kept = &(resolved_[replaced_++ % kResolvedKept] = std::move(known));
    }
    return {&kept->type, kept};
}

std::optional<TypeName> TypeNames::lookup(const XmlInput& reader, QStringView value, bool arrayItems) const
{
    if (const Found found = find(reader, value, arrayItems); found.type)
        return *found.type;
    return std::nullopt;
}

std::optional<TypeName> TypeNames::typeOf(const XmlInput& reader) const
{
    return typeOf(reader, ElementAttributes(reader));
}

std::optional<TypeName> TypeNames::arrayItemTypeOf(const XmlInput& reader) const
{
    return arrayItemTypeOf(reader, ElementAttributes(reader));
}

std::optional<TypeName> TypeNames::typeOf(const XmlInput& reader, const ElementAttributes& attributes) const
{
    return lookup(reader, attributes.type(), false);
}

std::optional<TypeName> TypeNames::arrayItemTypeOf(const XmlInput& reader, const ElementAttributes& attributes) const
{
    return lookup(reader, attributes.arrayType(), true);
}

} // namespace platform::soap
