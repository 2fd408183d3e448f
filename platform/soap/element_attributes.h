#pragma once
// The attributes of the current start element that the readers act on (xsi:nil, href, id,
// xsi:type, SOAP-ENC:arrayType), taken out in one walk over its attributes. The texts are views
// into the attributes held here: valid while this object lives, whatever the reader does next.
#include <QStringView>
#include <QXmlStreamAttributes>
#include <QXmlStreamReader>

namespace platform::soap {

class ElementAttributes {
public:
    ElementAttributes() = default;
    explicit ElementAttributes(const QXmlStreamReader& reader);

    bool isEmpty() const { return held_.isEmpty(); }
    // xsi:nil is "true" or "1".
    bool isNil() const { return nil_ == u"true" || nil_ == u"1"; }
    // An unqualified href attribute is present (with any value) / its value.
    bool hasHref() const { return hasHref_; }
    QStringView href() const { return href_; }
    // The value of the unqualified id attribute.
    QStringView id() const { return id_; }
    // The value of xsi:type, trimmed.
    QStringView type() const { return type_; }
    // The value of SOAP-ENC:arrayType, trimmed.
    QStringView arrayType() const { return arrayType_; }

private:
    QXmlStreamAttributes held_;
    QStringView nil_;
    QStringView href_;
    QStringView id_;
    QStringView type_;
    QStringView arrayType_;
    bool hasHref_ = false;
};

} // namespace platform::soap
