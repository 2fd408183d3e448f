/*
 * Writes the RPC request envelope of an operation and reads the matching response. On the way out,
 * arguments are paired by position with the parameters that are sent, written by RequestWriter
 * into a text, and encoded last. On the way in, readResponse walks the envelope from the body to
 * the response element and gives each accessor to ResponseReader, which follows href references
 * through the envelope. One ResponseReader serves one response, because its id index, cached
 * values and running limits belong to that envelope. The call method joins both directions around
 * the transport.
 */
#include "platform/soap/rpc_envelope.h"

#include "platform/soap/call_arguments.h"
#include "platform/soap/errors.h"
#include "platform/soap/named_types.h"
#include "platform/soap/reference_targets.h"
#include "platform/soap/soap_body.h"
#include "platform/soap/xml_text.h"
#include "platform/soap/xml_writer.h"
#include "platform/soap/xs_values.h"

#include <QSet>

#include <functional>
#include <map>
#include <optional>
#include <limits>

namespace platform::soap {
namespace {

using detail::argumentAs;
using detail::argumentInRange;
using detail::operationOf;

// Two spellings, in any letter case, select ISO-8859-1. Any other name, an empty one included,
// makes encodeDocument write UTF-8.
bool isLatin1(const QString& encoding)
{
    return encoding.compare(u"ISO-8859-1", Qt::CaseInsensitive) == 0 || encoding.compare(u"latin1", Qt::CaseInsensitive) == 0;
}

// The document in the named encoding, with its declaration. In ISO-8859-1 a character outside the
// encoding travels as a character reference (names and markup are ASCII, so only text and
// attribute values can hold one, where a reference is valid).
QByteArray encodeDocument(const QString& body, const QString& encoding)
{
    // The declaration names the encoding really used, not the name passed in: latin1 is declared
    // as ISO-8859-1 and an unknown name as UTF-8.
    const bool latin1 = isLatin1(encoding);
    QByteArray out = "<?xml version=\"1.0\" encoding=\"" + (latin1 ? QByteArray("ISO-8859-1") : QByteArray("UTF-8")) + "\"?>";
    if (!latin1)
        return out + body.toUtf8();
    out.reserve(out.size() + body.size());
    // Going through UCS-4 joins a surrogate pair into one code point, so it becomes one reference.
    // U+00E9 is written as the single byte E9, U+20AC as &#8364; and U+1F600 as &#128512;.
    for (char32_t c : body.toUcs4()) {
        if (c < 0x100)
            out.append(char(c));
        else
            out.append("&#" + QByteArray::number(quint32(c)) + ';');
    }
    return out;
}

// Writes arguments as elements named after their parameters, without a namespace, and states the
// type of a value in xsi:type. One instance serves a whole request, so its prefix numbers run on
// from one parameter to the next.
class RequestWriter {
public:
    RequestWriter(const Registry& registry, XmlOutput& writer) : registry_(registry), writer_(writer) {}

    // The parameter's kind, not the argument, picks the branch. Decimal, dateTime and message
    // arguments are pointers, and a null one is written as a nil element.
    void write(const ParamDescriptor& param, const Argument& argument)
    {
        const QString& name = param.name;
        switch (param.kind) {
        case ElementKind::XmlDocument:
            throw SoapError("parameter " + name.toStdString() + ": an XML document is no parameter type");
        case ElementKind::String:
            return simple(name, u"string", argumentAs<QString>(argument, param));
        case ElementKind::Int:
            return simple(name, u"int", QString::number(argumentAs<qint32>(argument, param)));
        case ElementKind::Short:
            return simple(name, u"short", QString::number(argumentInRange(argument, param, -32768, 32767)));
        case ElementKind::UnsignedByte:
            return simple(name, u"unsignedByte", QString::number(argumentInRange(argument, param, 0, 255)));
        case ElementKind::Long:
            return simple(name, u"long", QString::number(argumentAs<qint64>(argument, param)));
        case ElementKind::Boolean:
            return simple(name, u"boolean", argumentAs<bool>(argument, param) ? QStringLiteral("true") : QStringLiteral("false"));
        case ElementKind::Double:
            return simple(name, u"double", formatDouble(argumentAs<double>(argument, param)));
        case ElementKind::Decimal:
            if (const XSDecimal* value = argumentAs<const XSDecimal*>(argument, param))
                return simple(name, u"decimal", value->text());
            return MessageWriter::writeNil(writer_, {}, name);
        case ElementKind::DateTime:
            if (const XSDateTime* value = argumentAs<const XSDateTime*>(argument, param))
                return simple(name, u"dateTime", value->text());
            return MessageWriter::writeNil(writer_, {}, name);
        case ElementKind::Bytes:
            return simple(name, u"base64Binary", QString::fromLatin1(argumentAs<QByteArray>(argument, param).toBase64()));
        case ElementKind::AnyType:
            return MessageWriter::writeAnyValue(writer_, {}, name, argumentAs<AnyValue>(argument, param));
        case ElementKind::Enumeration: {
            const EnumArgument& value = argumentAs<EnumArgument>(argument, param);
            const EnumDescriptor& enumeration = param.enumType();
            // Enumerations are compared by descriptor address. An ordinal from another enumeration
            // could be in range here and still stand for a different value.
            if (value.enumeration != &enumeration)
                throw SoapError("argument " + name.toStdString() + " is no value of " + enumeration.xmlName.toStdString());
            const SimpleTypeEntry* entry = registry_.types().enumerationOf(enumeration);
            if (!entry)
                throw RegistryError("enumeration " + enumeration.internalName.toStdString() + " is not registered");
            writer_.writeStartElement(name);
            typeAttribute(entry->namespaceUri, entry->xmlName);
            writeElementText(writer_, MessageWriter::enumerationText(enumeration, value.ordinal), name);
            writer_.writeEndElement();
            return;
        }
        case ElementKind::Message:
            return structValue(name, argumentAs<const Remotable*>(argument, param));
        case ElementKind::Array:
            return array(param, argument);
        }
    }

private:
    // Must run while the start tag is still open. The counter is raised for the declaration and
    // read again for the value, so both carry the same number: the first call declares ns1 and
    // writes ns1: before the type name.
    void typeAttribute(const QString& ns, const QString& name)
    {
        declareNamespace(writer_, ns, QStringLiteral("ns%1").arg(++prefixes_));
        writer_.writeAttribute(xmlSchemaInstanceNamespace(), QStringLiteral("type"), QStringLiteral("ns%1:").arg(prefixes_) + name);
    }

    // The xs prefix is written as plain text in the attribute value, so it has to be in force
    // already; writeRequest has the schema prefixes declared on the envelope element.
    void simple(const QString& name, QStringView xsdType, const QString& text)
    {
        writer_.writeStartElement(name);
        writer_.writeAttribute(xmlSchemaInstanceNamespace(), QStringLiteral("type"), QStringLiteral("xs:") + xsdType.toString());
        writeElementText(writer_, text, name);
        writer_.writeEndElement();
    }

    void structValue(const QString& name, const Remotable* object)
    {
        if (!object)
            return MessageWriter::writeNil(writer_, {}, name);
        // The lookup uses the object's own descriptor, not the parameter's message type, so an
        // object of a derived type is announced under the derived type's name. That type must be
        // registered as well.
        const ClassEntry* entry = registry_.types().classOf(object->descriptor());
        if (!entry)
            throw RegistryError("message type " + object->descriptor().internalName.toStdString() + " is not registered");
        writer_.writeStartElement(name);
        typeAttribute(entry->namespaceUri, entry->xmlName);
        MessageWriter(registry_, WriteOptions{.encoded = true}).writeContent(writer_, *object, 1);
        writer_.writeEndElement();
    }

    // The number of items stands in an attribute of the start tag, so it has to be known before
    // the first item is written. The switch therefore settles the item type, the count and a
    // function that writes the items, and that function runs after the attribute. Three texts give
    // xs:string[3].
    void array(const ParamDescriptor& param, const Argument& argument)
    {
        const ArrayDescriptor& array = param.arrayType();
        const SimpleTypeEntry* arrayEntry = registry_.types().arrayOf(array);
        if (!arrayEntry)
            throw RegistryError("array type " + array.internalName.toStdString() + " is not registered");
        writer_.writeStartElement(param.name);
        writer_.writeAttribute(xmlSchemaInstanceNamespace(), QStringLiteral("type"), QStringLiteral("SOAP-ENC:Array"));
        QString itemType;
        // Stays empty when the argument is a null array pointer. The element is then written with
        // a count of 0 and no items, just like an empty array, and not as nil.
        std::function<void()> items;
        std::size_t count = 0;
        switch (array.itemKind) {
        case ItemKind::String:
            if (const StringArray* values = argumentAs<const StringArray*>(argument, param)) {
                count = values->size();
                items = [this, values] {
                    for (const QString& v : *values)
                        simple(QStringLiteral("item"), u"string", v);
                };
            }
            itemType = QStringLiteral("xs:string");
            break;
        case ItemKind::Int:
            if (const IntArray* values = argumentAs<const IntArray*>(argument, param)) {
                count = values->size();
                items = [this, values] {
                    for (qint32 v : *values)
                        simple(QStringLiteral("item"), u"int", QString::number(v));
                };
            }
            itemType = QStringLiteral("xs:int");
            break;
        case ItemKind::AnyType:
            if (const AnyArray* values = argumentAs<const AnyArray*>(argument, param)) {
                count = values->size();
                items = [this, values] {
                    for (const AnyValue& v : *values)
                        MessageWriter::writeAnyValue(writer_, {}, QStringLiteral("item"), v);
                };
            }
            itemType = QStringLiteral("xs:anyType");
            break;
        case ItemKind::Message: {
            const ClassEntry* item = registry_.types().classOf(array.itemType());
            if (!item)
                throw RegistryError("message type " + array.itemType().internalName.toStdString() + " is not registered");
            // The prefix is declared on the array element because the arrayType value uses it. The
            // items take numbers of their own after it: if the array gets ns3, its first struct
            // declares ns4.
            declareNamespace(writer_, item->namespaceUri, QStringLiteral("ns%1").arg(++prefixes_));
            itemType = QStringLiteral("ns%1:").arg(prefixes_) + item->xmlName;
            if (const MessageArrayBase* values = argumentAs<const MessageArrayBase*>(argument, param)) {
                count = values->size();
                items = [this, values] {
                    for (std::size_t i = 0; i < values->size(); ++i)
                        structValue(QStringLiteral("item"), values->itemAt(i));
                };
            }
            break;
        }
        case ItemKind::Enumeration:
            throw SoapError("encoded arrays of enumerations are not supported");
        }
        writer_.writeAttribute(RpcClient::encodingNamespace(), QStringLiteral("arrayType"),
                               itemType + QLatin1Char('[') + QString::number(count) + QLatin1Char(']'));
        if (items)
            items();
        writer_.writeEndElement();
    }

    const Registry& registry_;
    XmlOutput& writer_;
    int prefixes_ = 0;
};

// The options of a reader of encoded structs: their accessors are unqualified.
ReadOptions encoded(ReadOptions options)
{
    options.encoded = true;
    return options;
}

// A value read once, for each further reference to the same element.
std::unique_ptr<Remotable> copied(const std::unique_ptr<Remotable>& value)
{
    return value ? copyOf(*value) : nullptr;
}

RpcValue copied(const RpcValue& value)
{
    // The variant can hold unique pointers and so has no copy constructor. Structs and lists of
    // structs are copied object by object, with null items kept; the remaining alternatives are
    // plain values.
    return std::visit(
        [](const auto& v) -> RpcValue {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::unique_ptr<Remotable>>) {
                return copied(v);
            } else if constexpr (std::is_same_v<V, RpcStructs>) {
                RpcStructs items;
                items.reserve(v.size());
                for (const auto& item : v)
                    items.push_back(copied(item));
                return items;
            } else {
                return v;
            }
        },
        value);
}

// How many levels a value may nest below its accessor, or below its element read through a
// reference: an array and its item for each level a struct nests, and a value below.
int valueDepth(const ReadOptions& options)
{
    // With a maxDepth of 10 this gives 22.
    return 2 * options.maxDepth + 2;
}

// A fault of the response, already placed where it stands in the response.
class PlacedReadError : public XmlReadError {
public:
    using XmlReadError::XmlReadError;
};

// Reads the accessors of a response. An accessor or array item may refer by href="#id" to the
// element that carries the id, anywhere in the envelope (SOAP 1.1 multi-reference values). The
// ids are indexed in one pass, the first time a reference is met; each target is then read from
// its own text, once for each way it is read, and further references to it get a copy. The
// references followed are bounded, and so is the text read again for them; a reference that
// leads back to itself is refused.
class ResponseReader {
public:
    // reader: the stream over the envelope, which the accessors are read from.
    ResponseReader(const Registry& registry, const ReadOptions& options, const QByteArray& envelope, const XmlInput& reader)
        : registry_(registry), options_(options), envelope_(envelope), types_(reader),
          content_(registry, encoded(options), &types_)
    {
    }

    // The parameter's address is the cache key, so param must stay in place while this reader is
    // used. The lambda takes its reader and source as arguments because, for a reference, they are
    // those of the target and not of the envelope.
    RpcValue read(XmlInput& reader, const ParamDescriptor& param)
    {
        return follow<RpcValue>(reader, Source{types_, content_}, &param,
                                [&](XmlInput& r, const ElementAttributes& attributes, const Source& source) {
                                    return value(r, attributes, param, source);
                                });
    }

private:
    // The document being read (the envelope or a reference's target) and the reader of its structs.
    struct Source {
        const TypeNames& types;
        const MessageReader& content;
    };
    template <class T>
    using Read = std::function<T(XmlInput&, const ElementAttributes&, const Source&)>;
    // The key pairs an id with the address of what it is read as.
    template <class T>
    using Cache = std::map<std::pair<QString, const void*>, T>;

    // A target read as its own document, positioned on the target element.
    struct Target {
        // The members are built in this order and depend on it: the reader is made from the
        // document, the names from the reader, and the content reader keeps a pointer to the
        // names. Targets are held by unique_ptr, so these addresses stay put when ownership moves.
        ReferenceTargets::Document document;
        XmlInput reader;
        TypeNames types;
        MessageReader content;

        Target(const Registry& registry, const ReadOptions& options, ReferenceTargets::Document read)
            : document(std::move(read)), reader(document.text, document.inherited, options.maxDeclarationsInForce), types(reader),
              content(registry, encoded(options), &types)
        {
        }
    };

    // Whole accessors and array items have different value types and so separate caches.
    template <class T>
    Cache<T>& cache()
    {
        if constexpr (std::is_same_v<T, RpcValue>)
            return values_;
        else
            return items_;
    }

    // key: what the value is read as (a parameter or an item type); one target may be read as several.
    template <class T>
    T follow(XmlInput& reader, const Source& source, const void* key, const Read<T>& read)
    {
        const ElementAttributes attributes(reader);
        // Without an href the value stands in place: it is read directly and is neither counted
        // nor cached.
        if (attributes.href().isEmpty())
            return read(reader, attributes, source);
        QString href = attributes.href().toString();
        // No element of an answer the reader accepts stands deeper than a value below an accessor
        // of the response (the envelope, the body, the response and the accessor above it).
        const int deepest = 4 + valueDepth(options_);
        if (!targets_)
            targets_.emplace(envelope_, deepest, options_.maxDeclarationsInForce);
        // Checked once references are in use, whichever id is asked for, since a repeated id would
        // leave it open which element is meant.
        if (!targets_->repeatedId().isEmpty())
            MessageReader::fail(reader, "id " + targets_->repeatedId().toStdString() + " is carried by more than one element");
        // A reference may lead to an element that refers on: the chain is followed to its end.
        std::unique_ptr<Target> target;
        // While the chain is followed, at points to the reader in use, first the caller's and then
        // that of the latest target, so that a fault is raised where it was met.
        const ReferenceTargets::Target* in = nullptr; // the target whose document is read
        XmlInput* at = &reader;
        QStringList chain;
        QSet<QString> inChain;
        try {
            while (!href.isEmpty()) {
                // A referring element must be empty. The call also moves the reader past it, so
                // the caller goes on with the next accessor; the href was copied beforehand for
                // that reason.
                if (MessageReader::nextChild(*at, "a reference accessor"))
                    MessageReader::fail(*at, "an accessor with href has content");
                if (!href.startsWith(u'#'))
                    MessageReader::fail(*at, "reference \"" + href.toStdString() + "\" points outside the message");
                const QString id = href.mid(1);
                // Two kinds of loop are caught. The set inChain finds elements that merely refer
                // on, as a to b and back to a. The set active_ finds a target whose content leads
                // back to it, as an array with the id a that has an item referring to #a.
                if (inChain.contains(id) || active_.contains(id))
                    MessageReader::fail(*at, "the reference to #" + id.toStdString() + " leads back to itself");
                // Each step of a chain counts, over the whole response, and it counts before the
                // cache is tried. Copies of a cached value are therefore limited too: with
                // maxReferences 100 the 101st step fails.
                if (++followed_ > options_.maxReferences)
                    MessageReader::fail(*at, "more than " + std::to_string(options_.maxReferences) + " references in the response");
                chain.append(id);
                inChain.insert(id);
                // A hit ends the chain early. The value is also remembered for the ids that led
                // here, and the caller gets its own copy.
                if (const auto it = cache<T>().find({id, key}); it != cache<T>().end())
                    return remember(chain, key, copied(it->second));
                const ReferenceTargets::Target* found = targets_->find(id);
                if (!found && targets_->tooDeep())
                    throw PlacedReadError("element nested deeper than " + std::to_string(deepest) + " levels in the response",
                                          targets_->tooDeep()->first, targets_->tooDeep()->second);
                if (!found)
                    MessageReader::fail(*at, "reference #" + id.toStdString() + " has no target");
                // What the targets are read in, the declarations they are read under and their
                // look-up included, is bounded by a multiple of the response.
                const qint64 budget = kReferenceScanFactor * qint64(envelope_.size());
                auto reread = [&](qsizetype length) {
                    reread_ += length;
                    if (reread_ > budget)
                        MessageReader::fail(*at, "the references of the response lead too far");
                };
                // The cost is charged before the target's text is built, so a target over the
                // budget is refused first. What is left then limits the declarations the target
                // needs, and those are charged in turn.
                reread(targets_->cost(*found));
                std::optional<ReferenceTargets::Document> document = targets_->document(*found, budget - reread_);
                if (!document)
                    MessageReader::fail(*at, "the references of the response lead too far");
                reread(document->declarations);
                auto next = std::make_unique<Target>(registry_, options_, std::move(*document));
                // The target is opened as a document of its own, and its root must carry the id
                // asked for before it is accepted.
                MessageReader::enterDocument(next->reader);
                if (!MessageReader::nextChild(next->reader, "a reference") || ElementAttributes(next->reader).id() != id)
                    MessageReader::fail(*at, "reference #" + id.toStdString() + " has no target");
                // Assigning frees the previous target together with the reader that at may point
                // to, so at is set anew right after. Until here, faults are still raised on the
                // old reader.
                target = std::move(next);
                in = found;
                at = &target->reader;
                href = ElementAttributes(*at).href().toString();
            }
            // The ids are active only while the content is read. References met inside that
            // content come back to this method and are checked against them.
            for (const QString& id : chain)
                active_.insert(id);
            // The target's own names and content reader are passed on, because prefixes in its
            // text are resolved through its own reader.
            T result = read(target->reader, ElementAttributes(target->reader), Source{target->types, target->content});
            for (const QString& id : chain)
                active_.remove(id);
            return remember(chain, key, std::move(result));
        } catch (const PlacedReadError&) {
            throw;
        } catch (const XmlReadError& e) {
            // A fault inside a target is reported where it stands in the response.
            if (!in || e.line() == 0)
                throw;
            const std::string what = e.what();
            const auto [line, column] = targets_->placeInResponse(*in, target->document, e.line(), e.column());
            // The text from the last " (line " on is cut off, as it gives the position within the
            // target. A message without such an ending is kept whole.
            throw PlacedReadError(what.substr(0, what.rfind(" (line ")), line, column);
        }
    }

    // Keeps a value read through references for the ids referred to again.
    template <class T>
    T remember(const QStringList& chain, const void* key, T value)
    {
        // An id referred to once is not stored, which saves a deep copy. A stored value is a
        // separate object from the one returned, so the caller may change or free its own.
        for (const QString& id : chain)
            if (targets_->referencesTo(id) > 1 && !cache<T>().count({id, key}))
                cache<T>().emplace(std::pair{id, key}, copied(value));
        return value;
    }

    RpcValue value(XmlInput& reader, const ElementAttributes& attributes, const ParamDescriptor& param,
                   const Source& source)
    {
        // Nil is settled before the type check, so the type a nil accessor states is not looked
        // at. Its value is the empty alternative of the variant.
        if (attributes.isNil()) {
            if (MessageReader::nextChild(reader, "a nil accessor"))
                MessageReader::fail(reader, "a nil accessor has content");
            return std::monostate{};
        }
        const std::optional<TypeName> named = source.types.typeOf(reader, attributes);
        // A stated type is compared here for the kinds that have a schema type name. Arrays check
        // theirs in structs, and an accessor without a stated type is read by the parameter's
        // kind.
        const QString simple = xsdTypeName(param.kind);
        if (named && !simple.isEmpty())
            requireSimpleType(reader, *named, simple);
        switch (param.kind) {
        case ElementKind::String:
            return MessageReader::readText(reader);
        case ElementKind::Int:
            return MessageReader::readInteger(reader, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(), "int");
        case ElementKind::Short:
            return MessageReader::readInteger(reader, -32768, 32767, "short");
        case ElementKind::UnsignedByte:
            return MessageReader::readInteger(reader, 0, 255, "unsignedByte");
        case ElementKind::Long:
            return MessageReader::readInteger(reader, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), "long");
        case ElementKind::Boolean:
            return MessageReader::readBoolean(reader);
        case ElementKind::Double:
            return MessageReader::readDouble(reader);
        case ElementKind::AnyType:
            return MessageReader::readAny(reader, attributes, &source.types);
        case ElementKind::Message:
            return source.content.readElement(reader, attributes, param.messageType(), 0);
        case ElementKind::Array:
            return structs(reader, attributes, param, named, source);
        // Decimal, DateTime, Bytes, Enumeration and XmlDocument end here. The error is a SoapError
        // without a position, because the cause is the operation's description and not the text of
        // the response.
        default:
            throw SoapError("parameter " + param.name.toStdString() + " is of a kind not read in RPC style");
        }
    }

    // Reads an array whose items are structs; other item kinds are refused. Both the array's own
    // type and the item type are optional in the response and are checked against the registry or
    // the expected type where stated, before the first item is read.
    RpcValue structs(XmlInput& reader, const ElementAttributes& attributes, const ParamDescriptor& param,
                     const std::optional<TypeName>& named, const Source& source)
    {
        const ArrayDescriptor& array = param.arrayType();
        if (array.itemKind != ItemKind::Message)
            throw SoapError("only encoded arrays of structs are read");
        if (named) {
            const SimpleTypeEntry* entry = registry_.types().arrayOf(array);
            if (!entry)
                throw RegistryError("array type " + array.internalName.toStdString() + " is not registered");
            requireRegisteredType(reader, *named, *entry);
        }
        using Item = std::unique_ptr<Remotable>;
        const TypeDescriptor& itemType = array.itemType();
        if (const std::optional<TypeName> declared = source.types.arrayItemTypeOf(reader, attributes))
            requireArrayItemType(reader, registry_, *declared, itemType);
        // The inner source parameter hides the outer one on purpose of use: an item reached by
        // reference is read with its target's names, an item in place with those of the array.
        const Read<Item> readItem = [&](XmlInput& r, const ElementAttributes& itemAttributes, const Source& source) {
            return source.content.readElement(r, itemAttributes, itemType, 1);
        };
        RpcStructs items;
        // Each item may itself be a reference. The key is the item type's descriptor, so arrays of
        // the same item type share cached items, also across parameters.
        while (MessageReader::nextChild(reader, "an encoded array"))
            items.push_back(follow<Item>(reader, source, &itemType, readItem));
        return items;
    }

    const Registry& registry_;
    const ReadOptions& options_;
    const QByteArray& envelope_;
    TypeNames types_;
    MessageReader content_;
    std::optional<ReferenceTargets> targets_; // indexed when the first reference is met
    Cache<RpcValue> values_;
    Cache<std::unique_ptr<Remotable>> items_;
    QSet<QString> active_; // the ids whose targets are being read
    int followed_ = 0;
    qint64 reread_ = 0;
    static constexpr qint64 kReferenceScanFactor = 8;
};

} // namespace

const QString& RpcClient::encodingNamespace()
{
    return soapEncodingNamespace();
}

// Null means the response carried no accessor of that name. A nil accessor gives a pointer to an
// empty value instead, so the two can be told apart. The pointer leads into outputs and should not
// be kept across a change to it.
const RpcValue* RpcResponse::output(QStringView name) const
{
    for (const auto& [n, value] : outputs)
        if (n == name)
            return &value;
    return nullptr;
}

// The returned reference points into holder, so the caller must keep holder alive for as long as
// it uses the entry. Throws for an interface that is not registered or has the Document option.
const InterfaceEntry& RpcClient::rpcEntry(const InterfaceDescriptor& interface, std::unique_ptr<InterfaceEntry>& holder) const
{
    holder = registry_.interfaces().find(interface);
    if (!holder)
        throw RegistryError("interface " + interface.name.toStdString() + " is not registered");
    if (holder->options & invoke::Document)
        throw RegistryError("interface " + interface.name.toStdString() + " is registered for document style");
    return *holder;
}

QByteArray RpcClient::writeRequest(const InterfaceDescriptor& interface, const QString& operation,
                                   const std::vector<Argument>& arguments) const
{
    std::unique_ptr<InterfaceEntry> holder;
    const InterfaceEntry& entry = rpcEntry(interface, holder);
    const OperationDescriptor& op = operationOf(interface, operation);
    // Arguments are matched by position among the parameters that are not Out. For parameters In,
    // Out, In two arguments are expected, and the second belongs to the third parameter.
    std::vector<const ParamDescriptor*> sent;
    for (const ParamDescriptor& param : op.params)
        if (param.direction != ParamDirection::Out)
            sent.push_back(&param);
    if (arguments.size() != sent.size())
        throw SoapError("operation " + operation.toStdString() + " takes " + std::to_string(sent.size())
                        + " arguments, " + std::to_string(arguments.size()) + " given");

    QString body;
    XmlOutput writer(&body);
    declareNamespace(writer, soapEnvelopeNamespace(), QStringLiteral("SOAP-ENV"));
    declareNamespace(writer, encodingNamespace(), QStringLiteral("SOAP-ENC"));
    startElement(writer, soapEnvelopeNamespace(), QStringLiteral("Envelope"));
    MessageWriter::declareSchemaPrefixes(writer);
    startElement(writer, soapEnvelopeNamespace(), QStringLiteral("Body"));
    writer.writeAttribute(soapEnvelopeNamespace(), QStringLiteral("encodingStyle"), encodingNamespace());
    declareNamespace(writer, entry.namespaceUri, QStringLiteral("NS1"));
    startElement(writer, entry.namespaceUri, operation);
    RequestWriter values(registry_, writer);
    for (std::size_t i = 0; i < sent.size(); ++i)
        values.write(*sent[i], arguments[i]);
    writer.writeEndElement(); // operation
    writer.writeEndElement(); // Body
    writer.writeEndElement(); // Envelope
    // The envelope is built as text and turned into bytes in one go, so none of the writing code
    // above has to know the encoding.
    return encodeDocument(body, entry.encoding);
}

RpcResponse RpcClient::readResponse(const InterfaceDescriptor& interface, const QString& operation,
                                    const QByteArray& envelope) const
{
    std::unique_ptr<InterfaceEntry> holder;
    const InterfaceEntry& entry = rpcEntry(interface, holder);
    const OperationDescriptor& op = operationOf(interface, operation);

    MessageReader::checkInput(envelope, options_);
    XmlInput reader(envelope, options_.maxDeclarationsInForce);
    MessageReader::enterDocument(reader);
    enterSoapBody(reader, options_.maxDepth);
    // A fault has to be raised before the element name is checked, or it would be reported as an
    // unexpected element.
    raiseIfFault(reader, options_.maxDepth);
    // For the operation GetItem the element must be GetItemResponse in the interface's namespace.
    if (reader.name() != QString(operation + QStringLiteral("Response")) || reader.namespaceUri() != entry.namespaceUri)
        MessageReader::fail(reader, "expected " + operation.toStdString() + "Response, found " + reader.name().toString().toStdString());

    RpcResponse response;
    ResponseReader values(registry_, options_, envelope, reader);
    // Starts as true for an operation without a result, which turns off the branch that takes an
    // unmatched accessor as the result.
    bool resultRead = !op.hasResult;
    while (MessageReader::nextChild(reader, "the response")) {
        // Accessors may be unqualified or stand in the interface's namespace.
        if (!reader.namespaceUri().isEmpty() && reader.namespaceUri() != entry.namespaceUri)
            MessageReader::fail(reader, "accessor " + reader.name().toString().toStdString() + " in a foreign namespace");
        const ParamDescriptor* param = nullptr;
        for (const ParamDescriptor& p : op.params)
            if (p.direction != ParamDirection::In && p.name == reader.name())
                param = &p;
        // Names of out parameters are matched first, so such an accessor is taken as its parameter
        // even when it precedes the result. The result is the first accessor that matches none; a
        // second unmatched one is an error.
        if (!param && !resultRead) {
            // The result is the first accessor, whatever its name.
            resultRead = true;
            response.result = values.read(reader, op.result);
            continue;
        }
        if (!param)
            MessageReader::fail(reader, "unexpected accessor " + reader.name().toString().toStdString() + " in the response");
        // Tested before the value is read, so a repeated accessor costs no reading and follows no
        // references.
        if (response.output(param->name))
            MessageReader::fail(reader, "accessor " + param->name.toStdString() + " repeated in the response");
        RpcValue value = values.read(reader, *param);
        response.outputs.emplace_back(param->name, std::move(value));
    }
    // Independent elements that references point to may follow the response in the body. They are
    // read through the references, each under the depth limit; passed over here, they may nest as
    // deep as a value read there may: an array and its item for each level, and a value below.
    const int targetDepth = valueDepth(options_);
    while (MessageReader::nextChild(reader, "Body")) {
        // Only an element with an id can be the target of a reference. An id of nothing but white
        // space counts as missing.
        if (xmlTrimmed(reader.attributes().value(QStringLiteral("id"))).isEmpty())
            MessageReader::fail(reader, "unexpected element after the response");
        if (!reader.skipCurrentElement(targetDepth))
            MessageReader::fail(reader, "element after the response nested deeper than " + std::to_string(targetDepth) + " levels");
    }
    // The checks move outward, from the response to the body, the envelope and the end of the
    // document, and each nextChild call has to run out before the next level is looked at.
    if (MessageReader::nextChild(reader, "Envelope"))
        MessageReader::fail(reader, "unexpected element after the body");
    MessageReader::finishDocument(reader);
    return response;
}

// The request is complete before anything is sent, so a wrong argument or a missing registration
// throws without a call being made. An error from reading the response comes after the send, when
// the operation may already have run.
RpcResponse RpcClient::call(const InterfaceDescriptor& interface, const QString& operation,
                            const std::vector<Argument>& arguments) const
{
    std::unique_ptr<InterfaceEntry> holder;
    const InterfaceEntry& entry = rpcEntry(interface, holder);
    const QByteArray request = writeRequest(interface, operation, arguments);
    const QByteArray response = transport_.send(request, entry.soapAction(operation), entry.encoding);
    return readResponse(interface, operation, response);
}

} // namespace platform::soap
