#pragma once
// The remotable-type registry: message types and element classes, arrays and enumerations, each
// under a namespace and XML name, and the item names of array elements. The first registration of
// a namespace and XML name is the one a lookup finds; a repeat under the same internal name is ignored.
#include "platform/soap/descriptor.h"
#include "platform/soap/remotable.h"

#include <QHash>
#include <QString>

#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace platform::soap {

struct ClassEntry {
    const TypeDescriptor* type = nullptr;
    QString internalName;
    QString xmlName;
    QString namespaceUri;
    bool elementClass = false;
    std::unique_ptr<Remotable> (*create)() = nullptr;
    QHash<QString, QString> itemNames; // element name -> array item name
};

struct SimpleTypeEntry {
    const EnumDescriptor* enumeration = nullptr; // set for an enumeration
    const ArrayDescriptor* array = nullptr;      // set for an array
    const StreamDescriptor* stream = nullptr;    // set for a byte stream
    const TextTypeDescriptor* text = nullptr;    // set for a text type
    QString internalName;
    QString xmlName;
    QString namespaceUri;
};

class RemotableTypeRegistry {
public:
    explicit RemotableTypeRegistry(const NamespaceSettings& settings) : settings_(settings) {}
    RemotableTypeRegistry(const RemotableTypeRegistry&) = delete;
    RemotableTypeRegistry& operator=(const RemotableTypeRegistry&) = delete;

    // externalName is given only where it differs from the internal name.
    // Each returns false when the call was ignored (already registered, or nothing to apply it to).
    bool registerXSClass(const TypeDescriptor& type, const NamespaceRef& ns, const QString& internalName,
                         const QString& externalName, std::unique_ptr<Remotable> (*create)(), bool elementClass);
    bool registerXSInfo(const EnumDescriptor& enumeration, const NamespaceRef& ns, const QString& internalName,
                        const QString& externalName = {});
    bool registerXSInfo(const ArrayDescriptor& array, const NamespaceRef& ns, const QString& internalName,
                        const QString& externalName = {});
    bool registerXSInfo(const StreamDescriptor& stream, const NamespaceRef& ns, const QString& internalName,
                        const QString& externalName = {});
    bool registerXSInfo(const TextTypeDescriptor& textType, const NamespaceRef& ns, const QString& internalName,
                        const QString& externalName = {});
    // text is the option string: [ArrayItemName="Item"].
    bool registerExternalPropName(const TypeDescriptor& type, const QString& elementName, const QString& text);

    const ClassEntry* findClass(QStringView namespaceUri, QStringView xmlName) const;
    // The entry of the type's own class (not an element class), or null when not registered.
    const ClassEntry* classOf(const TypeDescriptor& type) const;
    const SimpleTypeEntry* findSimpleType(QStringView namespaceUri, QStringView xmlName) const;
    const SimpleTypeEntry* enumerationOf(const EnumDescriptor& enumeration) const;
    const SimpleTypeEntry* arrayOf(const ArrayDescriptor& array) const;
    const SimpleTypeEntry* streamOf(const StreamDescriptor& stream) const;
    const SimpleTypeEntry* textTypeOf(const TextTypeDescriptor& textType) const;

    // Snapshots, in registration order.
    std::vector<const ClassEntry*> classes() const;
    std::vector<const SimpleTypeEntry*> simpleTypes() const;

    static QString parseArrayItemName(const QString& text);
    // The namespace that qualifies an element of an object of the owner's class: none for an
    // unqualified element, the declaring base type's for an inherited one, else the owner's.
    const QString& elementNamespace(const ElementDescriptor& element, const ClassEntry& owner) const;

private:
    static QString key(QStringView namespaceUri, QStringView xmlName);
    bool registerSimple(SimpleTypeEntry entry, const void* descriptor, const QString& internalName,
                        const QString& externalName, const NamespaceRef& ns);

    const NamespaceSettings& settings_;
    mutable std::mutex mutex_;
    std::deque<ClassEntry> classes_;
    std::deque<SimpleTypeEntry> simpleTypes_;
    QHash<QString, const ClassEntry*> classByInternalName_;
    QHash<QString, const ClassEntry*> classByName_;
    QHash<const void*, const ClassEntry*> classByType_;
    QHash<QString, const SimpleTypeEntry*> simpleByInternalName_;
    QHash<QString, const SimpleTypeEntry*> simpleByName_;
    QHash<const void*, const SimpleTypeEntry*> simpleByDescriptor_;
};

} // namespace platform::soap
