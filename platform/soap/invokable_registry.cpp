/*
 * Keeps one entry for each interface descriptor, found by the descriptor's address, and fills it
 * in through separate registration calls. registerInterface has to come first, since the other
 * registrations return false for an interface without an entry. Registration and lookup hold the
 * same mutex, and find hands out a copy, so a reader keeps no pointer into the shared entries.
 */
#include "platform/soap/invokable_registry.h"

namespace platform::soap {

const OperationDescriptor* InterfaceDescriptor::operation(QStringView name) const
{
    for (const OperationDescriptor& op : operations)
        if (op.name == name)
            return &op;
    return nullptr;
}

// Each occurrence of the placeholder is replaced, in a copy, so the stored template stays
// reusable: "urn:calc#%operationName%" with Add gives "urn:calc#Add". A template without the
// placeholder comes back as it is.
QString InterfaceEntry::soapAction(const QString& operation) const
{
    QString action = defaultSoapAction;
    return action.replace(QStringLiteral("%operationName%"), operation);
}

// Takes no lock itself: the caller must already hold mutex_, which cannot be locked twice by one
// thread.
InterfaceEntry* InvokableRegistry::entryFor(const InterfaceDescriptor& interface)
{
    return byInterface_.value(&interface, nullptr);
}

bool InvokableRegistry::registerInterface(const InterfaceDescriptor& interface, const NamespaceRef& ns,
                                          const QString& encoding)
{
    std::lock_guard lock(mutex_);
    if (entryFor(interface))
        return false;
    // Appending to a deque leaves its existing elements where they are, so the pointers held in
    // byInterface_ stay valid.
    InterfaceEntry& entry = entries_.emplace_back();
    // Only the address is kept, so the descriptor must outlive its entry.
    entry.interface = &interface;
    entry.namespaceUri = settings_.resolve(ns);
    entry.encoding = encoding;
    byInterface_.insert(&interface, &entry);
    return true;
}

bool InvokableRegistry::registerDefaultSOAPAction(const InterfaceDescriptor& interface, const QString& actionTemplate)
{
    std::lock_guard lock(mutex_);
    InterfaceEntry* entry = entryFor(interface);
    if (!entry)
        return false;
    entry->defaultSoapAction = actionTemplate;
    return true;
}

bool InvokableRegistry::registerInvokeOptions(const InterfaceDescriptor& interface, unsigned option)
{
    std::lock_guard lock(mutex_);
    InterfaceEntry* entry = entryFor(interface);
    if (!entry)
        return false;
    entry->options |= option;
    return true;
}

bool InvokableRegistry::registerMethodInfo(const InterfaceDescriptor& interface, const QString& operation,
                                           const QString& returnName, unsigned flags)
{
    std::lock_guard lock(mutex_);
    InterfaceEntry* entry = entryFor(interface);
    if (!entry || !interface.operation(operation))
        return false;
    // Creates the record on first use; parameters registered earlier for the operation are kept.
    MethodInfo& method = entry->methods[operation];
    method.returnName = returnName;
    method.returnFlags = flags;
    return true;
}

bool InvokableRegistry::registerParamInfo(const InterfaceDescriptor& interface, const QString& operation,
                                          const QString& param, const NamespaceRef* ns, const QString& arrayItemName,
                                          unsigned flags)
{
    std::lock_guard lock(mutex_);
    InterfaceEntry* entry = entryFor(interface);
    if (!entry || !interface.operation(operation))
        return false;
    ParamInfo& info = entry->methods[operation].params[param];
    // A null ns or an empty arrayItemName leaves what an earlier call set.
    if (ns)
        info.namespaceUri = settings_.resolve(*ns);
    if (!arrayItemName.isEmpty())
        info.arrayItemName = arrayItemName;
    info.flags |= flags;
    return true;
}

std::unique_ptr<InterfaceEntry> InvokableRegistry::find(const InterfaceDescriptor& interface) const
{
    std::lock_guard lock(mutex_);
    const InterfaceEntry* entry = byInterface_.value(&interface, nullptr);
    return entry ? std::make_unique<InterfaceEntry>(*entry) : nullptr;
}

} // namespace platform::soap
