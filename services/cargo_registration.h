#pragma once
// Registration of the cargo platform's data-contract types by the four platform binding modules.
// Each routine runs once per registry (a second run within one load registers nothing); call them
// while the library loads, in the library's module order: WSCargas, WSNFe, WSCTe, WSMDFe.
// The finalize routines belong to the library's unload and only reset the run-once counters.
#include <QString>

#include <vector>

namespace platform::soap {
class Registry;
struct TypeDescriptor;
struct EnumDescriptor;
struct ArrayDescriptor;
} // namespace platform::soap

namespace services {

void registerWSCargas(platform::soap::Registry& registry);
void registerWSNFe(platform::soap::Registry& registry);
void registerWSCTe(platform::soap::Registry& registry);
void registerWSMDFe(platform::soap::Registry& registry);

void finalizeWSCargas(platform::soap::Registry& registry);
void finalizeWSNFe(platform::soap::Registry& registry);
void finalizeWSCTe(platform::soap::Registry& registry);
void finalizeWSMDFe(platform::soap::Registry& registry);

// Every declared type with the modules that carry it, in declaration order.
struct BindingCatalog {
    template <class D>
    struct Entry {
        const D* descriptor;
        std::vector<QString> modules;
    };
    std::vector<Entry<platform::soap::TypeDescriptor>> types;
    std::vector<Entry<platform::soap::EnumDescriptor>> enumerations;
    std::vector<Entry<platform::soap::ArrayDescriptor>> arrays;
};
const BindingCatalog& cargoCatalog();

} // namespace services
