/*
 * Counts module registrations under a mutex, so that a module registers once until it is
 * finalized, and holds the shared registry instance.
 */
#include "platform/soap/registry.h"

namespace platform::soap {

Registry::Registry(NamespaceSettings settings)
    : settings_(std::move(settings)), types_(settings_), interfaces_(settings_)
{
}

bool Registry::enterModuleRegistration(const QString& module)
{
    std::lock_guard lock(moduleMutex_);
    qint32& counter = moduleCounters_[module];
    const qint32 before = counter;
    // The first entry takes 0 to -1 and returns true, a second takes -1 to -2 and returns false.
    // Unsigned arithmetic keeps the wrap-around defined.
    counter = qint32(quint32(counter) - 1u);
    return before == 0;
}

void Registry::finalizeModule(const QString& module)
{
    std::lock_guard lock(moduleMutex_);
    qint32& counter = moduleCounters_[module];
    counter = qint32(quint32(counter) + 1u);
}

bool Registry::moduleRegistered(const QString& module) const
{
    std::lock_guard lock(moduleMutex_);
    return moduleCounters_.value(module) != 0;
}

Registry& registry()
{
    static Registry instance;
    return instance;
}

} // namespace platform::soap
