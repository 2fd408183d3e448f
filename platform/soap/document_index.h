#pragma once
// The type each element of an input document names in xsi:type (and the item type an encoded
// array names in SOAP-ENC:arrayType), resolved against the namespace declarations in scope at
// that element. The stream reader does not tell which prefixes are in scope, so they are learned
// from the same input the first time an element that carries one is asked about (a document
// without one is read once): by a scan of its markup, or where the scan gives up, by a parse of
// its own. Elements are known by their character offset, which is the same in every pass over the
// same input.
#include "platform/soap/element_attributes.h"
#include "platform/soap/namespace_scopes.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QXmlStreamReader>

#include <array>
#include <optional>
#include <vector>

namespace platform::soap {

struct TypeName {
    QString namespaceUri;
    QString name;
};

class DocumentIndex {
public:
    // Malformed input is indexed up to its fault and left to the reader to report.
    explicit DocumentIndex(const QByteArray& xml) : bytes_(xml) {}
    explicit DocumentIndex(const QString& xml) : text_(xml), fromText_(true) {}
    // A part of the whole document read as a document of its own, in which an element stands
    // shift characters before where it stands in the whole.
    DocumentIndex(const DocumentIndex& whole, qint64 shift) : whole_(&whole), shift_(shift) {}

    // The type the current start element names in xsi:type, or none. A prefix that is not
    // declared, or a value that is no qualified name, raises XmlReadError.
    std::optional<TypeName> typeOf(const QXmlStreamReader& reader) const;
    // The item type the current start element declares in SOAP-ENC:arrayType (an encoded array),
    // or none; resolved and refused as typeOf.
    std::optional<TypeName> arrayItemTypeOf(const QXmlStreamReader& reader) const;
    // The same, from the attributes of the current start element already taken out.
    std::optional<TypeName> typeOf(const QXmlStreamReader& reader, const ElementAttributes& attributes) const;
    std::optional<TypeName> arrayItemTypeOf(const QXmlStreamReader& reader, const ElementAttributes& attributes) const;

    // The answer of check(type) for the type the current start element names in xsi:type (null
    // when it names none). A check that stands for one subject (a declared type, element or
    // parameter) gives the same answer for the same name in the same scope, so its answer is
    // remembered there and the next element that names it takes it without checking again; a
    // check that refuses raises, and is made again (for its message) at each element it refuses.
    // check: const void*(const TypeName*), returning a non-null answer or raising.
    template <class Check>
    const void* checkedTypeOf(const QXmlStreamReader& reader, const ElementAttributes& attributes, const void* subject,
                              Check&& check) const
    {
        const Found found = find(reader, attributes.type(), false);
        if (!found.type || !found.known)
            return check(found.type);
        if (const void* answer = found.known->answerFor(subject))
            return answer;
        const void* answer = check(found.type);
        found.known->remember(subject, answer);
        return answer;
    }

private:
    struct Named {
        TypeName type;
        bool resolved = true;
        QString raw;
    };
    const NamespaceScopes& scopes() const;
    void build() const;
    // A name as written (prefix:name) resolved in a scope of the declarations.
    struct Resolved {
        int scope;
        QString raw;
        TypeName type;
        // The answers of the checks this name passed in this scope, by subject; the oldest make room.
        std::array<std::pair<const void*, const void*>, 8> answers{};
        std::size_t replacedAnswer = 0;

        const void* answerFor(const void* subject) const
        {
            for (const auto& [s, answer] : answers)
                if (s == subject)
                    return answer;
            return nullptr;
        }
        void remember(const void* subject, const void* answer)
        {
            answers[replacedAnswer++ % answers.size()] = {subject, answer};
        }
    };
    // The type named (null for none) and, where it was resolved in a scope of the scan, the entry
    // that keeps it.
    struct Found {
        const TypeName* type = nullptr;
        Resolved* known = nullptr;
    };
    Found find(const QXmlStreamReader& reader, QStringView value, bool arrayItems) const;
    std::optional<TypeName> lookup(const QXmlStreamReader& reader, QStringView value, bool arrayItems) const;

    const DocumentIndex* whole_ = nullptr;
    qint64 shift_ = 0;
    QByteArray bytes_;
    QString text_;
    bool fromText_ = false;
    mutable std::optional<NamespaceScopes> scopes_;
    mutable bool built_ = false;
    mutable QHash<qint64, Named> types_;
    mutable QHash<qint64, Named> arrayItemTypes_;
    // The few names an answer uses, resolved once for each scope they are met in; the oldest
    // make room for new ones.
    mutable std::vector<Resolved> resolved_;
    mutable std::size_t replaced_ = 0;
};

} // namespace platform::soap
