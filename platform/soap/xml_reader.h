#pragma once
// Reads document/literal XML from outside into message objects, by the registries and the
// published element lists. Every fault of the input (malformed XML, a DTD, an unknown or misplaced
// element, a wrong value, an enumeration text that is no value, a missing required element, nesting
// deeper than the limit) raises XmlReadError; a partly read object is freed, never returned.
#include "platform/soap/type_names.h"
#include "platform/soap/limits.h"
#include "platform/soap/registry.h"
#include "platform/soap/remotable.h"
#include "platform/soap/xs_values.h"

#include <QByteArray>

#include <memory>

namespace platform::soap {

struct ReadOptions {
    int maxDepth = kDefaultMaxDepth;             // nested message objects below the document element
    qsizetype maxBytes = kDefaultMaxInputBytes;  // a larger input is refused unread
    int maxAttributes = kDefaultMaxAttributes;   // on any one element, checked before parsing
    int maxDeclarationsInForce = kDefaultMaxDeclarationsInForce; // at any one element, checked as it is read
    int maxReferences = kDefaultMaxReferences;   // multi-reference values followed in one response
    bool encoded = false;                        // SOAP encoding: the accessors of a struct are unqualified
};

class MessageReader {
public:
    // types: the names of types met in the input read, by which the types that elements name in
    // xsi:type are checked against their declarations (and a derived message type is read as
    // such); without them no named type is checked.
    explicit MessageReader(const Registry& registry, ReadOptions options = {}, const TypeNames* types = nullptr)
        : registry_(registry), options_(options), types_(types) {}

    // A whole document whose element is the type's registered XML name and namespace.
    std::unique_ptr<Remotable> readDocument(const QByteArray& xml, const TypeDescriptor& type) const;
    template <class T>
    std::unique_ptr<T> read(const QByteArray& xml) const
    {
        return std::unique_ptr<T>(static_cast<T*>(readDocument(xml, T::staticDescriptor()).release()));
    }

    // With the stream on the start of an element: reads it into a new object of the type (null for nil)
    // and leaves the stream on its end.
    std::unique_ptr<Remotable> readElement(XmlInput& reader, const TypeDescriptor& type, int depth) const;
    // The same, with the element's attributes already taken out.
    std::unique_ptr<Remotable> readElement(XmlInput& reader, const ElementAttributes& attributes,
                                           const TypeDescriptor& type, int depth) const;

    // Refuses an input above the size limit or with an element carrying more attributes than the
    // limit, in one linear pass before the parser sees it (the parser's cost grows with the square
    // of the attributes of one element).
    static void checkInput(const QByteArray& xml, const ReadOptions& options);

    [[noreturn]] static void fail(const QXmlStreamReader& reader, const std::string& message);
    static bool isNil(const QXmlStreamReader& reader);
    // Moves to the next start element of the current element's content; false at its end.
    // Text other than whitespace, and malformed XML, are errors.
    static bool nextChild(XmlInput& reader, const char* context);
    // The same, for a context named by a text that is turned into a message only on a fault.
    static bool nextChild(XmlInput& reader, QStringView context);
    // Reads the text of a simple element (no child elements allowed).
    static QString readText(XmlInput& reader);
    // The same for an element whose name the caller holds, named in the message of a fault.
    static QString readText(XmlInput& reader, QStringView element);
    // An anyType value: the xsi:type it carries (string when it carries none) and its text, which
    // must be a value of that type. With the input's type names the type's prefix is resolved and
    // must be XML Schema's.
    static AnyValue readAny(XmlInput& reader, const TypeNames* types = nullptr);
    static AnyValue readAny(XmlInput& reader, const ElementAttributes& attributes, const TypeNames* types);
    // The text of a simple element as an integer within [min, max]; type names the XML Schema type.
    static qint64 readInteger(XmlInput& reader, qint64 min, qint64 max, const char* type);
    // The text of a simple element as an xs:boolean, an xs:double.
    static bool readBoolean(XmlInput& reader);
    static double readDouble(XmlInput& reader);
    // Moves past the prolog to the document element; rejects a DTD.
    static void enterDocument(XmlInput& reader);
    // After the document element: only whitespace, comments and processing instructions may follow.
    static void finishDocument(XmlInput& reader);

private:
    std::unique_ptr<Remotable> readObject(XmlInput& reader, const TypeDescriptor& type, int depth) const;
    void readValue(XmlInput& reader, Remotable& object, const ElementDescriptor& element,
                   const ClassEntry& entry, int depth) const;
    // The message type the current start element names in xsi:type, checked against the expected
    // type (itself or a type derived from it); the expected type where it names none. The check is
    // remembered for the expected type (see TypeNames::checkedTypeOf). Needs the type names.
    const TypeDescriptor& messageTypeNamed(const XmlInput& reader, const ElementAttributes& attributes,
                                           const TypeDescriptor& expected) const;
    void readNilValue(XmlInput& reader, Remotable& object, const ElementDescriptor& element) const;
    XmlDocumentRef readDocumentElement(XmlInput& reader, int depth) const;
    void readArray(XmlInput& reader, Remotable& object, const ElementDescriptor& element,
                   const ClassEntry& entry, int depth) const;

    const Registry& registry_;
    ReadOptions options_;
    const TypeNames* types_;
};

} // namespace platform::soap
