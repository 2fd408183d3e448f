#include "platform/soap/document_index.h"

#include "platform/soap/namespaces.h"
#include "platform/soap/xml_reader.h"

#include <vector>

namespace platform::soap {

DocumentIndex::DocumentIndex(const QByteArray& xml)
{
    QXmlStreamReader reader(xml);
    reader.setNamespaceProcessing(true);
    std::vector<QHash<QString, QString>> scopes; // prefix -> namespace declared on each open element
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::EndElement) {
            scopes.pop_back();
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        QHash<QString, QString> declared;
        for (const QXmlStreamNamespaceDeclaration& d : reader.namespaceDeclarations())
            declared.insert(d.prefix().toString(), d.namespaceUri().toString());
        scopes.push_back(std::move(declared));
        const QXmlStreamAttributes attributes = reader.attributes();
        const qint64 at = reader.characterOffset();
        const QStringView id = attributes.value(QStringLiteral("id"));
        if (!id.isEmpty()) {
            if (ids_.contains(id.toString()) && repeatedId_.isEmpty())
                repeatedId_ = id.toString();
            ids_.insert(id.toString(), at);
        }
        const QString value = attributes.value(xmlSchemaInstanceNamespace(), QStringLiteral("type")).toString().trimmed();
        if (value.isEmpty())
            continue;
        const qsizetype colon = value.indexOf(u':');
        const QString prefix = colon < 0 ? QString() : value.left(colon);
        Named named;
        named.raw = value;
        named.type.name = value.mid(colon + 1);
        named.resolved = !named.type.name.isEmpty() && !named.type.name.contains(u':');
        bool found = false;
        for (auto scope = scopes.rbegin(); scope != scopes.rend() && !found; ++scope) {
            if (const auto it = scope->constFind(prefix); it != scope->constEnd()) {
                named.type.namespaceUri = *it;
                found = true;
            }
        }
        if (!found && (!prefix.isEmpty() || colon >= 0))
            named.resolved = false; // an undeclared prefix; no prefix means the default namespace, or none
        types_.insert(at, std::move(named));
    }
}

std::optional<TypeName> DocumentIndex::typeOf(const QXmlStreamReader& reader) const
{
    const auto it = types_.constFind(reader.characterOffset());
    if (it == types_.constEnd())
        return std::nullopt;
    if (!it->resolved)
        MessageReader::fail(reader, "xsi:type \"" + it->raw.toStdString() + "\" names a prefix that is not declared");
    return it->type;
}

std::optional<qint64> DocumentIndex::elementWithId(QStringView id) const
{
    const auto it = ids_.constFind(id.toString());
    if (it == ids_.constEnd())
        return std::nullopt;
    return *it;
}

bool seekElement(QXmlStreamReader& reader, qint64 offset)
{
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.characterOffset() == offset)
            return true;
        if (reader.characterOffset() > offset)
            return false;
    }
    return false;
}

} // namespace platform::soap
