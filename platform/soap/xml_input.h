#pragma once
// A stream reader over one input that keeps, as it moves on, the namespace declarations in scope
// at the current element, so that a prefix in an attribute's value (xsi:type="p:T") means what the
// same prefix in a name means there. The stream reader resolves the prefixes of names only.
//
// Every move goes through readNext() (which the other moves call), so no start or end of an
// element goes unseen: the readers get the stream reader itself only as a const view, for what the
// current token holds. There an element with more namespace declarations in force than the limit
// (see kDefaultMaxDeclarationsInForce) is refused, as soon as its start tag is read: the stream
// reader looks up the namespace of every name among all of them.
//
// A part of a larger input read on its own (the target of a reference) is read under the
// declarations in force around it there. They are handed to the stream reader without a text to
// parse, and a long namespace is not copied into it at all: the stream reader gets a short stand-in
// that no input can declare (it holds U+FFFF, which no XML text may hold), and the namespaces of
// names are asked of this input, which gives the namespace itself. So a part costs its own length
// however long the namespaces around it are.
#include "platform/soap/limits.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QXmlStreamReader>

#include <cstring>
#include <utility>
#include <vector>

namespace platform::soap {

// Names and namespaces as the readers compare them, several times for each element. QStringView's
// == compares the lengths first too, but calls into QtCore for the characters, where memcmp is
// inlined: with == the RPC read against its plain pass is measurably slower.
inline bool sameName(QStringView a, QStringView b)
{
    return a.size() == b.size()
        && (a.isEmpty() || std::memcmp(a.data(), b.data(), std::size_t(a.size()) * sizeof(QChar)) == 0);
}

class XmlInput {
public:
    // With namespace processing, as every reader of messages needs it. maxDeclarationsInForce: the
    // declarations in force at any one element, counted as kDefaultMaxDeclarationsInForce says.
    explicit XmlInput(const QByteArray& xml, int maxDeclarationsInForce = kDefaultMaxDeclarationsInForce);
    // inherited: the declarations in force before the first element (prefix, namespace), one for
    // each prefix; they count among those in force at every element.
    explicit XmlInput(const QString& xml, const std::vector<std::pair<QString, QString>>& inherited = {},
                      int maxDeclarationsInForce = kDefaultMaxDeclarationsInForce);
    XmlInput(const XmlInput&) = delete;
    XmlInput& operator=(const XmlInput&) = delete;

    QXmlStreamReader::TokenType readNext();
    // Moves to the next start element within the current element: false at its end or a fault.
    bool readNextStartElement();
    // With the stream on the start of an element: moves to its end. False, with the stream on the
    // first element too deep, where the element holds elements more than maxDepth levels below it
    // (its children are one level below it): the stream reader's own memory grows with the depth.
    [[nodiscard]] bool skipCurrentElement(int maxDepth);

    // The declarations in force at the current start element, as a number that no other set of
    // declarations in force anywhere in this input gets (-1 where no element declares any), and the
    // namespace a prefix ("" for the default namespace) stands for there: null when it is not
    // declared.
    qint64 scope() const { return scopes_.empty() ? -1 : scopes_.back().id; }
    const QString* namespaceOf(QStringView prefix) const;

    // The current token.
    operator const QXmlStreamReader&() const { return reader_; }
    QStringView name() const { return reader_.name(); }
    QStringView namespaceUri() const { return inherited(reader_.namespaceUri()); }
    QStringView namespaceUri(const QXmlStreamAttribute& attribute) const { return inherited(attribute.namespaceUri()); }
    QStringView prefix() const { return reader_.prefix(); }
    QStringView qualifiedName() const { return reader_.qualifiedName(); }
    QStringView text() const { return reader_.text(); }
    // The namespaces of these attributes are the stream reader's: ask namespaceUri(attribute) for
    // them. Those up to kLongestCopiedNamespace characters are right as they stand (the XML Schema
    // instance and SOAP encoding namespaces, which the readers look for in attributes, among them).
    QXmlStreamAttributes attributes() const { return reader_.attributes(); }
    QXmlStreamNamespaceDeclarations namespaceDeclarations() const { return reader_.namespaceDeclarations(); }
    bool isStartElement() const { return token_ == QXmlStreamReader::StartElement; }
    bool isEndElement() const { return token_ == QXmlStreamReader::EndElement; }
    bool isCharacters() const { return reader_.isCharacters(); }
    bool isWhitespace() const { return reader_.isWhitespace(); }
    bool isCDATA() const { return reader_.isCDATA(); }
    bool isEntityReference() const { return reader_.isEntityReference(); }
    bool isDTD() const { return reader_.isDTD(); }
    bool atEnd() const { return reader_.atEnd(); }
    bool hasError() const { return reader_.hasError(); }
    QString errorString() const { return reader_.errorString(); }
    qint64 lineNumber() const { return reader_.lineNumber(); }
    qint64 columnNumber() const { return reader_.columnNumber(); }

    // Refuses the start element the stream reader has just read, which has more than limit
    // namespace declarations in force: raises XmlReadError, placed where the stream reader stands.
    [[noreturn]] static void refuseDeclarationsInForce(const QXmlStreamReader& reader, int limit);

    // A namespace declared around a part read on its own up to this length is copied into the
    // stream reader as it stands; a longer one gets a stand-in.
    static constexpr qsizetype kLongestCopiedNamespace = 64;

private:
    // The namespace the stream reader gives, or the one its stand-in stands for.
    QStringView inherited(QStringView ns) const
    {
        if (longNamespaces_.empty() || ns.isEmpty() || ns.front() != kStandIn)
            return ns;
        return longNamespaces_[std::size_t(ns.mid(1).toULongLong())];
    }
    static constexpr char16_t kStandIn = 0xFFFF;

    // The declarations of one open element that declares any.
    struct Declared {
        int depth = 0; // of the element, the document element at 1
        qint64 id = 0;
        std::vector<std::pair<QString, QString>> namespaces; // prefix, namespace
    };

    // False where the start tag just read, tagLength characters long, cannot hold a declaration.
    bool mayDeclare(qint64 tagLength) const;
    // Takes in the declarations of the start element just read.
    void enterScope();

    QXmlStreamReader reader_;
    std::vector<Declared> scopes_; // innermost last
    int depth_ = 0;                // of the open elements
    int maxDeclarationsInForce_;
    qsizetype inForce_ = 0;        // declarations in force at the current element, inherited ones included
    qint64 nextScope_ = 0;
    QXmlStreamReader::TokenType token_ = QXmlStreamReader::NoToken; // the last one read
    qint64 tokenEnd_ = 0;          // the character offset where the last token ended
    bool dtd_ = false;             // a document type declaration was read
    std::vector<std::pair<QString, QString>> inherited_; // declared before the first element
    std::vector<QString> longNamespaces_; // of the inherited declarations given stand-ins, by number
};

} // namespace platform::soap
