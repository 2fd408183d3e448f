#pragma once
// The published description of message types: elements in order with their kind, flags, referenced
// type and item name, and the accessors through which the serializer reaches the fields.
#include "platform/soap/namespaces.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::soap {

class Remotable;
class MessageArrayBase;
class EnumArrayBase;

// Element flags, as the SOAP runtime's index bits.
namespace flag {
inline constexpr unsigned Optional = 0x1;
inline constexpr unsigned Unbounded = 0x2;
inline constexpr unsigned Nillable = 0x4;
inline constexpr unsigned Unqualified = 0x8;
inline constexpr unsigned Attribute = 0x10;
inline constexpr unsigned Text = 0x20;
inline constexpr unsigned Any = 0x40;
inline constexpr unsigned Ref = 0x80;
inline constexpr unsigned Qualified = 0x100;
} // namespace flag

// Bytes is xs:base64Binary, held as a byte array; the byte stream StreamBody of uploads is passed so.
// Short is xs:short (16 bits), UnsignedByte xs:unsignedByte (8 bits, unsigned). XmlDocument is a
// whole XML document held by shared reference; its element (flag Ref) stands for the global
// element "schema" of XML Schema.
enum class ElementKind : std::uint8_t { String, Int, Long, Boolean, Double, Decimal, DateTime, AnyType, Message, Enumeration, Array, Bytes, Short, UnsignedByte, XmlDocument };
enum class ItemKind : std::uint8_t { String, Int, AnyType, Enumeration, Message };

struct TypeDescriptor;

struct EnumDescriptor {
    QString internalName;
    QString xmlName;
    NamespaceRef ns;
    std::vector<QString> values; // wire names in declaration order; the position is the ordinal

    // Ordinal of a wire name (compared with its letter case), or -1.
    int ordinalOf(QStringView text) const;
};

// A byte-stream type registered under a name of its own (StreamBody of the message namespace): no
// elements and no item name; its content travels as base64 text.
struct StreamDescriptor {
    QString internalName;
    QString xmlName;
    NamespaceRef ns;
};

// A string type registered under a name of its own (a service's text result type): no elements;
// its values travel as plain text.
struct TextTypeDescriptor {
    QString internalName;
    QString xmlName;
    NamespaceRef ns;
};

struct ArrayDescriptor {
    QString internalName;
    QString xmlName;
    NamespaceRef ns;
    ItemKind itemKind = ItemKind::String;
    const TypeDescriptor& (*itemType)() = nullptr;    // message items
    const EnumDescriptor& (*itemEnum)() = nullptr;    // enumeration items
    QString itemXmlName;                              // "string", "int", "anyType" or the item type's XML name
};

// Type-erased access to one field of a message object; which members are set depends on the kind.
struct FieldAccess {
    void* (*field)(Remotable&) = nullptr;              // String/Int/Long/Boolean/Double/AnyType/Bytes and value arrays
    const void* (*constField)(const Remotable&) = nullptr;
    bool* (*specified)(Remotable&) = nullptr;          // optional elements only
    bool (*isSpecified)(const Remotable&) = nullptr;   // the stored test; null means always written
    // Owned objects (Message, Decimal, DateTime): typed as Remotable, XSDecimal or XSDateTime by kind.
    const void* (*object)(const Remotable&) = nullptr;
    void (*setObject)(Remotable&, void* owned) = nullptr;   // takes ownership; sets the Specified flag
    void* (*takeObject)(Remotable&) = nullptr;             // releases ownership, field cleared
    // Enumerations.
    int (*ordinal)(const Remotable&) = nullptr;
    void (*setOrdinal)(Remotable&, int) = nullptr;          // sets the Specified flag
    // Arrays of message objects and of enumeration values.
    MessageArrayBase* (*messageArray)(Remotable&) = nullptr;
    const MessageArrayBase* (*constMessageArray)(const Remotable&) = nullptr;
    EnumArrayBase* (*enumArray)(Remotable&) = nullptr;
    const EnumArrayBase* (*constEnumArray)(const Remotable&) = nullptr;
};

struct ElementDescriptor {
    QString name;
    ElementKind kind = ElementKind::String;
    unsigned flags = 0;
    const TypeDescriptor& (*messageType)() = nullptr; // Message
    const EnumDescriptor& (*enumType)() = nullptr;    // Enumeration
    const ArrayDescriptor& (*arrayType)() = nullptr;  // Array
    QString itemName;                                 // the item name of an array element, as the binding declares it
    FieldAccess access;
    // An element inherited from a base type: the type that declares it, whose namespace qualifies it.
    const TypeDescriptor& (*declaredBy)() = nullptr;

    bool isOptional() const { return flags & flag::Optional; }
    bool isNillable() const { return flags & flag::Nillable; }
    bool isQualified() const { return !(flags & flag::Unqualified); }
    // Owns what it holds: message objects, decimals, dateTimes, message-array items.
    bool ownsObjects() const;
};

struct TypeDescriptor {
    QString internalName; // distinct in memory: CLR namespace + "." + XML name
    QString xmlName;
    NamespaceRef ns;
    // A derived type's elements start with its base's, in the base's order.
    std::vector<ElementDescriptor> elements;
    const TypeDescriptor& (*base)() = nullptr;
    std::unique_ptr<Remotable> (*create)() = nullptr;
    std::unique_ptr<Remotable> (*createElement)() = nullptr; // an object of the global element's class

    const ElementDescriptor* element(QStringView name) const;
    bool ownsObjects() const;
    // The number of leading elements inherited from the base type.
    std::size_t inheritedCount() const { return base ? base().elements.size() : 0; }
    // Starts a derived type's element list: the base's elements, each marked with its declaring type.
    void inherit(const TypeDescriptor& (*baseType)());
};

} // namespace platform::soap
