#include "platform/soap/reference_targets.h"

#include "platform/soap/xml_decoding.h"

#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>
#include <vector>

namespace platform::soap {
namespace {

QString escapedAttribute(QStringView value)
{
    QString out;
    out.reserve(value.size());
    for (QChar c : value) {
        if (c == u'&')
            out += QStringLiteral("&amp;");
        else if (c == u'<')
            out += QStringLiteral("&lt;");
        else if (c == u'"')
            out += QStringLiteral("&quot;");
        else if (c == u'\n' || c == u'\r' || c == u'\t')
            out += QStringLiteral("&#%1;").arg(c.unicode()); // the wrapper stays on the target's first line
        else
            out += c;
    }
    return out;
}

// The prefixes a target's text may use: every run of name characters that stands right before a
// ':' (every character from U+0080 up counts as one, so that no prefix is cut short).
struct UsedPrefixes {
    QSet<QStringView> names;
    qsizetype longest = 0;
    bool all = false; // the text holds a character reference, which may spell a prefix or a ':'

    explicit UsedPrefixes(QStringView text)
    {
        if (text.contains(QLatin1StringView("&#"))) {
            all = true;
            return;
        }
        auto nameCharacter = [](QChar c) {
            const char16_t u = c.unicode();
            return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_'
                || u == u'-' || u == u'.' || u >= 0x80;
        };
        for (qsizetype colon = text.indexOf(u':'); colon >= 0; colon = text.indexOf(u':', colon + 1)) {
            qsizetype start = colon;
            while (start > 0 && nameCharacter(text[start - 1]))
                --start;
            if (start == colon)
                continue;
            names.insert(text.mid(start, colon - start));
            longest = std::max(longest, colon - start);
        }
    }

    bool contains(QStringView prefix) const
    {
        return all || prefix.isEmpty() || (prefix.size() <= longest && names.contains(prefix));
    }
};

} // namespace

ReferenceTargets::ReferenceTargets(const QByteArray& envelope) : text_(decodeXmlDocument(envelope))
{
    for (qsizetype at = text_.indexOf(u'\n'); at >= 0; at = text_.indexOf(u'\n', at + 1))
        lineStarts_.push_back(at + 1);
    QXmlStreamReader reader(text_);
    reader.setNamespaceProcessing(true);
    struct Open {
        std::shared_ptr<const Scope> scope; // in scope at the element's children
        QString id;                          // the element's id, if it carries one
        qsizetype begin = 0;
        std::shared_ptr<const Scope> outer;  // in scope at the element
    };
    std::vector<Open> open;
    std::shared_ptr<const Scope> root;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const std::shared_ptr<const Scope>& outer = open.empty() ? root : open.back().scope;
            Open element;
            element.outer = outer;
            element.scope = outer;
            if (const QXmlStreamNamespaceDeclarations declared = reader.namespaceDeclarations(); !declared.isEmpty()) {
                Scope scope{{}, outer, outer ? outer->walk : 0};
                scope.declared.reserve(std::size_t(declared.size()));
                for (const QXmlStreamNamespaceDeclaration& d : declared) {
                    scope.declared.emplace_back(d.prefix().toString(), d.namespaceUri().toString());
                    scope.walk += 1 + d.prefix().size();
                }
                element.scope = std::make_shared<const Scope>(std::move(scope));
            }
            const QXmlStreamAttributes attributes = reader.attributes();
            const QStringView href = attributes.value(QStringLiteral("href"));
            if (href.startsWith(u'#'))
                ++references_[href.mid(1).toString()];
            const QStringView id = attributes.value(QStringLiteral("id"));
            if (!id.isEmpty()) {
                element.id = id.toString();
                // The start tag ends at the reader's position; no '<' can stand inside it.
                element.begin = text_.lastIndexOf(u'<', reader.characterOffset() - 1);
            }
            open.push_back(std::move(element));
        } else if (token == QXmlStreamReader::EndElement) {
            Open element = std::move(open.back());
            open.pop_back();
            if (element.id.isEmpty() || element.begin < 0)
                continue;
            if (ids_.contains(element.id)) {
                if (repeatedId_.isEmpty())
                    repeatedId_ = element.id;
                continue;
            }
            ids_.insert(element.id, Target{element.begin, qsizetype(reader.characterOffset()), element.outer});
        }
    }
}

const ReferenceTargets::Target* ReferenceTargets::find(QStringView id) const
{
    const auto it = ids_.constFind(id.toString());
    return it == ids_.constEnd() ? nullptr : &*it;
}

std::pair<qint64, qint64> ReferenceTargets::placeInResponse(const Target& target, const Document& document, qint64 line,
                                                           qint64 column) const
{
    const auto before = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), target.begin);
    const qint64 targetLine = qint64(before - lineStarts_.begin()) + 1;
    const qint64 targetColumn = target.begin - (before == lineStarts_.begin() ? 0 : *(before - 1));
    if (line > 1)
        return {targetLine + line - 1, column};
    const qint64 wrapper = target.begin - document.shift;
    return {targetLine, targetColumn + column - wrapper};
}

ReferenceTargets::Document ReferenceTargets::document(const Target& target) const
{
    const QStringView element = QStringView(text_).mid(target.begin, target.end - target.begin);
    const UsedPrefixes used(element);
    // The innermost declaration of each prefix holds; on one element, the last of a prefix declared twice.
    QSet<QStringView> seen;
    const QLatin1StringView wrapper("<reference");
    QString out = wrapper;
    for (const Scope* scope = target.scope.get(); scope; scope = scope->parent.get()) {
        for (auto d = scope->declared.rbegin(); d != scope->declared.rend(); ++d) {
            const QStringView prefix = d->first;
            if (!used.contains(prefix) || seen.contains(prefix))
                continue;
            seen.insert(prefix);
            if (prefix.isEmpty() && d->second.isEmpty())
                continue; // the default namespace undeclared
            out += QStringLiteral(" xmlns");
            if (!prefix.isEmpty())
                out += u':' + prefix.toString();
            out += QStringLiteral("=\"") + escapedAttribute(d->second) + u'"';
        }
    }
    const qsizetype declarations = out.size() - wrapper.size();
    out += u'>';
    const qint64 shift = target.begin - out.size();
    out += element;
    out += QStringLiteral("</reference>");
    return {out, shift, declarations};
}

} // namespace platform::soap
