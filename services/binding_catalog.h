#pragma once
// What a set of binding files declares, with the modules that carry each piece, in declaration
// order. Generated code fills it; sweeps and tests read it.
#include "platform/soap/descriptor.h"
#include "platform/soap/invokable_registry.h"

#include <QString>

#include <vector>

namespace services {

struct BindingCatalog {
    template <class D>
    struct Entry {
        const D* descriptor;
        std::vector<QString> modules;
    };
    std::vector<Entry<platform::soap::TypeDescriptor>> types;
    std::vector<Entry<platform::soap::EnumDescriptor>> enumerations;
    std::vector<Entry<platform::soap::ArrayDescriptor>> arrays;
    std::vector<Entry<platform::soap::StreamDescriptor>> streams;
    std::vector<Entry<platform::soap::TextTypeDescriptor>> textTypes;
    std::vector<Entry<platform::soap::InterfaceDescriptor>> interfaces;
};

} // namespace services
