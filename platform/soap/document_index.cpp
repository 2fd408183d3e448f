#include "platform/soap/document_index.h"

#include "platform/soap/namespaces.h"
#include "platform/soap/xml_reader.h"

#include <vector>

namespace platform::soap {

void DocumentIndex::build() const
{
    built_ = true;
    QXmlStreamReader reader;
    if (fromText_)
        reader.addData(text_);
    else
        reader.addData(bytes_);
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
        const QString value = reader.attributes().value(xmlSchemaInstanceNamespace(), QStringLiteral("type")).toString().trimmed();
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
        types_.insert(reader.characterOffset(), std::move(named));
    }
}

std::optional<TypeName> DocumentIndex::typeOf(const QXmlStreamReader& reader) const
{
    if (reader.attributes().value(xmlSchemaInstanceNamespace(), QStringLiteral("type")).trimmed().isEmpty())
        return std::nullopt;
    const DocumentIndex& source = whole_ ? *whole_ : *this;
    if (!source.built_)
        source.build();
    const auto it = source.types_.constFind(reader.characterOffset() + shift_);
    if (it == source.types_.constEnd())
        return std::nullopt;
    if (!it->resolved)
        MessageReader::fail(reader, "xsi:type \"" + it->raw.toStdString() + "\" names a prefix that is not declared");
    return it->type;
}

} // namespace platform::soap
