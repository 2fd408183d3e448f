#pragma once
// The stream writer of one document. It works out each distinct namespace as written (checked for
// characters XML cannot carry and escaped, see writtenNamespace) at its first use and hands the
// result to every later element in it: a message names a few namespaces in thousands of elements.
#include <QHash>
#include <QString>
#include <QXmlStreamWriter>

#include <array>
#include <deque>

namespace platform::soap {

class XmlOutput : public QXmlStreamWriter {
public:
    explicit XmlOutput(QByteArray* out) : QXmlStreamWriter(out) {}
    explicit XmlOutput(QString* out) : QXmlStreamWriter(out) {}
    XmlOutput(const XmlOutput&) = delete;
    XmlOutput& operator=(const XmlOutput&) = delete;

    // writtenNamespace(namespaceUri), worked out once in this document (the empty namespace needs
    // no work). Throws ValueError as writtenNamespace does, each time the namespace is asked for.
    const QString& namespaceAsWritten(const QString& namespaceUri)
    {
        for (const Recent& r : recent_)
            if (r.characters == namespaceUri.constData() && r.size == namespaceUri.size() && r.written)
                return *r.written;
        return lookUp(namespaceUri);
    }

    // The distinct namespaces worked out so far.
    qsizetype namespacesChecked() const { return qsizetype(written_.size()); }

private:
    const QString& lookUp(const QString& namespaceUri);

    std::deque<QString> written_;      // in the order of their first use
    QHash<QString, qsizetype> byText_; // a namespace -> its place in written_
    // The namespace strings met so far by where their characters lie: most elements hand over a
    // copy of the one string a registry entry holds, found here without reading its characters.
    // Each entry keeps a copy, so those characters stay where they are, unchanged, while it lives.
    struct Met {
        QString namespaceUri;
        qsizetype index = 0;
    };
    QHash<const QChar*, Met> byCharacters_;
    // The last few of them, which the next element is most often in too (a message type's
    // namespace, its arrays' and its items').
    struct Recent {
        const QChar* characters = nullptr;
        qsizetype size = 0;
        const QString* written = nullptr;
    };
    std::array<Recent, 4> recent_{};
    std::size_t nextRecent_ = 0;
};

} // namespace platform::soap
