// libFuzzer target of the namespaces that the readers' input keeps in scope as it moves on. The
// stream reader resolves the prefixes of names itself, which makes it the judge: at every start
// element, the prefix of the element's name and of each attribute's name must stand for the
// namespace the stream reader gives that name, and each prefix the element declares must stand
// for its declaration (a value may use a prefix that no name uses). Elements whose name begins
// with 's' are passed over whole, as the readers pass over what they do not read, so the scopes
// are checked after skipping too. And where the input reports the same scope again, every prefix
// must stand for what it stood for before: the readers keep what they resolved under a scope.
#include "platform/soap/xml_decoding.h"
#include "platform/soap/xml_input.h"

#include <QHash>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

using platform::soap::XmlInput;

[[noreturn]] void mismatch(const XmlInput& input, const char* what, QStringView prefix, QStringView expected = {},
                          QStringView found = {})
{
    std::fprintf(stderr, "the input's scope disagrees at line %lld, column %lld (element %s, prefix \"%s\"): %s"
                         " (expected \"%s\", found \"%s\")\n",
                 static_cast<long long>(input.lineNumber()), static_cast<long long>(input.columnNumber()),
                 qPrintable(input.qualifiedName().toString()), qPrintable(prefix.toString()), what,
                 qPrintable(expected.toString()), qPrintable(found.toString()));
    std::abort();
}

class Judge {
public:
    explicit Judge(const XmlInput& input) : input_(input) {}

    // The prefix of a name the stream reader resolved to uri.
    void check(QStringView prefix, QStringView uri)
    {
        if (prefix == u"xml" || prefix == u"xmlns")
            return; // bound by XML itself, never declared
        const QString* found = input_.namespaceOf(prefix);
        if (!found) {
            if (!prefix.isEmpty() || !uri.isEmpty())
                mismatch(input_, "no declaration found", prefix, uri);
        } else if (*found != uri) {
            mismatch(input_, "another namespace found", prefix, uri, *found);
        }
        remember(prefix, found);
    }

private:
    void remember(QStringView prefix, const QString* found)
    {
        const QString key = QString::number(input_.scope()) + u' ' + prefix.toString();
        const std::optional<QString> now = found ? std::optional(*found) : std::nullopt;
        const auto seen = seen_.constFind(key);
        if (seen == seen_.constEnd())
            seen_.insert(key, now);
        else if (*seen != now)
            mismatch(input_, "one scope stands for two namespaces", prefix, seen->value_or(QString()), now.value_or(QString()));
    }

    const XmlInput& input_;
    QHash<QString, std::optional<QString>> seen_; // "scope prefix" -> namespace
};

// The namespace of the element's last declaration of the prefix.
QString lastDeclared(const XmlInput& input, QStringView prefix)
{
    QString uri;
    for (const QXmlStreamNamespaceDeclaration& declared : input.namespaceDeclarations())
        if (declared.prefix() == prefix)
            uri = declared.namespaceUri().toString();
    return uri;
}

void judge(XmlInput& input)
{
    Judge judge(input);
    while (!input.atEnd()) {
        if (input.readNext() != QXmlStreamReader::StartElement)
            continue;
        // What the element declares holds there, whether or not a name uses it (a value may).
        for (const QXmlStreamNamespaceDeclaration& declared : input.namespaceDeclarations())
            judge.check(declared.prefix(), lastDeclared(input, declared.prefix()));
        judge.check(input.prefix(), input.namespaceUri());
        for (const QXmlStreamAttribute& attribute : input.attributes())
            if (!attribute.prefix().isEmpty())
                judge.check(attribute.prefix(), attribute.namespaceUri());
        if (input.name().startsWith(u's'))
            (void)input.skipCurrentElement(1 << 20);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        XmlInput input(bytes);
        judge(input);
    }
    {
        XmlInput input(platform::soap::decodeXmlDocument(bytes));
        judge(input);
    }
    return 0;
}
