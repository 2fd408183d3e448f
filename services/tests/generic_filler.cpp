#include "generic_filler.h"

#include "platform/soap/xs_values.h"

namespace services::testing {

using namespace platform::soap;

namespace {

void fillLevel(Remotable& object, const FillOptions& options, int depth, int& counter)
{
    for (const ElementDescriptor& e : object.descriptor().elements) {
        const int n = ++counter;
        const FieldAccess& a = e.access;
        switch (e.kind) {
        case ElementKind::String:
            *static_cast<QString*>(a.field(object)) = QStringLiteral("%1 ç<&>\" %2").arg(e.name).arg(n);
            break;
        case ElementKind::Int:
            *static_cast<qint32*>(a.field(object)) = n % 2 ? -n * 1000 : n;
            break;
        case ElementKind::Long:
            *static_cast<qint64*>(a.field(object)) = 5000000000LL + n;
            break;
        case ElementKind::Boolean:
            *static_cast<bool*>(a.field(object)) = n % 2 == 0;
            break;
        case ElementKind::Double:
            *static_cast<double*>(a.field(object)) = n + 0.1;
            break;
        case ElementKind::Decimal:
            a.setObject(object, new XSDecimal(QStringLiteral("%1.10").arg(n)));
            break;
        case ElementKind::DateTime:
            a.setObject(object, new XSDateTime(QStringLiteral("2024-02-29T10:%1:00.500-03:00").arg(n % 60, 2, 10, QChar(u'0'))));
            break;
        case ElementKind::AnyType:
            *static_cast<AnyValue*>(a.field(object)) = AnyValue::fromInt(n);
            break;
        case ElementKind::Bytes:
            *static_cast<QByteArray*>(a.field(object)) = QByteArray::number(n) + QByteArray("\0\xff", 2);
            break;
        case ElementKind::Short:
            // Near either end of the range.
            *static_cast<qint16*>(a.field(object)) = qint16(n % 2 ? -32768 + n % 100 : 32767 - n % 100);
            break;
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
                std::unique_ptr<Remotable> child = e.messageType().create();
                fillLevel(*child, options, depth - 1, counter);
                a.setObject(object, child.release());
            } else {
                a.setObject(object, nullptr); // specified without an object: written as nil
            }
            break;
        case ElementKind::Enumeration:
            a.setOrdinal(object, int(std::size_t(n) % e.enumType().values.size()));
            break;
        case ElementKind::Array: {
            const ArrayDescriptor& array = e.arrayType();
            for (int i = 0; i < options.arrayItems; ++i) {
                switch (array.itemKind) {
                case ItemKind::Message:
                    if (depth > 0) {
                        std::unique_ptr<Remotable> item = array.itemType().create();
                        fillLevel(*item, options, depth - 1, counter);
                        a.messageArray(object)->appendItem(std::move(item));
                    }
                    break;
                case ItemKind::Enumeration:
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
        if (a.specified)
            *a.specified(object) = true;
    }
}

} // namespace

void fillAll(Remotable& object, const FillOptions& options)
{
    int counter = 0;
    fillLevel(object, options, options.depth, counter);
}

} // namespace services::testing
