#include "platform/soap/remotable.h"

#include "platform/soap/xs_values.h"

namespace platform::soap {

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

void TypeDescriptor::inherit(const TypeDescriptor& (*baseType)())
{
    base = baseType;
    elements = baseType().elements;
    for (ElementDescriptor& e : elements)
        if (!e.declaredBy)
            e.declaredBy = baseType;
}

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
        if (array.empty())
            continue;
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

} // namespace

// A derived type frees what its own elements own first, then what its base's elements own.
void releaseOwned(Remotable& object, ReleaseListener* listener)
{
    const TypeDescriptor* type = &object.descriptor();
    std::size_t end = type->elements.size();
    while (type) {
        const std::size_t inherited = type->inheritedCount();
        releaseRange(object, type->elements, inherited, end, listener);
        end = inherited;
        type = type->base ? &type->base() : nullptr;
    }
}

} // namespace platform::soap
