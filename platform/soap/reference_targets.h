#pragma once
// The elements of a SOAP 1.1 response that carry an id (the targets of multi-reference accessors),
// found in one pass over the response: where each begins and ends, and the namespace
// declarations in scope there. A reference is then read from its target's text alone, under the
// declarations it may use, so each target costs about its own size, wherever it stands in the
// response and however much is declared around it: what is declared around a target is gathered
// once for all the targets that stand in the same place, and a long namespace is not copied for
// each target (see XmlInput).
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform::soap {

class ReferenceTargets {
public:
    // Malformed input is indexed up to its fault and left to the reader to report.
    explicit ReferenceTargets(const QByteArray& envelope);

    struct Scope {
        // Copies of their own: a declaration as the stream reader gives it shares the reader's
        // whole store of names, which the reader then copies at the next element it adds to it.
        std::vector<std::pair<QString, QString>> declared; // prefix, namespace
        std::shared_ptr<const Scope> parent;
        // What gathering the declarations in force from the chain costs: a unit and the prefix's
        // length for each declaration in it, this scope's included.
        qsizetype walk = 0;
    };
    struct Target {
        qsizetype begin = 0; // the element's start tag, in the decoded text
        qsizetype end = 0;   // just past its end tag
        std::shared_ptr<const Scope> scope; // the declarations of its ancestors
    };

    const Target* find(QStringView id) const;
    // What making the document of a target costs: its text, and gathering the declarations in
    // force where it stands, the first time a target there is read. The declarations its document
    // is read under cost their length on top (see document()).
    qsizetype cost(const Target& target) const;
    // How many accessors refer to the id (href="#id").
    int referencesTo(QStringView id) const { return references_.value(id.toString()); }
    // The first id that more than one element carries, or an empty text.
    const QString& repeatedId() const { return repeatedId_; }

    // The target element alone as a document (inside an element of its own), with the
    // declarations in scope at the target that its text may use, to be read under them (see
    // XmlInput), so that its names, xsi:type values and other qualified names mean what they meant
    // in place. A prefix counts as used where it stands before a ':' anywhere in the target once
    // its character references are read (an over-estimate, never an under-estimate). A default
    // namespace in scope is always used.
    struct Document {
        QString text;
        qint64 shift = 0; // where an element stands in the response less where it stands in the text
        std::vector<std::pair<QString, QString>> inherited; // prefix, namespace
        // What handing the declarations to the reader costs: each prefix, and each namespace as
        // far as it is copied.
        qsizetype declarations = 0;
    };
    Document document(const Target& target) const;
    // Where a place in the document of a target (line from 1, column from 0, as the stream reader
    // counts them) stands in the response.
    std::pair<qint64, qint64> placeInResponse(const Target& target, const Document& document, qint64 line, qint64 column) const;

private:
    // The declarations in force under a scope, by prefix: gathered the first time a target there is read.
    const QHash<QString, QString>& inScope(const Scope* scope) const;

    QString text_;
    QHash<QString, Target> ids_;
    mutable std::unordered_map<const Scope*, QHash<QString, QString>> inScope_;
    QHash<QString, int> references_;
    std::vector<qsizetype> lineStarts_; // just past each line break of the text
    QString repeatedId_;
};

} // namespace platform::soap
