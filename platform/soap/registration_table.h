#pragma once
// Registration by table: what a binding module registers, as rows of plain data that the generated
// code declares once per declaration file, and the two routines that run them against a registry.
// Rows carry the mask of the modules that register them, so one table serves every module.
#include "platform/soap/invokable_registry.h"
#include "platform/soap/namespaces.h"
#include "platform/soap/registry.h"

#include <memory>
#include <span>

namespace platform::soap {

struct NamespaceRow {
    NamespaceRole role = NamespaceRole::Literal;
    const char* path = ""; // CLR namespace or URI; empty for the other roles

    NamespaceRef ref() const { return {role, QString::fromUtf8(path)}; }
};

enum class TypeRowKind : std::uint8_t { Array, Enumeration, Stream, Class, ItemName, ElementClass, Text };

struct TypeRow {
    TypeRowKind kind;
    unsigned modules;
    NamespaceRow ns;
    const char* internalName;
    const char* externalName; // "" where the XML name is the internal name
    const TypeDescriptor& (*type)() = nullptr;           // Class, ItemName, ElementClass (its factories with it)
    const EnumDescriptor& (*enumeration)() = nullptr;
    const ArrayDescriptor& (*array)() = nullptr;
    const StreamDescriptor& (*stream)() = nullptr;
    const char* element = nullptr;                       // ItemName: the array element
    const char* itemName = nullptr;                      // ItemName: its item name
    const TextTypeDescriptor& (*text)() = nullptr;       // Text
};

// Runs the rows that the module (one bit of the mask) registers, in table order.
void registerTypeRows(Registry& registry, unsigned module, std::span<const TypeRow> rows);

// An interface's own registration and, per operation, its method information followed by the
// registrations of its parameters and of its result element (an interface may register none).
struct InterfaceRow {
    NamespaceRow ns;
    const char* encoding;
    NamespaceRow actionBase; // the action template follows this namespace's URI (Literal "": nothing)
    const char* action;
    unsigned options;
};

struct InvokableRow {
    bool method; // method information; otherwise a parameter (or result element) registration
    const char* operation;
    const char* name;     // the return name, or the parameter's name
    unsigned flags;
    bool hasNamespace = false;
    NamespaceRow ns;
    const char* itemName = "";
};

void registerInterfaceRows(Registry& registry, const InterfaceDescriptor& interface, const InterfaceRow& head,
                           std::span<const InvokableRow> rows);

} // namespace platform::soap
