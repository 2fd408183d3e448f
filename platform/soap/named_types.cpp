#include "platform/soap/named_types.h"

#include "platform/soap/namespaces.h"
#include "platform/soap/xml_reader.h"
#include "platform/soap/xs_values.h"

#include <limits>

namespace platform::soap {
namespace {

const QString& encodingNamespace()
{
    static const QString uri = QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/");
    return uri;
}

std::string shown(const TypeName& named)
{
    return "{" + named.namespaceUri.toStdString() + "}" + named.name.toStdString();
}

bool inRange(QStringView text, qint64 min, qint64 max)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok && value >= min && value <= max;
}

bool isInteger(QStringView text)
{
    QStringView t = text.trimmed();
    if (t.startsWith(u'+') || t.startsWith(u'-'))
        t = t.mid(1);
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    return true;
}

} // namespace

QString xsdTypeName(ElementKind kind)
{
    switch (kind) {
    case ElementKind::String: return QStringLiteral("string");
    case ElementKind::Int: return QStringLiteral("int");
    case ElementKind::Long: return QStringLiteral("long");
    case ElementKind::Short: return QStringLiteral("short");
    case ElementKind::UnsignedByte: return QStringLiteral("unsignedByte");
    case ElementKind::Boolean: return QStringLiteral("boolean");
    case ElementKind::Double: return QStringLiteral("double");
    case ElementKind::Decimal: return QStringLiteral("decimal");
    case ElementKind::DateTime: return QStringLiteral("dateTime");
    case ElementKind::Bytes: return QStringLiteral("base64Binary");
    default: return {};
    }
}

bool fitsXsdType(QStringView type, QStringView text)
{
    const QStringView t = text.trimmed();
    if (type == u"int")
        return inRange(t, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    if (type == u"long")
        return inRange(t, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
    if (type == u"short")
        return inRange(t, -32768, 32767);
    if (type == u"byte")
        return inRange(t, -128, 127);
    if (type == u"unsignedByte")
        return inRange(t, 0, 255);
    if (type == u"unsignedShort")
        return inRange(t, 0, 65535);
    if (type == u"unsignedInt")
        return inRange(t, 0, 4294967295LL);
    if (type == u"unsignedLong")
        return isInteger(t) && !t.startsWith(u'-');
    if (type == u"integer")
        return isInteger(t);
    if (type == u"boolean") {
        bool value = false;
        return parseBoolean(t, value);
    }
    if (type == u"double" || type == u"float") {
        double value = 0;
        return parseDouble(t, value);
    }
    if (type == u"decimal")
        return XSDecimal::isValidLexical(t);
    if (type == u"dateTime")
        return XSDateTime::isValidLexical(t);
    if (type == u"base64Binary")
        return bool(QByteArray::fromBase64Encoding(t.toLatin1(), QByteArray::AbortOnBase64DecodingErrors));
    return true;
}

void requireSimpleType(const QXmlStreamReader& reader, const TypeName& named, QStringView xsdName)
{
    const bool schema = named.namespaceUri == xmlSchemaNamespace() || named.namespaceUri == encodingNamespace();
    if (!schema || named.name != xsdName)
        MessageReader::fail(reader, "element " + reader.name().toString().toStdString() + " names type " + shown(named)
                                        + " where its declaration gives xs:" + xsdName.toString().toStdString());
}

void requireRegisteredType(const QXmlStreamReader& reader, const TypeName& named, const SimpleTypeEntry& entry)
{
    if (named.namespaceUri == entry.namespaceUri && named.name == entry.xmlName)
        return;
    if (entry.array && named.namespaceUri == encodingNamespace() && named.name == u"Array")
        return;
    MessageReader::fail(reader, "element " + reader.name().toString().toStdString() + " names type " + shown(named)
                                    + " where its declaration gives {" + entry.namespaceUri.toStdString() + "}"
                                    + entry.xmlName.toStdString());
}

const TypeDescriptor& namedMessageType(const QXmlStreamReader& reader, const Registry& registry,
                                       const std::optional<TypeName>& named, const TypeDescriptor& expected)
{
    if (!named)
        return expected;
    const ClassEntry* entry = registry.types().findClass(named->namespaceUri, named->name);
    if (entry && entry->type) {
        for (const TypeDescriptor* t = entry->type; t; t = t->base ? &t->base() : nullptr)
            if (t == &expected)
                return *entry->type;
    }
    const ClassEntry* own = registry.types().classOf(expected);
    MessageReader::fail(reader, "element " + reader.name().toString().toStdString() + " names type " + shown(*named)
                                    + ", which is not " + (own ? "{" + own->namespaceUri.toStdString() + "}" + own->xmlName.toStdString()
                                                               : expected.xmlName.toStdString())
                                    + " nor a type derived from it");
}

QString namedAnyType(const QXmlStreamReader& reader, const std::optional<TypeName>& named)
{
    if (!named)
        return QStringLiteral("string");
    if (named->namespaceUri != xmlSchemaNamespace() && named->namespaceUri != encodingNamespace())
        MessageReader::fail(reader, "anyType value of type " + shown(*named) + ", which is no XML Schema type");
    return named->name;
}

} // namespace platform::soap
