/*
 * Turns the prefixed type names that elements carry into a namespace and a local name. typeOf and
 * arrayItemTypeOf go through lookup to find, which checks the syntax, searches a small cache and
 * otherwise resolves the prefix through the reader. Entries are keyed by scope and written name
 * and serve both attributes, since an array's brackets are cut off first. Const methods fill the
 * cache, so concurrent calls on one object need outside locking.
 */
#include "platform/soap/type_names.h"

#include "platform/soap/xml_reader.h"
#include "platform/soap/xs_values.h"

#include <algorithm>
#include <stdexcept>

namespace platform::soap {
namespace {

constexpr std::size_t kResolvedKept = 16;

// The brackets after an encoded array's item type: any ranks of nested arrays ("[]", "[,]") and
// then the array's size, a list of lengths ("[2]", "[2,3]") or none ("[]"). No white space.
bool isArrayDimensions(QStringView text)
{
    // In "[,][3]" the first group is a rank and the second the size. "[2][3]" fails because
    // nothing may follow a size, and empty text fails because no size was seen.
    bool sizeSeen = false;
    while (!text.isEmpty()) {
        const qsizetype close = text.indexOf(u']');
        if (sizeSeen || !text.startsWith(u'[') || close < 0)
            return false;
        const QStringView inside = text.sliced(1, close - 1);
        text = text.sliced(close + 1);
        bool commasOnly = true;
        for (const QChar c : inside)
            commasOnly = commasOnly && c == u',';
        if (commasOnly && !text.isEmpty())
            continue; // a rank: what follows is the size
        if (!commasOnly) {
            // Splitting "2," yields an empty second length, which is refused; only the digits 0 to
            // 9 count, and the magnitude is not limited.
            for (const QStringView length : inside.split(u','))
                if (length.isEmpty() || std::any_of(length.begin(), length.end(), [](QChar c) { return c < u'0' || c > u'9'; }))
                    return false;
        } else if (!inside.isEmpty()) {
            return false; // "[,]" is a rank, not a size
        }
        sizeSeen = true;
    }
    return sizeSeen;
}

} // namespace

TypeNames::Found TypeNames::find(const XmlInput& reader, QStringView value, bool present, bool arrayItems) const
{
    if (&reader != &input_)
        throw std::logic_error("type names asked about an input other than their own");
    if (!present)
        return {};
    const char* attribute = arrayItems ? "SOAP-ENC:arrayType" : "xsi:type";
    if (arrayItems) {
        // The qualified name of an arrayType value ("ns:Item[2]", "xsd:string[][3]"): the text
        // before the first bracket, which the dimensions follow.
        const qsizetype bracket = value.indexOf(u'[');
        if (bracket < 0 || !isXsQName(value.first(bracket)) || !isArrayDimensions(value.sliced(bracket)))
            MessageReader::fail(reader, std::string(attribute) + " \"" + value.toString().toStdString() + "\" of element "
                                            + reader.name().toString().toStdString()
                                            + " is no qualified name followed by the array's size, as in \"ns:Item[2]\"");
        // "ns:Item[2]" and "ns:Item[5]" both go on as "ns:Item" and share one entry.
        value = value.first(bracket);
    }
    const qint64 scope = reader.scope();
    // Only names that passed the checks below are stored, so a hit skips them. The scope is
    // compared as well because the same prefix can mean another namespace elsewhere.
    for (Resolved& known : resolved_)
        if (known.scope == scope && sameName(known.raw, value))
            return {&known.type, &known};
    if (!arrayItems && !isXsQName(value))
        MessageReader::fail(reader, std::string(attribute) + " \"" + value.toString().toStdString() + "\" of element "
                                        + reader.name().toString().toStdString() + " is no qualified name");
    // The type's prefix, resolved where the element stands; no prefix is the default namespace, or none.
    const qsizetype colon = value.indexOf(u':');
    const QStringView prefix = colon < 0 ? QStringView() : value.left(colon);
    const QString* uri = reader.namespaceOf(prefix);
    TypeName type{uri ? *uri : QString(), value.mid(colon + 1).toString()};
    if (!uri && colon >= 0)
        MessageReader::fail(reader, std::string(attribute) + " \"" + value.toString().toStdString()
                                        + "\" names a prefix that is not declared");
    Resolved known{scope, value.toString(), std::move(type)};
    Resolved* kept = nullptr;
    if (resolved_.size() < kResolvedKept) {
        // Callers get pointers into this vector; reserving the full capacity up front keeps later
        // additions from moving the entries.
        resolved_.reserve(kResolvedKept);
        kept = &resolved_.emplace_back(std::move(known));
    } else {
        // Overwrites slot 0 first, then 1, and round again after 15. The whole entry is replaced,
        // remembered answers included, so none outlives the name it was given for.
        kept = &(resolved_[replaced_++ % kResolvedKept] = std::move(known));
    }
    return {&kept->type, kept};
}

std::optional<TypeName> TypeNames::lookup(const XmlInput& reader, QStringView value, bool present, bool arrayItems) const
{
    // Returns a copy, which stays good when the cache slot is reused.
    if (const Found found = find(reader, value, present, arrayItems); found.type)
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
    return lookup(reader, attributes.type(), attributes.hasType(), false);
}

std::optional<TypeName> TypeNames::arrayItemTypeOf(const XmlInput& reader, const ElementAttributes& attributes) const
{
    return lookup(reader, attributes.arrayType(), attributes.hasArrayType(), true);
}

} // namespace platform::soap
