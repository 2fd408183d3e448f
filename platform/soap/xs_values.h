#pragma once
// The XML Schema value types that message objects own or hold: decimal, dateTime and anyType.
// Decimal and dateTime keep the exact lexical text they were given, so a value read from the wire
// is written back unchanged.
#include <QByteArray>
#include <QString>
#include <QStringView>

#include <memory>
#include <optional>

namespace platform::soap {

// xs:decimal, owned by the message object that holds it.
class XSDecimal {
public:
    XSDecimal() : text_(QStringLiteral("0")) {}
    // Throws ValueError when the text is no xs:decimal lexical form.
    explicit XSDecimal(QStringView lexical);
    // The same, taking the text over.
    explicit XSDecimal(QString&& lexical);
    static bool isValidLexical(QStringView text);

    const QString& text() const { return text_; }
    void setText(QStringView lexical);
    void setText(QString&& lexical);
    double toDouble() const { return text_.toDouble(); }

private:
    QString text_;
};

// xs:dateTime, owned by the message object that holds it.
class XSDateTime {
public:
    XSDateTime() : text_(QStringLiteral("0001-01-01T00:00:00")) {}
    // Throws ValueError when the text is no xs:dateTime lexical form.
    explicit XSDateTime(QStringView lexical);
    // The same, taking the text over.
    explicit XSDateTime(QString&& lexical);
    static bool isValidLexical(QStringView text);

    const QString& text() const { return text_; }
    void setText(QStringView lexical);
    void setText(QString&& lexical);

private:
    QString text_;
};

// A well-formed XML document (its document element and content), immutable once made and shared
// by counted reference between the message objects and callers that hold it.
class XmlDocument {
public:
    // Throws ValueError when the text is no well-formed document with one document element.
    explicit XmlDocument(QByteArray xml);
    const QByteArray& xml() const { return xml_; }

private:
    QByteArray xml_;
};
using XmlDocumentRef = std::shared_ptr<const XmlDocument>;

// xs:anyType: one simple value of any XML Schema type, kept as its type name and lexical text.
// An unassigned value (empty type name) is written as nil.
//
// An xs:QName also keeps the namespace its prefix stands for (or, without a prefix, the default
// namespace where it was read): the prefix alone means nothing once the value leaves its element.
// A QName made without a namespace is in the one its prefix has on every written message (xs, xsi,
// xml), or in none when it has no prefix.
class AnyValue {
public:
    AnyValue() = default;
    AnyValue(QString xsdType, QString text) : type_(std::move(xsdType)), text_(std::move(text)) {}
    static AnyValue fromString(QString text) { return {QStringLiteral("string"), std::move(text)}; }
    static AnyValue fromInt(qint64 value) { return {QStringLiteral("int"), QString::number(value)}; }
    // An xs:QName in the given namespace ("" for none); text is prefix:local or local.
    static AnyValue qualifiedName(QString namespaceUri, QString text)
    {
        AnyValue value(QStringLiteral("QName"), std::move(text));
        value.namespace_ = std::move(namespaceUri);
        return value;
    }

    bool isNull() const { return type_.isEmpty(); }
    const QString& xsdType() const { return type_; }
    const QString& text() const { return text_; }
    // The namespace of a QName value as it was read or made; empty for other values.
    const QString& namespaceUri() const { return namespace_; }
    friend bool operator==(const AnyValue&, const AnyValue&) = default;

private:
    QString type_;
    QString text_;
    QString namespace_;
};

// Lexical helpers shared by the writer and the reader.
// XML's white space, the only characters XML Schema's whiteSpace facet replaces or collapses:
// space, tab, carriage return and line feed (no other Unicode space).
inline bool isXmlWhiteSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}
// The text without the XML white space at its ends: what collapsing leaves of a value whose
// lexical space has no white space inside.
QStringView xmlTrimmed(QStringView text);
QString formatDouble(double value);
// xs:double (xs:float with `asFloat`): a decimal mantissa with an optional exponent, INF, -INF or
// NaN, whose number lies within the type's range.
bool parseDouble(QStringView text, double& value, bool asFloat = false);
bool parseBoolean(QStringView text, bool& value);
// An xs:integer (an optional sign and ASCII digits) whose value lies within [min, max].
bool parseInteger(QStringView text, qint64 min, qint64 max, qint64& value);
bool isXsInteger(QStringView text);
// The octets of an xs:base64Binary text: groups of four characters of the Base64 alphabet, the
// last padded with '=' and its unused bits zero, with XML white space allowed between characters.
// None for any other text.
std::optional<QByteArray> decodeBase64Binary(QStringView text);
// The lexical forms of xs:date, xs:time and xs:duration (dates and times of the calendar only), of
// xs:unsignedLong within its range, of a name without a colon and of a qualified name, whose
// prefix ("" for none) is given in `prefix`.
bool isXsDate(QStringView text);
bool isXsTime(QStringView text);
bool isXsDuration(QStringView text);
bool isXsUnsignedLong(QStringView text);
bool isXmlNCName(QStringView text);
bool isXsQName(QStringView text, QStringView* prefix = nullptr);

} // namespace platform::soap
