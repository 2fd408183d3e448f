/*
 * Copies elements token by token from an XmlInput to a stream writer. startElement writes a start
 * tag and pushes the prefix bindings in force there; copyUntilEnd runs through the content,
 * pushing one Scope for each start and popping it at the matching end, so the size of the stack
 * gives both the nesting depth and the test for the end. Namespace declarations go out as plain
 * attributes, which leaves the choice of prefixes with this code and not with the writer.
 */
#include "platform/soap/xml_copy.h"

#include "platform/soap/xml_text.h"

#include <QHash>

#include <vector>

namespace platform::soap {
namespace {

using Scope = QHash<QString, QString>; // prefix -> namespace URI bound within the copy

QString qualified(QStringView prefix, QStringView name)
{
    return prefix.isEmpty() ? name.toString() : prefix.toString() + u':' + name.toString();
}

void startElement(const XmlInput& reader, QXmlStreamWriter& writer, std::vector<Scope>& scopes)
{
    // Starts from the bindings of the enclosing copied element, so a declaration already written
    // there is not written again.
    Scope scope = scopes.empty() ? Scope() : scopes.back();
    writer.writeStartElement(qualified(reader.prefix(), reader.name()));
    for (const QXmlStreamNamespaceDeclaration& d : reader.namespaceDeclarations()) {
        const QString prefix = d.prefix().toString();
        writer.writeAttribute(prefix.isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + prefix,
                              d.namespaceUri().toString());
        scope.insert(prefix, d.namespaceUri().toString());
    }
    // Bindings in use but declared outside the copy.
    auto bind = [&](QStringView prefix, QStringView uri) {
        if (prefix == u"xml")
            return;
        const QString key = prefix.toString();
        const auto found = scope.constFind(key);
        if (found != scope.constEnd() && *found == uri)
            return;
        // No namespace, and no default bound in the copy: there is nothing to undo, so no xmlns=""
        // is written.
        if (prefix.isEmpty() && uri.isEmpty() && found == scope.constEnd())
            return;
        writer.writeAttribute(key.isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + key, uri.toString());
        scope.insert(key, uri.toString());
    };
    bind(reader.prefix(), reader.namespaceUri());
    for (const QXmlStreamAttribute& a : reader.attributes())
        if (!a.prefix().isEmpty())
            bind(a.prefix(), reader.namespaceUri(a));
    for (const QXmlStreamAttribute& a : reader.attributes())
        writer.writeAttribute(qualified(a.prefix(), a.name()), a.value().toString());
    scopes.push_back(std::move(scope));
}

// Copies what follows the start of the element whose bindings scopes holds, up to its end, with
// elements down to `levels` below it.
bool copyUntilEnd(XmlInput& reader, QXmlStreamWriter& writer, int levels, std::vector<Scope>& scopes)
{
    const std::size_t holder = scopes.size();
    for (;;) {
        reader.readNext();
        if (reader.hasError())
            return false;
        if (reader.isStartElement()) {
            // copyElement with maxDepth 3 passes levels 2 and one scope as holder. A child finds 0
            // scopes above holder and a grandchild 1, so both are copied; a great-grandchild finds
            // 2 and is refused.
            if (qsizetype(scopes.size() - holder) >= levels)
                return false;
            startElement(reader, writer, scopes);
        } else if (reader.isEndElement()) {
            // With nothing opened here left open, this end belongs to the element the copy started
            // in; writing its end tag is left to the caller.
            if (scopes.size() == holder)
                return true;
            writer.writeEndElement();
            scopes.pop_back();
        } else if (reader.isCDATA()) {
            writer.writeCDATA(reader.text().toString());
        } else if (reader.isCharacters()) {
            writeElementText(writer, reader.text(), u"an XML document");
        } else if (reader.isEntityReference()) {
            writer.writeEntityReference(reader.name().toString());
        }
    }
}

} // namespace

bool copyElement(XmlInput& reader, QXmlStreamWriter& writer, int maxDepth)
{
    std::vector<Scope> scopes;
    startElement(reader, writer, scopes);
    if (!copyUntilEnd(reader, writer, maxDepth - 1, scopes))
        return false;
    writer.writeEndElement();
    return true;
}

bool copyContent(XmlInput& reader, QXmlStreamWriter& writer, int maxDepth)
{
    std::vector<Scope> scopes;
    return copyUntilEnd(reader, writer, maxDepth, scopes);
}

} // namespace platform::soap
