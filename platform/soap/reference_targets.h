#pragma once
// The elements of a SOAP 1.1 response that carry an id (the targets of multi-reference accessors),
// found in one pass over the response: where each begins and ends, and the namespace
// declarations of its ancestors. A reference is then read from its target's text alone, under the
// declarations its text may use, each looked up where the target stands, so each target costs
// about its own size, wherever it stands in the response and however much is declared around it:
// nothing is gathered or kept for a place beyond the declarations the response itself holds, and
// a long namespace is not copied for each target (see XmlInput).
#include "platform/soap/limits.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace platform::soap {

class ReferenceTargets {
public:
    // Malformed input is indexed up to its fault and left to the reader to report. The pass stops
    // at the first element nested deeper than maxDepth levels (the document element at 1), which
    // the reader refuses: past that depth the stream reader's cost for each element grows with the
    // depth. An element with more than maxDeclarationsInForce namespace declarations in force is
    // refused here as the reader refuses it (see XmlInput), for the same reason.
    ReferenceTargets(const QByteArray& envelope, int maxDepth, int maxDeclarationsInForce = kDefaultMaxDeclarationsInForce);

    struct Target {
        qsizetype begin = 0;  // the element's start tag, in the decoded text
        qsizetype end = 0;    // just past its end tag
        qsizetype scope = -1; // the innermost of its ancestors that declares a namespace, -1 for none
    };

    // The target of an id, as xs:ID reads the id attribute: without the XML white space around it.
    const Target* find(QStringView id) const;
    // What finding a target's prefixes costs before they are looked up: its text.
    qsizetype cost(const Target& target) const { return target.end - target.begin; }
    // How many accessors refer to the id (href="#id", the XML white space around it taken off).
    int referencesTo(QStringView id) const { return references_.value(id.toString()); }
    // The first id that more than one element carries, or an empty text.
    const QString& repeatedId() const { return repeatedId_; }
    // Where the pass stopped at an element nested too deep (line from 1, column from 0), or none:
    // the elements from there on are not indexed.
    const std::optional<std::pair<qint64, qint64>>& tooDeep() const { return tooDeep_; }

    // The target element alone as a document (inside an element of its own), with the
    // declarations in scope at the target that its text may use, to be read under them (see
    // XmlInput), so that its names, xsi:type values and other qualified names mean what they meant
    // in place. A prefix counts as used where it stands before a ':' anywhere in the target once
    // its text is read as XML reads it: character references read, comments and processing
    // instructions left out, CDATA sections taken as text (an over-estimate, never an
    // under-estimate). A default namespace in scope is always used.
    struct Document {
        QString text;
        qint64 shift = 0; // where an element stands in the response less where it stands in the text
        std::vector<std::pair<QString, QString>> inherited; // prefix, namespace
        // What looking up the prefixes cost (kLookupCost for each element's declarations looked
        // at) and what handing the declarations found to the reader costs (each prefix, and each
        // namespace as far as it is copied).
        qsizetype declarations = 0;
    };
    // None where that cost comes to more than allowance: the look-up stops there.
    std::optional<Document> document(const Target& target, qint64 allowance) const;
    // Where a place in the document of a target (line from 1, column from 0, as the stream reader
    // counts them) stands in the response.
    std::pair<qint64, qint64> placeInResponse(const Target& target, const Document& document, qint64 line, qint64 column) const;

    // What looking up a prefix among the declarations of one element costs, in characters of text
    // read: about what reading that many characters takes.
    static constexpr qsizetype kLookupCost = 4;

private:
    struct Declaration {
        // Copies of their own: a declaration as the stream reader gives it shares the reader's
        // whole store of names, which the reader then copies at the next element it adds to it.
        QString prefix;
        QString namespaceUri;
    };
    // The declarations of one element: declarations_[first, first + count), ordered by prefix
    // (see declaredBefore); of a prefix declared twice on the element, the last only.
    struct Scope {
        qsizetype parent = -1; // the scope of the nearest ancestor that declares any, -1 for none
        qsizetype first = 0;
        qsizetype count = 0;
    };

    // The namespace the prefix stands for in the scope ("" for the default namespace undeclared),
    // or null where it is not declared; each element's declarations looked at count in looked.
    const QString* namespaceOf(QStringView prefix, qsizetype scope, qint64& looked) const;

    QString text_;
    QHash<QString, Target> ids_;
    std::vector<Scope> scopes_;
    std::vector<Declaration> declarations_;
    QHash<QString, int> references_;
    std::vector<qsizetype> lineStarts_; // just past each line break of the text
    QString repeatedId_;
    std::optional<std::pair<qint64, qint64>> tooDeep_;
};

} // namespace platform::soap
