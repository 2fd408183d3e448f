#pragma once
// The remotable base of every message type, the arrays that message objects own, and the release
// of what a message object owns: arrays of message objects first, then single objects, each in
// element order, every slot or field cleared before its object is freed.
#include "platform/soap/descriptor.h"

#include <QString>

#include <memory>
#include <vector>

namespace platform::soap {

class Remotable {
public:
    virtual ~Remotable() = default;
    Remotable(const Remotable&) = delete;
    Remotable& operator=(const Remotable&) = delete;

    // The published element list of the object's type.
    virtual const TypeDescriptor& descriptor() const = 0;

protected:
    Remotable() = default;
};

// An array of message objects; the array owns its items. Slots may be empty.
class MessageArrayBase {
public:
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const Remotable* itemAt(std::size_t index) const { return items_.at(index).get(); }
    void appendItem(std::unique_ptr<Remotable> item) { items_.push_back(std::move(item)); }
    // Clears the slot and hands the item over.
    std::unique_ptr<Remotable> takeItem(std::size_t index) { return std::move(items_.at(index)); }
    void clear() { items_.clear(); }

private:
    std::vector<std::unique_ptr<Remotable>> items_;
};

template <class T>
class MessageArray : public MessageArrayBase {
public:
    T* at(std::size_t index) const { return static_cast<T*>(const_cast<Remotable*>(itemAt(index))); }
    T* append(std::unique_ptr<T> item)
    {
        T* raw = item.get();
        appendItem(std::unique_ptr<Remotable>(item.release()));
        return raw;
    }
    std::unique_ptr<T> take(std::size_t index) { return std::unique_ptr<T>(static_cast<T*>(takeItem(index).release())); }
};

// An array of enumeration values, held by ordinal.
class EnumArrayBase {
public:
    std::size_t size() const { return ordinals_.size(); }
    bool empty() const { return ordinals_.empty(); }
    int ordinalAt(std::size_t index) const { return ordinals_.at(index); }
    void appendOrdinal(int ordinal) { ordinals_.push_back(ordinal); }
    void clear() { ordinals_.clear(); }

private:
    std::vector<int> ordinals_;
};

template <class E>
class EnumArray : public EnumArrayBase {
public:
    EnumArray() = default;
    EnumArray(std::initializer_list<E> values)
    {
        for (E v : values)
            append(v);
    }
    E at(std::size_t index) const { return static_cast<E>(ordinalAt(index)); }
    void append(E value) { appendOrdinal(static_cast<int>(value)); }
};

using StringArray = std::vector<QString>;
using IntArray = std::vector<qint32>;
class AnyValue;
using AnyArray = std::vector<AnyValue>;

// Observes a release walk; used to check what is freed and in which order.
struct ReleaseEvent {
    enum class What { Message, Decimal, DateTime, ArrayEmptied };
    What what;
    const void* address; // the object about to be freed (null for ArrayEmptied)
    QString name;        // the message type's XML name, or the element name for ArrayEmptied and values
};

class ReleaseListener {
public:
    virtual ~ReleaseListener() = default;
    virtual void released(const ReleaseEvent& event) = 0;
};

// Frees everything the object owns, to any depth, in the release order of the binding model.
// Message types with owned elements call it from their destructor; calling it earlier leaves an
// object that owns nothing.
void releaseOwned(Remotable& object, ReleaseListener* listener = nullptr);

// A new object of the same type holding a copy of every value the object holds, to any depth.
// Texts, byte arrays and XML documents are shared with the original, not duplicated.
std::unique_ptr<Remotable> copyOf(const Remotable& object);

} // namespace platform::soap
