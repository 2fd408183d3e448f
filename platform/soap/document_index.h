#pragma once
// What one pass over an input document learns ahead of reading it: the type each element names in
// xsi:type, resolved against the namespace declarations in scope at that element, and the
// elements that carry an id (the targets of SOAP 1.1 multi-reference accessors). Elements are
// known by their character offset, which is the same in every pass over the same bytes.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QXmlStreamReader>

#include <optional>

namespace platform::soap {

struct TypeName {
    QString namespaceUri;
    QString name;
};

class DocumentIndex {
public:
    // Malformed input is indexed up to its fault and left to the reader to report.
    explicit DocumentIndex(const QByteArray& xml);

    // The type the current start element names in xsi:type, or none. A prefix that is not
    // declared, or a value that is no qualified name, raises XmlReadError.
    std::optional<TypeName> typeOf(const QXmlStreamReader& reader) const;

    // The character offset of the element whose id is given, or none.
    std::optional<qint64> elementWithId(QStringView id) const;
    // The first id that more than one element carries, or an empty text.
    const QString& repeatedId() const { return repeatedId_; }

private:
    struct Named {
        TypeName type;
        bool resolved = true;
        QString raw;
    };
    QHash<qint64, Named> types_;
    QHash<QString, qint64> ids_;
    QString repeatedId_;
};

// Reads on a new stream over the same bytes, positioned on the start of the element at the offset.
// Returns false when no element starts there.
bool seekElement(QXmlStreamReader& reader, qint64 offset);

} // namespace platform::soap
