#pragma once
// The elements of a SOAP 1.1 response that carry an id (the targets of multi-reference accessors),
// found in one pass over the response: where each begins and ends, and the namespace
// declarations in scope there. A reference is then read from its target's text alone, so each
// target costs its own size, wherever it stands in the response.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QXmlStreamNamespaceDeclaration>

#include <memory>
#include <utility>
#include <vector>

namespace platform::soap {

class ReferenceTargets {
public:
    // Malformed input is indexed up to its fault and left to the reader to report.
    explicit ReferenceTargets(const QByteArray& envelope);

    struct Scope {
        QXmlStreamNamespaceDeclarations declared;
        std::shared_ptr<const Scope> parent;
        qsizetype depth = 1; // the scopes in the chain, this one included
    };
    struct Target {
        qsizetype begin = 0; // the element's start tag, in the decoded text
        qsizetype end = 0;   // just past its end tag
        std::shared_ptr<const Scope> scope; // the declarations of its ancestors

        // What reading the target alone costs: its text and the scopes it is read under.
        qsizetype cost() const { return end - begin + (scope ? scope->depth : 0); }
    };

    const Target* find(QStringView id) const;
    // How many accessors refer to the id (href="#id").
    int referencesTo(QStringView id) const { return references_.value(id.toString()); }
    // The first id that more than one element carries, or an empty text.
    const QString& repeatedId() const { return repeatedId_; }

    // The target element alone as a document: inside an element that declares every namespace
    // in scope at the target, so that its names and xsi:type values mean what they meant in place.
    struct Document {
        QString text;
        qint64 shift = 0; // where an element stands in the response less where it stands in the text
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
