/*
 * Keeps the registered classes and simple types and finds them by internal name, by namespace and
 * XML name, or by descriptor address. Entries live in deques, and the hashes hold pointers to
 * them; appending to a deque moves no element and nothing is removed, so a returned entry pointer
 * holds for the registry's lifetime. Each registration resolves its namespace through the
 * settings, stores the entry and then indexes it, all under one mutex, which the look-ups take
 * too. Descriptors are kept by address, so they must outlive the registry.
 */
#include "platform/soap/type_registry.h"

#include "platform/soap/errors.h"

#include <QRegularExpression>
#include <QVarLengthArray>

namespace platform::soap {

// The newline keeps the two parts apart: "ab" with "c" and "a" with "bc" would otherwise give the
// same key. LookupKey must build exactly the same text, or look-ups miss what was registered here.
QString RemotableTypeRegistry::key(QStringView namespaceUri, QStringView xmlName)
{
    QString k;
    k.reserve(namespaceUri.size() + xmlName.size() + 1);
    k.append(namespaceUri).append(QChar(u'\n')).append(xmlName);
    return k;
}

bool RemotableTypeRegistry::registerXSClass(const TypeDescriptor& type, const NamespaceRef& ns,
                                            const QString& internalName, const QString& externalName,
                                            std::unique_ptr<Remotable> (*create)(), bool elementClass)
{
    std::lock_guard lock(mutex_);
    // Tested before anything is stored, so an ignored repeat leaves no entry behind.
    if (classByInternalName_.contains(internalName))
        return false;
    ClassEntry& entry = classes_.emplace_back();
    entry.type = &type;
    entry.internalName = internalName;
    entry.xmlName = externalName.isEmpty() ? internalName : externalName;
    entry.namespaceUri = settings_.resolve(ns);
    entry.elementClass = elementClass;
    entry.create = create;
    classByInternalName_.insert(internalName, &entry);
    const QString k = key(entry.namespaceUri, entry.xmlName);
    // A later class with the same namespace and XML name is still stored and listed by classes(),
    // but findClass keeps returning the first.
    if (!classByName_.contains(k))
        classByName_.insert(k, &entry);
    // An element class is left out here, so classOf answers with the type's own class even if an
    // element class for the same descriptor was registered earlier.
    if (!elementClass && !classByType_.contains(&type))
        classByType_.insert(&type, &entry);
    return true;
}

// Shared tail of the four registerXSInfo overloads. Each sets just one descriptor pointer in the
// entry, which tells the kind, and passes the same address untyped as the key for the look-up by
// descriptor.
bool RemotableTypeRegistry::registerSimple(SimpleTypeEntry entry, const void* descriptor, const QString& internalName,
                                           const QString& externalName, const NamespaceRef& ns)
{
    std::lock_guard lock(mutex_);
    if (simpleByInternalName_.contains(internalName))
        return false;
    entry.internalName = internalName;
    entry.xmlName = externalName.isEmpty() ? internalName : externalName;
    entry.namespaceUri = settings_.resolve(ns);
    SimpleTypeEntry& stored = simpleTypes_.emplace_back(std::move(entry));
    simpleByInternalName_.insert(internalName, &stored);
    const QString k = key(stored.namespaceUri, stored.xmlName);
    if (!simpleByName_.contains(k))
        simpleByName_.insert(k, &stored);
    // A descriptor registered again under another internal name gets a second entry, but the
    // look-up by descriptor stays with the first.
    if (!simpleByDescriptor_.contains(descriptor))
        simpleByDescriptor_.insert(descriptor, &stored);
    return true;
}

bool RemotableTypeRegistry::registerXSInfo(const EnumDescriptor& enumeration, const NamespaceRef& ns,
                                           const QString& internalName, const QString& externalName)
{
    SimpleTypeEntry entry;
    entry.enumeration = &enumeration;
    return registerSimple(std::move(entry), &enumeration, internalName, externalName, ns);
}

bool RemotableTypeRegistry::registerXSInfo(const ArrayDescriptor& array, const NamespaceRef& ns,
                                           const QString& internalName, const QString& externalName)
{
    SimpleTypeEntry entry;
    entry.array = &array;
    return registerSimple(std::move(entry), &array, internalName, externalName, ns);
}

bool RemotableTypeRegistry::registerXSInfo(const StreamDescriptor& stream, const NamespaceRef& ns,
                                           const QString& internalName, const QString& externalName)
{
    SimpleTypeEntry entry;
    entry.stream = &stream;
    return registerSimple(std::move(entry), &stream, internalName, externalName, ns);
}

bool RemotableTypeRegistry::registerXSInfo(const TextTypeDescriptor& textType, const NamespaceRef& ns,
                                           const QString& internalName, const QString& externalName)
{
    SimpleTypeEntry entry;
    entry.text = &textType;
    return registerSimple(std::move(entry), &textType, internalName, externalName, ns);
}

// [ArrayItemName="Item"] gives Item. Text of any other form, an empty name between the quotes
// included, gives an empty string, which registerExternalPropName takes as nothing to apply.
QString RemotableTypeRegistry::parseArrayItemName(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral(R"re(^\[ArrayItemName="([^"]+)"\]$)re"));
    const QRegularExpressionMatch match = pattern.match(text);
    return match.hasMatch() ? match.captured(1) : QString();
}

bool RemotableTypeRegistry::registerExternalPropName(const TypeDescriptor& type, const QString& elementName,
                                                     const QString& text)
{
    const QString itemName = parseArrayItemName(text);
    std::lock_guard lock(mutex_);
    // The type's own class must be registered before its item names; an element class alone is not
    // found here.
    auto found = classByType_.constFind(&type);
    if (found == classByType_.constEnd() || itemName.isEmpty() || !type.element(elementName))
        return false;
    // The hash holds const pointers, but the entry itself is a non-const element of classes_, so
    // the cast is sound. A second call for the same element replaces its item name.
    const_cast<ClassEntry*>(found.value())->itemNames.insert(elementName, itemName);
    return true;
}

namespace {

// The key of a name looked up, built on the stack: a look-up allocates nothing.
class LookupKey {
public:
    LookupKey(QStringView namespaceUri, QStringView xmlName)
    {
        text_.append(namespaceUri.data(), namespaceUri.size());
        text_.append(QChar(u'\n'));
        text_.append(xmlName.data(), xmlName.size());
    }
    // The string borrows the buffer instead of copying it, so it is good only while this object
    // lives. It serves to search a hash and must not be stored as a key.
    QString view() const { return QString::fromRawData(text_.data(), text_.size()); }

private:
    // Up to 160 characters, separator included, fit in place; a longer key moves to the heap.
    QVarLengthArray<QChar, 160> text_;
};

} // namespace

const ClassEntry* RemotableTypeRegistry::findClass(QStringView namespaceUri, QStringView xmlName) const
{
    // Built before the lock is taken, which keeps the locked part down to the hash look-up.
    const LookupKey k(namespaceUri, xmlName);
    std::lock_guard lock(mutex_);
    return classByName_.value(k.view(), nullptr);
}

const ClassEntry* RemotableTypeRegistry::classOf(const TypeDescriptor& type) const
{
    std::lock_guard lock(mutex_);
    return classByType_.value(&type, nullptr);
}

const SimpleTypeEntry* RemotableTypeRegistry::findSimpleType(QStringView namespaceUri, QStringView xmlName) const
{
    const LookupKey k(namespaceUri, xmlName);
    std::lock_guard lock(mutex_);
    return simpleByName_.value(k.view(), nullptr);
}

// The four look-ups by descriptor search one hash, as distinct descriptors have distinct
// addresses; null means not registered.
const SimpleTypeEntry* RemotableTypeRegistry::enumerationOf(const EnumDescriptor& enumeration) const
{
    std::lock_guard lock(mutex_);
    return simpleByDescriptor_.value(&enumeration, nullptr);
}

const SimpleTypeEntry* RemotableTypeRegistry::arrayOf(const ArrayDescriptor& array) const
{
    std::lock_guard lock(mutex_);
    return simpleByDescriptor_.value(&array, nullptr);
}

const SimpleTypeEntry* RemotableTypeRegistry::streamOf(const StreamDescriptor& stream) const
{
    std::lock_guard lock(mutex_);
    return simpleByDescriptor_.value(&stream, nullptr);
}

const SimpleTypeEntry* RemotableTypeRegistry::textTypeOf(const TextTypeDescriptor& textType) const
{
    std::lock_guard lock(mutex_);
    return simpleByDescriptor_.value(&textType, nullptr);
}

std::vector<const ClassEntry*> RemotableTypeRegistry::classes() const
{
    std::lock_guard lock(mutex_);
    std::vector<const ClassEntry*> result;
    // Copies pointers, not entries: the list misses later registrations, while the entries it
    // points to are the registry's own.
    for (const ClassEntry& e : classes_)
        result.push_back(&e);
    return result;
}

std::vector<const SimpleTypeEntry*> RemotableTypeRegistry::simpleTypes() const
{
    std::lock_guard lock(mutex_);
    std::vector<const SimpleTypeEntry*> result;
    for (const SimpleTypeEntry& e : simpleTypes_)
        result.push_back(&e);
    return result;
}

const QString& RemotableTypeRegistry::elementNamespace(const ElementDescriptor& element, const ClassEntry& owner) const
{
    // The result is a reference, so the empty namespace needs a string that outlives the call.
    static const QString none;
    // Tested ahead of the qualified check, so a Ref element gets the schema namespace whatever its
    // form.
    if (element.flags & flag::Ref)
        return xmlSchemaNamespace();
    if (!element.isQualified())
        return none;
    if (!element.declaredBy)
        return owner.namespaceUri;
    // classOf takes the mutex, which is not recursive, so this method must not be called with it
    // held. A base type registered only as an element class is not found and raises RegistryError.
    const ClassEntry* declaring = classOf(element.declaredBy());
    if (!declaring)
        throw RegistryError("message type " + element.declaredBy().internalName.toStdString() + " is not registered");
    return declaring->namespaceUri;
}

} // namespace platform::soap
