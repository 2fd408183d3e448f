#pragma once
// The types that the elements of one input name in xsi:type (and the item type an encoded array
// names in SOAP-ENC:arrayType), resolved against the namespace declarations in scope where each
// element stands. A name is resolved once for each set of declarations it is met under, and the
// checks it passed there are remembered with it.
#include "platform/soap/element_attributes.h"
#include "platform/soap/xml_input.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace platform::soap {

struct TypeName {
    QString namespaceUri;
    QString name;
};

class TypeNames {
public:
    // The names met in this input, which the reader stands in whenever it is asked.
    explicit TypeNames(const XmlInput& input) : input_(input) {}
    TypeNames(const TypeNames&) = delete;
    TypeNames& operator=(const TypeNames&) = delete;

    // The type the current start element names in xsi:type, or none. A prefix that is not
    // declared, or a value that is no qualified name, raises XmlReadError.
    std::optional<TypeName> typeOf(const XmlInput& reader) const;
    // The item type the current start element declares in SOAP-ENC:arrayType (an encoded array),
    // or none; resolved and refused as typeOf.
    std::optional<TypeName> arrayItemTypeOf(const XmlInput& reader) const;
    // The same, from the attributes of the current start element already taken out.
    std::optional<TypeName> typeOf(const XmlInput& reader, const ElementAttributes& attributes) const;
    std::optional<TypeName> arrayItemTypeOf(const XmlInput& reader, const ElementAttributes& attributes) const;

    // The answer of check(type) for the type the current start element names in xsi:type (null
    // when it names none). A check that stands for one subject (a declared type, element or
    // parameter) gives the same answer for the same name under the same declarations, so its answer
    // is remembered there and the next element that names it takes it without checking again; a
    // check that refuses raises, and is made again (for its message) at each element it refuses.
    // check: const void*(const TypeName*), returning a non-null answer or raising.
    template <class Check>
    const void* checkedTypeOf(const XmlInput& reader, const ElementAttributes& attributes, const void* subject,
                              Check&& check) const
    {
        const Found found = find(reader, attributes.type(), attributes.hasType(), false);
        if (!found.type)
            return check(found.type);
        if (const void* answer = found.known->answerFor(subject))
            return answer;
        const void* answer = check(found.type);
        found.known->remember(subject, answer);
        return answer;
    }

private:
    // A name as written (prefix:name) resolved under one set of declarations.
    struct Resolved {
        qint64 scope;
        QString raw;
        TypeName type;
        // The answers of the checks this name passed under these declarations, by subject; the
        // oldest make room.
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
    // The type named (null for none) and the entry that keeps it.
    struct Found {
        const TypeName* type = nullptr;
        Resolved* known = nullptr;
    };
    // present: the attribute stands on the element (an empty value is refused as no name).
    Found find(const XmlInput& reader, QStringView value, bool present, bool arrayItems) const;
    std::optional<TypeName> lookup(const XmlInput& reader, QStringView value, bool present, bool arrayItems) const;

    const XmlInput& input_;
    // The few names an answer uses, resolved once for each scope they are met in; the oldest make
    // room for new ones.
    mutable std::vector<Resolved> resolved_;
    mutable std::size_t replaced_ = 0;
};

} // namespace platform::soap
