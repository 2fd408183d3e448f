/*
 * Gives a message object predictable values and compares two objects element by element, both
 * driven by the element list of the object's descriptor, with no knowledge of concrete message
 * classes. fillAll starts a counter at zero and hands it to fillLevel, which passes the same
 * counter on to nested objects. compareLevel walks the list in the same way and carries a path
 * that labels each failure. In both, the element's kind decides which C++ type the untyped field
 * pointer is cast to, so a new kind needs a matching branch in each switch.
 */
#include "generic_filler.h"

#include "platform/soap/xs_values.h"

#include <gtest/gtest.h>

namespace services::testing {

using namespace platform::soap;

namespace {

// The counter is a reference, so numbering runs on through nested objects instead of starting
// again in each. depth falls by one per message level, which ends the recursion even for a type
// that contains itself: with depth 2, children are filled with 1, grandchildren with 0, and the
// grandchildren's own message elements become null.
void fillLevel(Remotable& object, const FillOptions& options, int depth, int& counter)
{
    for (const ElementDescriptor& e : object.descriptor().elements) {
        // The first element gets 1. Several kinds below choose by the parity of n, so two
        // neighbours of the same kind take different branches.
        const int n = ++counter;
        const FieldAccess& a = e.access;
        switch (e.kind) {
        // The text mixes the element's name with markup characters, a quote and a non-ASCII
        // letter, so both escaping and encoding are exercised.
        case ElementKind::String:
            *static_cast<QString*>(a.field(object)) = QStringLiteral("%1 ç<&>\" %2").arg(e.name).arg(n);
            break;
        // Odd numbers give negative values: 3 becomes -3000, while 4 stays 4.
        case ElementKind::Int:
            *static_cast<qint32*>(a.field(object)) = n % 2 ? -n * 1000 : n;
            break;
        // Five thousand million does not fit in 32 bits, so a value cut to an int on its way shows
        // up as a difference.
        case ElementKind::Long:
            *static_cast<qint64*>(a.field(object)) = 5000000000LL + n;
            break;
        case ElementKind::Boolean:
            *static_cast<bool*>(a.field(object)) = n % 2 == 0;
            break;
        // A value such as 3.1 has no exact binary form, and compareLevel compares doubles exactly,
        // so it survives a round trip only if enough digits are written.
        case ElementKind::Double:
            *static_cast<double*>(a.field(object)) = n + 0.1;
            break;
        // With n 3 the text is 3.10. compareLevel compares decimals by their text, not by their
        // numeric value.
        case ElementKind::Decimal:
            a.setObject(object, new XSDecimal(QStringLiteral("%1.10").arg(n)));
            break;
        // A leap day, a fraction of a second and a negative offset in one value. The remainder
        // keeps the minute valid and the padding gives it two digits: 7 gives 10:07, 61 gives
        // 10:01.
        case ElementKind::DateTime:
            a.setObject(object, new XSDateTime(QStringLiteral("2024-02-29T10:%1:00.500-03:00").arg(n % 60, 2, 10, QChar(u'0'))));
            break;
        case ElementKind::AnyType:
            *static_cast<AnyValue*>(a.field(object)) = AnyValue::fromInt(n);
            break;
        // The length 2 is needed because the literal holds a zero byte, at which a plain C string
        // would end. The last byte is not valid UTF-8, so bytes handled as text would be damaged.
        case ElementKind::Bytes:
            *static_cast<QByteArray*>(a.field(object)) = QByteArray::number(n) + QByteArray("\0\xff", 2);
            break;
        // The remainder keeps the value inside 16 bits: 1 gives -32767 and 2 gives 32765.
        case ElementKind::Short:
            // Near either end of the range.
            *static_cast<qint16*>(a.field(object)) = qint16(n % 2 ? -32768 + n % 100 : 32767 - n % 100);
            break;
        // 3 gives 252 and 4 gives 4; values above 127 would turn negative if read as a signed
        // byte.
        case ElementKind::UnsignedByte:
            *static_cast<quint8*>(a.field(object)) = quint8(n % 2 ? 255 - n % 10 : n % 10);
            break;
        case ElementKind::XmlDocument:
            *static_cast<XmlDocumentRef*>(a.field(object)) = std::make_shared<const XmlDocument>(
                QStringLiteral("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element name=\"e%1\" type=\"xs:string\"/>"
                               "</xs:schema>").arg(n).toUtf8());
            break;
        case ElementKind::Message:
            if (depth > 0) {
                // The child stays in a unique_ptr while it is being filled, so it is freed if that
                // throws, and is released only when handed over.
                std::unique_ptr<Remotable> child = e.messageType().create();
                fillLevel(*child, options, depth - 1, counter);
                a.setObject(object, child.release());
            } else {
                a.setObject(object, nullptr); // specified without an object: written as nil
            }
            break;
        // The remainder keeps the ordinal in range: with three values, 7 gives 1. The enumeration
        // must have at least one value, since a remainder by zero is undefined.
        case ElementKind::Enumeration:
            a.setOrdinal(object, int(std::size_t(n) % e.enumType().values.size()));
            break;
        // Items are appended to what the array already holds, so filling the same object twice
        // lengthens its arrays.
        case ElementKind::Array: {
            const ArrayDescriptor& array = e.arrayType();
            for (int i = 0; i < options.arrayItems; ++i) {
                switch (array.itemKind) {
                case ItemKind::Message:
                    // At depth 0 nothing is appended, not even a null item, so an array of
                    // messages keeps the size it had.
                    if (depth > 0) {
                        std::unique_ptr<Remotable> item = array.itemType().create();
                        fillLevel(*item, options, depth - 1, counter);
                        a.messageArray(object)->appendItem(std::move(item));
                    }
                    break;
                case ItemKind::Enumeration:
                    // Adding i makes consecutive items take consecutive ordinals, wrapping round
                    // after the last one.
                    a.enumArray(object)->appendOrdinal(int(std::size_t(n + i) % array.itemEnum().values.size()));
                    break;
                case ItemKind::String:
                    static_cast<StringArray*>(a.field(object))->push_back(QStringLiteral("item %1.%2").arg(n).arg(i));
                    break;
                case ItemKind::Int:
                    static_cast<IntArray*>(a.field(object))->push_back(n * 10 + i);
                    break;
                case ItemKind::AnyType:
                    static_cast<AnyArray*>(a.field(object))->push_back(AnyValue::fromString(QString::number(i)));
                    break;
                }
            }
            break;
        }
        }
        // Only elements with a specified flag have this accessor. The flag is set even where the
        // value is null or the array stayed empty.
        if (a.specified)
            *a.specified(object) = true;
    }
}

// The cast is unchecked: T must be the type that belongs to e.kind, which the switch in
// compareLevel ensures.
template <class T>
const T& valueOf(const ElementDescriptor& e, const Remotable& object)
{
    return *static_cast<const T*>(e.access.constField(object));
}

// For values held through a pointer. A null reads as a marker text, so two nulls compare equal and
// a null differs from a real value.
template <class T>
QString textOf(const ElementDescriptor& e, const Remotable& object)
{
    const auto* value = static_cast<const T*>(e.access.object(object));
    return value ? value->text() : QStringLiteral("(none)");
}

// An ASSERT here leaves only the current level; the calling level goes on with its next element.
// EXPECT is used where a difference does not make the following reads invalid.
void compareLevel(const Remotable& expected, const Remotable& actual, const std::string& path)
{
    // Types are compared by the address of their descriptor. The loop applies the accessors of the
    // expected object's type to both objects, so it must not run on two different types.
    ASSERT_EQ(&expected.descriptor(), &actual.descriptor()) << path;
    for (const ElementDescriptor& e : expected.descriptor().elements) {
        const std::string at = path + "/" + e.name.toStdString();
        const FieldAccess& a = e.access;
        switch (e.kind) {
        case ElementKind::String: EXPECT_EQ(valueOf<QString>(e, expected), valueOf<QString>(e, actual)) << at; break;
        case ElementKind::Int: EXPECT_EQ(valueOf<qint32>(e, expected), valueOf<qint32>(e, actual)) << at; break;
        case ElementKind::Long: EXPECT_EQ(valueOf<qint64>(e, expected), valueOf<qint64>(e, actual)) << at; break;
        case ElementKind::Boolean: EXPECT_EQ(valueOf<bool>(e, expected), valueOf<bool>(e, actual)) << at; break;
        case ElementKind::Double: EXPECT_EQ(valueOf<double>(e, expected), valueOf<double>(e, actual)) << at; break;
        case ElementKind::Short: EXPECT_EQ(valueOf<qint16>(e, expected), valueOf<qint16>(e, actual)) << at; break;
        case ElementKind::UnsignedByte: EXPECT_EQ(valueOf<quint8>(e, expected), valueOf<quint8>(e, actual)) << at; break;
        case ElementKind::AnyType: EXPECT_EQ(valueOf<AnyValue>(e, expected), valueOf<AnyValue>(e, actual)) << at; break;
        case ElementKind::Bytes: EXPECT_EQ(valueOf<QByteArray>(e, expected), valueOf<QByteArray>(e, actual)) << at; break;
        case ElementKind::XmlDocument: {
            const XmlDocumentRef& x = valueOf<XmlDocumentRef>(e, expected);
            const XmlDocumentRef& y = valueOf<XmlDocumentRef>(e, actual);
            // Presence is compared first, because the next step dereferences both pointers after
            // testing only one.
            ASSERT_EQ(bool(x), bool(y)) << at;
            if (x) {
                EXPECT_EQ(x->xml(), y->xml()) << at;
            }
            break;
        }
        case ElementKind::Decimal: EXPECT_EQ(textOf<XSDecimal>(e, expected), textOf<XSDecimal>(e, actual)) << at; break;
        case ElementKind::DateTime: EXPECT_EQ(textOf<XSDateTime>(e, expected), textOf<XSDateTime>(e, actual)) << at; break;
        case ElementKind::Enumeration: EXPECT_EQ(a.ordinal(expected), a.ordinal(actual)) << at; break;
        case ElementKind::Message: {
            const auto* x = static_cast<const Remotable*>(a.object(expected));
            const auto* y = static_cast<const Remotable*>(a.object(actual));
            ASSERT_EQ(x == nullptr, y == nullptr) << at;
            if (x)
                compareLevel(*x, *y, at);
            break;
        }
        case ElementKind::Array:
            // The accessors tell message and enumeration arrays apart; the others are told apart
            // by item kind. The last branch takes what remains as AnyArray, so a new item kind
            // needs its own branch before it.
            if (a.messageArray) {
                const MessageArrayBase& x = *a.constMessageArray(expected);
                const MessageArrayBase& y = *a.constMessageArray(actual);
                // Equal sizes are required before the loop, which indexes both arrays up to the
                // size of the first.
                ASSERT_EQ(x.size(), y.size()) << at;
                for (std::size_t i = 0; i < x.size(); ++i) {
                    ASSERT_EQ(x.itemAt(i) == nullptr, y.itemAt(i) == nullptr) << at << "[" << i << "]";
                    if (x.itemAt(i))
                        compareLevel(*x.itemAt(i), *y.itemAt(i), at + "[" + std::to_string(i) + "]");
                }
            } else if (a.enumArray) {
                const EnumArrayBase& x = *a.constEnumArray(expected);
                const EnumArrayBase& y = *a.constEnumArray(actual);
                ASSERT_EQ(x.size(), y.size()) << at;
                for (std::size_t i = 0; i < x.size(); ++i)
                    EXPECT_EQ(x.ordinalAt(i), y.ordinalAt(i)) << at << "[" << i << "]";
            } else if (e.arrayType().itemKind == ItemKind::String) {
                EXPECT_EQ(valueOf<StringArray>(e, expected), valueOf<StringArray>(e, actual)) << at;
            } else if (e.arrayType().itemKind == ItemKind::Int) {
                EXPECT_EQ(valueOf<IntArray>(e, expected), valueOf<IntArray>(e, actual)) << at;
            } else {
                EXPECT_EQ(valueOf<AnyArray>(e, expected), valueOf<AnyArray>(e, actual)) << at;
            }
            break;
        }
    }
}

} // namespace

// Failures are recorded, not returned or thrown, so the caller goes on after a mismatch. Paths
// start at the XML name of the expected type.
void expectSameValues(const Remotable& expected, const Remotable& actual)
{
    compareLevel(expected, actual, expected.descriptor().xmlName.toStdString());
}

// Numbering starts afresh in each call, so new objects of one type filled with the same options
// receive the same values.
void fillAll(Remotable& object, const FillOptions& options)
{
    int counter = 0;
    fillLevel(object, options, options.depth, counter);
}

} // namespace services::testing
