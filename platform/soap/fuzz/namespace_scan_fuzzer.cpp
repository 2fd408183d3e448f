// libFuzzer target of the markup scan that finds the namespace declarations in scope at each
// start tag. Wherever the scan says it followed the whole input, what it finds must be what the
// stream reader finds: at every start element the reader reports, each prefix declared so far
// stands for the same namespace (or for none) in both, and an element that carries xsi:type or
// SOAP-ENC:arrayType is one the scan marked as naming a type. The scan is checked as the type
// index builds it: over decoded text read as text, and over the input's bytes read as bytes.
#include "platform/soap/namespace_scopes.h"
#include "platform/soap/namespaces.h"
#include "platform/soap/xml_decoding.h"

#include <QSet>
#include <QXmlStreamReader>

#include <cstdlib>
#include <cstdio>
#include <vector>

namespace {

using platform::soap::NamespaceScopes;

[[noreturn]] void mismatch(const QXmlStreamReader& reader, const char* what, QStringView prefix,
                          const QString* expected = nullptr, const QString* found = nullptr)
{
    std::fprintf(stderr, "namespace scan disagrees with the reader at offset %lld (element %s, prefix \"%s\"): %s"
                         " (reader: \"%s\", scan: \"%s\")\n",
                 static_cast<long long>(reader.characterOffset()), qPrintable(reader.qualifiedName().toString()),
                 qPrintable(prefix.toString()), what, expected ? qPrintable(*expected) : "", found ? qPrintable(*found) : "");
    std::abort();
}

void compare(QXmlStreamReader& reader, const NamespaceScopes& scopes)
{
    if (!scopes.complete())
        return;
    std::vector<std::vector<std::pair<QString, QString>>> open; // declarations of each open element
    QSet<QString> prefixes{QString()};                          // every prefix declared so far, and the default
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::EndElement) {
            if (!open.empty())
                open.pop_back();
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        std::vector<std::pair<QString, QString>> declared;
        for (const QXmlStreamNamespaceDeclaration& d : reader.namespaceDeclarations()) {
            declared.emplace_back(d.prefix().toString(), d.namespaceUri().toString());
            prefixes.insert(d.prefix().toString());
        }
        open.push_back(std::move(declared));
        const qint64 offset = reader.characterOffset();
        for (const QString& prefix : prefixes) {
            const QString* expected = nullptr;
            for (auto element = open.rbegin(); element != open.rend() && !expected; ++element)
                for (const auto& [declaredPrefix, uri] : *element)
                    if (declaredPrefix == prefix)
                        expected = &uri;
            const QString* found = scopes.namespaceOf(offset, prefix);
            if (!expected != !found)
                mismatch(reader, expected ? "the scan finds no declaration" : "the scan finds a declaration the reader has not", prefix);
            if (expected && *expected != *found)
                mismatch(reader, "the two name different namespaces", prefix, expected, found);
        }
        const QXmlStreamAttributes attributes = reader.attributes();
        const bool typed = attributes.hasAttribute(platform::soap::xmlSchemaInstanceNamespace(), QStringLiteral("type"))
            || attributes.hasAttribute(platform::soap::soapEncodingNamespace(), QStringLiteral("arrayType"));
        if (typed && !scopes.namesType(offset))
            mismatch(reader, "the scan did not mark the element as naming a type", QString());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = platform::soap::decodeXmlDocument(bytes);
    {
        QXmlStreamReader reader(text);
        compare(reader, NamespaceScopes(QStringView(text)));
    }
    {
        QXmlStreamReader reader(bytes);
        if (const auto encoding = platform::soap::asciiCompatibleEncoding(bytes))
            compare(reader, NamespaceScopes(bytes, *encoding == QStringConverter::Latin1 ? NamespaceScopes::Encoding::Latin1
                                                                                         : NamespaceScopes::Encoding::Utf8));
        else
            compare(reader, NamespaceScopes(QStringView(text)));
    }
    return 0;
}
