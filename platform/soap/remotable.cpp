/*
 * Copies, frees and searches message objects by walking the element lists of their type
 * descriptors, so no message type needs code of its own for it. Copying and freeing are both
 * recursive: copyElement calls copyOf for a nested message, and freeMessage calls releaseOwned
 * before it deletes one. Both reach the fields through the access functions of each element.
 */
#include "platform/soap/remotable.h"

#include "platform/soap/xs_values.h"

namespace platform::soap {

// An array counts as owning by its item kind alone, even while it is empty. Arrays of texts,
// numbers or enumeration values are plain values and answer false.
bool ElementDescriptor::ownsObjects() const
{
    switch (kind) {
    case ElementKind::Message:
    case ElementKind::Decimal:
    case ElementKind::DateTime:
        return true;
    case ElementKind::Array:
        return arrayType().itemKind == ItemKind::Message;
    default:
        return false;
    }
}

const ElementDescriptor* TypeDescriptor::element(QStringView name) const
{
    for (const ElementDescriptor& e : elements)
        if (e.name == name)
            return &e;
    return nullptr;
}

bool TypeDescriptor::ownsObjects() const
{
    for (const ElementDescriptor& e : elements)
        if (e.ownsObjects())
            return true;
    return false;
}

// Assigning the base's list replaces whatever elements held, so a type must call this before it
// adds its own. The inherited elements then form the front of the list, which releaseOwned relies
// on. Only an unset declaredBy is filled: if C inherits from B and B from A, the elements of A
// still name A in C.
void TypeDescriptor::inherit(const TypeDescriptor& (*baseType)())
{
    base = baseType;
    elements = baseType().elements;
    for (ElementDescriptor& e : elements)
        if (!e.declaredBy)
            e.declaredBy = baseType;
}

// The ordinal is the position in values, counted from 0; an unknown text gives -1.
int EnumDescriptor::ordinalOf(QStringView text) const
{
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i] == text)
            return int(i);
    return -1;
}

namespace {

void notify(ReleaseListener* listener, ReleaseEvent::What what, const void* address, const QString& name)
{
    if (listener)
        listener->released({what, address, name});
}

void freeMessage(std::unique_ptr<Remotable> object, ReleaseListener* listener)
{
    if (!object)
        return;
    // What the object owns goes first, so a listener hears of nested objects before the one that
    // holds them. The object itself is reported while it still exists, because its descriptor
    // supplies the name.
    releaseOwned(*object, listener);
    notify(listener, ReleaseEvent::What::Message, object.get(), object->descriptor().xmlName);
    object.reset();
}


// Frees what the elements [first, end) own: arrays of message objects first, then single objects.
void releaseRange(Remotable& object, const std::vector<ElementDescriptor>& elements, std::size_t first,
                  std::size_t end, ReleaseListener* listener)
{
    for (std::size_t k = first; k < end; ++k) {
        const ElementDescriptor& e = elements[k];
        if (e.kind != ElementKind::Array || e.arrayType().itemKind != ItemKind::Message)
            continue;
        MessageArrayBase& array = *e.access.messageArray(object);
        // An array that is already empty raises no ArrayEmptied event.
        if (array.empty())
            continue;
        // Taking an item leaves a null slot and the size unchanged, so the index stays valid
        // through the loop; null slots are passed over by freeMessage.
        for (std::size_t i = 0; i < array.size(); ++i)
            freeMessage(array.takeItem(i), listener);
        array.clear();
        notify(listener, ReleaseEvent::What::ArrayEmptied, nullptr, e.name);
    }
    for (std::size_t k = first; k < end; ++k) {
        const ElementDescriptor& e = elements[k];
        switch (e.kind) {
        case ElementKind::Message:
            freeMessage(std::unique_ptr<Remotable>(static_cast<Remotable*>(e.access.takeObject(object))), listener);
            break;
        case ElementKind::Decimal:
            if (std::unique_ptr<XSDecimal> value{static_cast<XSDecimal*>(e.access.takeObject(object))}) {
                notify(listener, ReleaseEvent::What::Decimal, value.get(), e.name);
                value.reset();
            }
            break;
        case ElementKind::DateTime:
            if (std::unique_ptr<XSDateTime> value{static_cast<XSDateTime*>(e.access.takeObject(object))}) {
                notify(listener, ReleaseEvent::What::DateTime, value.get(), e.name);
                value.reset();
            }
            break;
        default:
            break;
        }
    }
}

// T must be the exact C++ type of the field, since the access functions give untyped pointers and
// the casts check nothing.
template <class T>
void copyField(const ElementDescriptor& e, const Remotable& from, Remotable& to)
{
    *static_cast<T*>(e.access.field(to)) = *static_cast<const T*>(e.access.constField(from));
}

void copyElement(const ElementDescriptor& e, const Remotable& from, Remotable& to)
{
    const FieldAccess& a = e.access;
    switch (e.kind) {
    case ElementKind::String:
        return copyField<QString>(e, from, to);
    case ElementKind::Int:
        return copyField<qint32>(e, from, to);
    case ElementKind::Long:
        return copyField<qint64>(e, from, to);
    case ElementKind::Boolean:
        return copyField<bool>(e, from, to);
    case ElementKind::Double:
        return copyField<double>(e, from, to);
    case ElementKind::Short:
        return copyField<qint16>(e, from, to);
    case ElementKind::UnsignedByte:
        return copyField<quint8>(e, from, to);
    case ElementKind::AnyType:
        return copyField<AnyValue>(e, from, to);
    case ElementKind::Bytes:
        return copyField<QByteArray>(e, from, to);
    case ElementKind::XmlDocument:
        return copyField<XmlDocumentRef>(e, from, to);
    // For an owned object a null source leaves the field as create() made it; otherwise the new
    // object is released into the field, which then owns it.
    case ElementKind::Decimal:
        if (const auto* value = static_cast<const XSDecimal*>(a.object(from)))
            a.setObject(to, std::make_unique<XSDecimal>(*value).release());
        return;
    case ElementKind::DateTime:
        if (const auto* value = static_cast<const XSDateTime*>(a.object(from)))
            a.setObject(to, std::make_unique<XSDateTime>(*value).release());
        return;
    case ElementKind::Message:
        if (const auto* value = static_cast<const Remotable*>(a.object(from)))
            a.setObject(to, copyOf(*value).release());
        return;
    case ElementKind::Enumeration:
        return a.setOrdinal(to, a.ordinal(from));
    case ElementKind::Array:
        // The access function that is set tells how the array is held: message items, then
        // enumeration ordinals, and failing both a plain vector chosen by item kind.
        if (a.messageArray) {
            const MessageArrayBase& items = *a.constMessageArray(from);
            MessageArrayBase& copies = *a.messageArray(to);
            // Null slots are copied as null slots, so an item keeps its index in the copy.
            for (std::size_t i = 0; i < items.size(); ++i)
                copies.appendItem(items.itemAt(i) ? copyOf(*items.itemAt(i)) : nullptr);
            return;
        }
        if (a.enumArray)
            return void(*a.enumArray(to) = *a.constEnumArray(from));
        switch (e.arrayType().itemKind) {
        case ItemKind::String:
            return copyField<StringArray>(e, from, to);
        case ItemKind::Int:
            return copyField<IntArray>(e, from, to);
        default:
            return copyField<AnyArray>(e, from, to);
        }
    }
}

} // namespace

std::unique_ptr<Remotable> copyOf(const Remotable& object)
{
    // The descriptor is virtual, so a derived object reached through a base reference is copied as
    // the derived type.
    const TypeDescriptor& type = object.descriptor();
    std::unique_ptr<Remotable> copy = type.create();
    for (const ElementDescriptor& e : type.elements) {
        copyElement(e, object, *copy);
        if (e.access.specified)
            *e.access.specified(*copy) = *e.access.specified(const_cast<Remotable&>(object));
    }
    return copy;
}

// A derived type frees what its own elements own first, then what its base's elements own.
void releaseOwned(Remotable& object, ReleaseListener* listener)
{
    const TypeDescriptor* type = &object.descriptor();
    std::size_t end = type->elements.size();
    while (type) {
        // Each pass frees one level of the hierarchy. With 5 elements of which 3 are inherited,
        // the first pass covers indexes 3 and 4; the base's pass then ends at 3, and so on until a
        // type has no base.
        const std::size_t inherited = type->inheritedCount();
        releaseRange(object, type->elements, inherited, end, listener);
        end = inherited;
        type = type->base ? &type->base() : nullptr;
    }
}

} // namespace platform::soap
