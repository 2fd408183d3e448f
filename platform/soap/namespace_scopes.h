#pragma once
// The namespace declarations in scope at each start tag of a document, learned by a scan of its
// markup alone (tags, comments, CDATA sections, processing instructions, quoted attribute
// values), which costs a small part of a parse. A start tag is known by the character offset just
// past it, which is where the stream reader stands when it reports the element.
//
// The scan gives up (complete() is false) at what it does not follow exactly: a document type
// declaration, a declaration whose value holds a reference or a character the parser would
// normalise, a prefix declared twice in one tag, an end tag without a start tag, a tag it cannot
// read. Its user then learns the scopes
// by a parse of its own.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

#include <utility>
#include <vector>

namespace platform::soap {

class NamespaceScopes {
public:
    // Over decoded text.
    explicit NamespaceScopes(QStringView text);
    // Over the input's bytes, in an encoding in which markup is ASCII.
    enum class Encoding { Utf8, Latin1 };
    NamespaceScopes(const QByteArray& bytes, Encoding encoding);

    bool complete() const { return complete_; }
    // True when the start tag ending at the offset carries an attribute named prefix:type or
    // prefix:arrayType (one that may name a type).
    bool namesType(qint64 offset) const;
    // The namespace the prefix ("" for the default namespace) stands for at the start tag ending
    // at the offset; null when it is not declared there.
    const QString* namespaceOf(qint64 offset, QStringView prefix) const;
    // The same in two steps: the scope in force at the start tag ending at the offset (-1 where
    // nothing is declared), then the namespace of the prefix in that scope.
    int scopeAt(qint64 offset) const;
    const QString* namespaceIn(int scope, QStringView prefix) const;

private:
    struct Scope {
        int parent = -1; // the scope around, or -1
        QList<std::pair<QString, QString>> declared; // prefix, namespace
    };
    struct Change {
        qint64 at = 0; // twice the offset of the tag, plus one past an element's end
        int scope = -1;
    };
    template <class View, class Offsets>
    void scan(View text, qsizetype from, Offsets& offsets, bool latin1);

    std::vector<Scope> scopes_;
    std::vector<Change> changes_; // in document order
    std::vector<qint64> typed_;   // the start tags that may name a type, in document order
    mutable std::size_t nextTyped_ = 0;
    mutable std::size_t nextChange_ = 0; // the changes at or before the tag asked about last
    bool complete_ = false;
};

} // namespace platform::soap
