#pragma once
// The attributes of the current start element that the readers act on (xsi:nil, href, id,
// xsi:type, SOAP-ENC:arrayType), taken out in one walk over its attributes. The texts are views
// into the reader's attributes: valid until the reader moves on. (Holding a copy of them would make
// the reader allocate its attributes afresh at the next element.)
#include <QStringView>
#include <QXmlStreamAttributes>
#include <QXmlStreamReader>

namespace platform::soap {

class ElementAttributes {
public:
    ElementAttributes() = default;
    explicit ElementAttributes(const QXmlStreamReader& reader);

    bool isEmpty() const { return empty_; }
    // xsi:nil is "true" or "1", with any XML white space around it. (Any text of it that is no
    // xs:boolean is refused when the attributes are taken out.)
    bool isNil() const { return nil_ == u"true" || nil_ == u"1"; }
    // An unqualified href attribute is present (with any value) / its value, without the XML white
    // space around it.
    bool hasHref() const { return hasHref_; }
    QStringView href() const { return href_; }
    // The value of the unqualified id attribute, without the XML white space around it.
    QStringView id() const { return id_; }
    // xsi:type is present / its value, without the XML white space around it.
    bool hasType() const { return hasType_; }
    QStringView type() const { return type_; }
    // SOAP-ENC:arrayType is present / its value, as it stands.
    bool hasArrayType() const { return hasArrayType_; }
    QStringView arrayType() const { return arrayType_; }

private:
    QStringView nil_;
    QStringView href_;
    QStringView id_;
    QStringView type_;
    QStringView arrayType_;
    bool hasHref_ = false;
    bool hasType_ = false;
    bool hasArrayType_ = false;
    bool empty_ = true;
};

} // namespace platform::soap
