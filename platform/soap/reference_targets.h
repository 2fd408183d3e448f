#pragma once
// The elements of a SOAP 1.1 response that carry an id (the targets of multi-reference accessors),
// found in one pass over the response: where each begins and ends, and the namespace
// declarations in scope there. A reference is then read from its target's text alone, under the
// declarations it may use, so each target costs its own size (and theirs), wherever it stands in
// the response and whatever else is declared around it.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>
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
        // What looking through the chain costs: a unit and the prefix's length for each declaration
        // in it, this scope's included.
        qsizetype walk = 0;
    };
    struct Target {
        qsizetype begin = 0; // the element's start tag, in the decoded text
        qsizetype end = 0;   // just past its end tag
        std::shared_ptr<const Scope> scope; // the declarations of its ancestors

        // What reading the target alone costs before its document is made: its text, and looking
        // through the declarations in scope for those it uses. The declarations its document
        // repeats cost their length on top (see document()).
        qsizetype cost() const { return end - begin + (scope ? scope->walk : 0); }
    };

    const Target* find(QStringView id) const;
    // How many accessors refer to the id (href="#id").
    int referencesTo(QStringView id) const { return references_.value(id.toString()); }
    // The first id that more than one element carries, or an empty text.
    const QString& repeatedId() const { return repeatedId_; }

    // The target element alone as a document: inside an element that declares the namespaces in
    // scope at the target that its text may use, so that its names, xsi:type values and other
    // qualified names mean what they meant in place. A prefix counts as used where it stands before
    // a ':' anywhere in the target (an over-estimate, never an under-estimate); where the target
    // holds a character reference, which may spell a prefix or a ':', every declaration in scope is
    // repeated. A default namespace in scope is always repeated.
    struct Document {
        QString text;
        qint64 shift = 0; // where an element stands in the response less where it stands in the text
        qsizetype declarations = 0; // the length of the declarations repeated around the target
    };
    Document document(const Target& target) const;
    // Where a place in the document of a target (line from 1, column from 0, as the stream reader
    // counts them) stands in the response.
    std::pair<qint64, qint64> placeInResponse(const Target& target, const Document& document, qint64 line, qint64 column) const;

private:
    QString text_;
    QHash<QString, Target> ids_;
    QHash<QString, int> references_;
    std::vector<qsizetype> lineStarts_; // just past each line break of the text
    QString repeatedId_;
};

} // namespace platform::soap
