/*
 * Turns a member pointer, given as a template argument, into a set of captureless functions
 * through which generic code reaches that field of a Remotable without knowing its class.
 * makeElement splits the pointer into class and field type, checks the type against the element
 * kind at compile time, then fills only the accessors that suit the storage: owned object, enum
 * ordinal, array base or plain address. The accessors cast the Remotable down unchecked, so a
 * descriptor may be applied only to objects of the class that declares the field or of one derived
 * from it.
 */
#pragma once
// Builds element descriptors from member pointers. Used by the generated message types, whose
// descriptors are built inside the class (so private fields can be named).
#include "platform/soap/descriptor.h"
#include "platform/soap/remotable.h"
#include "platform/soap/xs_values.h"

#include <QByteArray>

#include <memory>
#include <type_traits>

namespace platform::soap {
namespace detail {

// Left undefined, so that a Field that is not a pointer to a data member fails to compile.
template <class M>
struct MemberTraits;
template <class C, class T>
struct MemberTraits<T C::*> {
    using Class = C;
    using Type = T;
};

// Matches only a unique_ptr with the default deleter.
template <class T>
struct IsUniquePtr : std::false_type {};
template <class T>
struct IsUniquePtr<std::unique_ptr<T>> : std::true_type {};

// Scalars must match exactly because their address later travels as void*: a qint32 field
// registered as Long would be accessed as eight bytes. The last branch takes the kinds not named
// above it, arrays among them.
template <ElementKind K, class T>
constexpr bool storageMatches()
{
    if constexpr (K == ElementKind::String)
        return std::is_same_v<T, QString>;
    else if constexpr (K == ElementKind::Int)
        return std::is_same_v<T, qint32>;
    else if constexpr (K == ElementKind::Long)
        return std::is_same_v<T, qint64>;
    else if constexpr (K == ElementKind::Short)
        return std::is_same_v<T, qint16>;
    else if constexpr (K == ElementKind::UnsignedByte)
        return std::is_same_v<T, quint8>;
    else if constexpr (K == ElementKind::Boolean)
        return std::is_same_v<T, bool>;
    else if constexpr (K == ElementKind::Double)
        return std::is_same_v<T, double>;
    else if constexpr (K == ElementKind::Decimal)
        return std::is_same_v<T, std::unique_ptr<XSDecimal>>;
    else if constexpr (K == ElementKind::DateTime)
        return std::is_same_v<T, std::unique_ptr<XSDateTime>>;
    else if constexpr (K == ElementKind::AnyType)
        return std::is_same_v<T, AnyValue>;
    else if constexpr (K == ElementKind::Bytes)
        return std::is_same_v<T, QByteArray>;
    else if constexpr (K == ElementKind::XmlDocument)
        return std::is_same_v<T, XmlDocumentRef>;
    else if constexpr (K == ElementKind::Message)
        return IsUniquePtr<T>::value;
    else if constexpr (K == ElementKind::Enumeration)
        return std::is_enum_v<T>;
    else
        return std::is_base_of_v<MessageArrayBase, T> || std::is_base_of_v<EnumArrayBase, T>
            || std::is_same_v<T, StringArray> || std::is_same_v<T, IntArray> || std::is_same_v<T, AnyArray>;
}

} // namespace detail

// Field is &C::F<Elem>; SpecifiedFlag is &C::F<Elem>_Specified for optional elements, nullptr otherwise.
template <ElementKind K, auto Field, auto SpecifiedFlag = nullptr>
ElementDescriptor makeElement(QString name, unsigned flags)
{
    using Traits = detail::MemberTraits<decltype(Field)>;
    using C = typename Traits::Class;
    using T = typename Traits::Type;
    static_assert(detail::storageMatches<K, T>(), "field storage does not match the element kind");

    ElementDescriptor e;
    e.name = std::move(name);
    e.kind = K;
    e.flags = flags;
    FieldAccess& a = e.access;
    // The default nullptr has type std::nullptr_t; a member pointer never has, so the type alone
    // tells whether there is a flag.
    constexpr bool optional = !std::is_same_v<decltype(SpecifiedFlag), std::nullptr_t>;
    if constexpr (optional) {
        a.specified = [](Remotable& r) -> bool* { return &(static_cast<C&>(r).*SpecifiedFlag); };
        a.isSpecified = [](const Remotable& r) -> bool { return static_cast<const C&>(r).*SpecifiedFlag; };
    }
    auto markSpecified = [](Remotable& r) {
        if constexpr (optional)
            static_cast<C&>(r).*SpecifiedFlag = true;
    };
    (void)markSpecified;

    // A void* must be cast back to the type it was made from. Messages therefore cross as
    // Remotable*, decimals and dateTimes as their own type; callers must use the same one.
    if constexpr (K == ElementKind::Decimal || K == ElementKind::DateTime || K == ElementKind::Message) {
        using O = typename T::element_type;
        using Base = std::conditional_t<K == ElementKind::Message, Remotable, O>;
        a.object = [](const Remotable& r) -> const void* {
            return static_cast<const Base*>((static_cast<const C&>(r).*Field).get());
        };
        // Takes ownership. Passing null empties the field, yet an optional element still becomes
        // specified.
        a.setObject = [](Remotable& r, void* owned) {
            // The previous object, if any, is freed: the field holds at most one owned object.
            (static_cast<C&>(r).*Field).reset(static_cast<O*>(static_cast<Base*>(owned)));
            if constexpr (optional)
                static_cast<C&>(r).*SpecifiedFlag = true;
        };
        // Hands ownership to the caller and leaves the field null; the specified flag keeps its
        // value.
        a.takeObject = [](Remotable& r) -> void* {
            return static_cast<Base*>((static_cast<C&>(r).*Field).release());
        };
    } else if constexpr (K == ElementKind::Enumeration) {
        a.ordinal = [](const Remotable& r) -> int { return static_cast<int>(static_cast<const C&>(r).*Field); };
        // The ordinal is the enumerator's numeric value and is stored without a range check.
        a.setOrdinal = [](Remotable& r, int ordinal) {
            static_cast<C&>(r).*Field = static_cast<T>(ordinal);
            if constexpr (optional)
                static_cast<C&>(r).*SpecifiedFlag = true;
        };
    } else if constexpr (K == ElementKind::Array && std::is_base_of_v<MessageArrayBase, T>) {
        // Changing items through this pointer does not touch the specified flag; for an optional
        // array the caller sets it through specified.
        a.messageArray = [](Remotable& r) -> MessageArrayBase* { return &(static_cast<C&>(r).*Field); };
        a.constMessageArray = [](const Remotable& r) -> const MessageArrayBase* { return &(static_cast<const C&>(r).*Field); };
    } else if constexpr (K == ElementKind::Array && std::is_base_of_v<EnumArrayBase, T>) {
        a.enumArray = [](Remotable& r) -> EnumArrayBase* { return &(static_cast<C&>(r).*Field); };
        a.constEnumArray = [](const Remotable& r) -> const EnumArrayBase* { return &(static_cast<const C&>(r).*Field); };
    } else {
        // Gives the address of the field itself, to be cast to exactly the type storageMatches
        // demands, such as qint32* for Int. Writing through it leaves the specified flag alone
        // too.
        a.field = [](Remotable& r) -> void* { return &(static_cast<C&>(r).*Field); };
        a.constField = [](const Remotable& r) -> const void* { return &(static_cast<const C&>(r).*Field); };
    }
    return e;
}

} // namespace platform::soap
