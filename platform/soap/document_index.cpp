/*
 * Finds the type an element names by resolving the written name at the element's character offset.
 * Every public query goes through find(), which asks the markup scan from scopes() first and keeps
 * those results in resolved_; where the scan is incomplete or does not list the offset, it uses
 * the tables filled by build(). Both sources are made on first need and held in mutable members,
 * so const calls write shared state and need outside locking between threads. The reader passed in
 * must stand on the start element in question, because its offset is the key.
 */
#include "platform/soap/document_index.h"

#include "platform/soap/namespaces.h"
#include "platform/soap/xml_decoding.h"
#include "platform/soap/xml_reader.h"

#include <vector>

namespace platform::soap {
namespace {

// Also the capacity reserved for resolved_: find() hands out pointers into that vector, and
// growing beyond it would move the entries under them.
constexpr std::size_t kResolvedKept = 16;

QStringView xsiType(const QXmlStreamAttributes& attributes)
{
    return attributes.value(xmlSchemaInstanceNamespace(), QStringLiteral("type")).trimmed();
}

// The qualified name of an arrayType value ("ns:Item[2]", "xsd:string[][3]"): the text before the
// first bracket.
QStringView arrayItemType(const QXmlStreamAttributes& attributes)
{
    const QStringView value = attributes.value(soapEncodingNamespace(), QStringLiteral("arrayType")).trimmed();
    const qsizetype bracket = value.indexOf(u'[');
    return (bracket < 0 ? value : value.left(bracket)).trimmed();
}

} // namespace

// Malformed input ends the loop, since atEnd() is true after an error, and what was recorded
// before the fault stays in the tables.
void DocumentIndex::build() const
{
    built_ = true;
    QXmlStreamReader reader;
    if (fromText_)
        reader.addData(text_);
    else
        reader.addData(bytes_);
    reader.setNamespaceProcessing(true);
    std::vector<QHash<QString, QString>> scopes; // prefix -> namespace declared on each open element
    // "ns:Item" gives prefix ns and name Item; "Item" has colon -1, so mid(0) keeps it whole.
    // "ns:" (empty name) and "a:b:c" (name b:c) are only marked unresolved here; find() raises if
    // such an element is asked about.
    auto resolve = [&scopes](QStringView value) {
        const qsizetype colon = value.indexOf(u':');
        const QString prefix = colon < 0 ? QString() : value.left(colon).toString();
        Named named;
        named.raw = value.toString();
        named.type.name = value.mid(colon + 1).toString();
        named.resolved = !named.type.name.isEmpty() && !named.type.name.contains(u':');
        bool found = false;
        // Innermost element first, so that a prefix declared again deeper down hides the outer
        // declaration.
        for (auto scope = scopes.rbegin(); scope != scopes.rend() && !found; ++scope) {
            if (const auto it = scope->constFind(prefix); it != scope->constEnd()) {
                named.type.namespaceUri = *it;
                found = true;
            }
        }
        if (!found && (!prefix.isEmpty() || colon >= 0))
            named.resolved = false; // an undeclared prefix; no prefix means the default namespace, or none
        return named;
    };
    // The names resolved while the declarations in scope stay the same, shared by every element
    // that names one of them (most answers declare their prefixes once, at the top).
    QHash<QString, Named> resolved;
    auto resolveShared = [&](QStringView value) {
        auto it = resolved.constFind(value.toString());
        if (it == resolved.constEnd())
            it = resolved.insert(value.toString(), resolve(value));
        return *it;
    };
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::EndElement) {
            // Leaving an element that declared something brings the outer meanings back, so names
            // cached inside it no longer hold.
            if (!scopes.back().isEmpty())
                resolved.clear();
            scopes.pop_back();
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        QHash<QString, QString> declared;
        for (const QXmlStreamNamespaceDeclaration& d : reader.namespaceDeclarations())
            declared.insert(d.prefix().toString(), d.namespaceUri().toString());
        if (!declared.isEmpty())
            resolved.clear();
        // Pushed even when empty: every end element pops one entry, and the two must balance.
        scopes.push_back(std::move(declared));
        const QXmlStreamAttributes attributes = reader.attributes();
        if (attributes.isEmpty())
            continue;
        // The offset is read just after the start tag, the same point at which the caller's reader
        // stands in find().
        if (const QStringView type = xsiType(attributes); !type.isEmpty())
            types_.insert(reader.characterOffset(), resolveShared(type));
        if (const QStringView items = arrayItemType(attributes); !items.isEmpty())
            arrayItemTypes_.insert(reader.characterOffset(), resolveShared(items));
    }
}

const NamespaceScopes& DocumentIndex::scopes() const
{
    if (scopes_)
        return *scopes_;
    // Bytes in which markup is ASCII are scanned as they stand; others are decoded first.
    if (fromText_)
        scopes_.emplace(QStringView(text_));
    else if (const auto encoding = asciiCompatibleEncoding(bytes_))
        scopes_.emplace(bytes_, *encoding == QStringConverter::Latin1 ? NamespaceScopes::Encoding::Latin1 : NamespaceScopes::Encoding::Utf8);
    else
        scopes_.emplace(QStringView(decodeXmlDocument(bytes_)));
    return *scopes_;
}

// The pointers returned lead into the caches of the source, so a result may be overwritten once
// later calls reuse its slot.
DocumentIndex::Found DocumentIndex::find(const QXmlStreamReader& reader, QStringView value, bool arrayItems) const
{
    if (arrayItems) {
        const qsizetype bracket = value.indexOf(u'[');
        if (bracket >= 0)
            value = value.left(bracket).trimmed();
    }
    if (value.isEmpty())
        return {};
    // For a part, the caches of the whole are used and the offset is moved: with shift_ 1000, an
    // element at 40 is looked up at 1040. Only one step is taken, so the whole must not be a part
    // itself.
    const DocumentIndex& source = whole_ ? *whole_ : *this;
    const qint64 offset = reader.characterOffset() + shift_;
    if (const NamespaceScopes& scopes = source.scopes(); scopes.complete() && scopes.namesType(offset)) {
        const int scope = scopes.scopeAt(offset);
        // The scope belongs to the key because the same text can mean another namespace elsewhere.
        for (Resolved& known : source.resolved_)
            if (known.scope == scope && known.raw == value)
                return {&known.type, &known};
        // The type's prefix, resolved where the element stands; no prefix is the default namespace, or none.
        const qsizetype colon = value.indexOf(u':');
        const QStringView prefix = colon < 0 ? QStringView() : value.left(colon);
        const QString* uri = scopes.namespaceIn(scope, prefix);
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
        if (source.resolved_.size() < kResolvedKept) {
            source.resolved_.reserve(kResolvedKept);
            kept = &source.resolved_.emplace_back(std::move(known));
        } else {
            // Slots are reused in turn: the 17th name overwrites slot 0, the 18th slot 1. The
            // answers remembered for the old name go with it.
            kept = &(source.resolved_[source.replaced_++ % kResolvedKept] = std::move(known));
        }
        return {&kept->type, kept};
    }
    if (!source.built_)
        source.build();
    const QHash<qint64, Named>& names = arrayItems ? source.arrayItemTypes_ : source.types_;
    const auto it = names.constFind(offset);
    // An offset missing from the table, such as one past a fault in the input, counts as naming no
    // type.
    if (it == names.constEnd())
        return {};
    if (!it->resolved)
        MessageReader::fail(reader, std::string(arrayItems ? "SOAP-ENC:arrayType" : "xsi:type") + " \"" + it->raw.toStdString()
                                        + "\" names a prefix that is not declared");
    // No entry to remember answers in, so checkedTypeOf() runs its check each time on this path.
    return {&it->type, nullptr};
}

std::optional<TypeName> DocumentIndex::lookup(const QXmlStreamReader& reader, QStringView value, bool arrayItems) const
{
    // Copied out, so the caller's type outlives a reuse of the slot.
    if (const Found found = find(reader, value, arrayItems); found.type)
        return *found.type;
    return std::nullopt;
}

std::optional<TypeName> DocumentIndex::typeOf(const QXmlStreamReader& reader) const
{
    // Taking out the attributes also validates xsi:nil, so a bad value there raises from this call
    // too.
    return typeOf(reader, ElementAttributes(reader));
}

std::optional<TypeName> DocumentIndex::arrayItemTypeOf(const QXmlStreamReader& reader) const
{
    return arrayItemTypeOf(reader, ElementAttributes(reader));
}

std::optional<TypeName> DocumentIndex::typeOf(const QXmlStreamReader& reader, const ElementAttributes& attributes) const
{
    return lookup(reader, attributes.type(), false);
}

std::optional<TypeName> DocumentIndex::arrayItemTypeOf(const QXmlStreamReader& reader, const ElementAttributes& attributes) const
{
    return lookup(reader, attributes.arrayType(), true);
}

} // namespace platform::soap
