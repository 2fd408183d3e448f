#include "platform/soap/reference_targets.h"

#include "platform/soap/xml_decoding.h"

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
            if (!reader.namespaceDeclarations().isEmpty())
                element.scope = std::make_shared<const Scope>(Scope{reader.namespaceDeclarations(), outer, outer ? outer->depth + 1 : 1});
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
    QHash<QString, QString> inScope; // prefix -> namespace, the innermost declaration of each prefix
    for (const Scope* scope = target.scope.get(); scope; scope = scope->parent.get())
        for (const QXmlStreamNamespaceDeclaration& d : scope->declared)
            if (!inScope.contains(d.prefix().toString()))
                inScope.insert(d.prefix().toString(), d.namespaceUri().toString());
    QString out = QStringLiteral("<reference");
    for (auto it = inScope.cbegin(); it != inScope.cend(); ++it) {
        if (it.key().isEmpty() && it.value().isEmpty())
            continue;
        out += it.key().isEmpty() ? QStringLiteral(" xmlns=\"") : QStringLiteral(" xmlns:") + it.key() + QStringLiteral("=\"");
        out += escapedAttribute(it.value()) + u'"';
    }
    out += u'>';
    const qint64 shift = target.begin - out.size();
    out += QStringView(text_).mid(target.begin, target.end - target.begin);
    out += QStringLiteral("</reference>");
    return {out, shift};
}

} // namespace platform::soap
