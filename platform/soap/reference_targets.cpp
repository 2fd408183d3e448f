#include "platform/soap/reference_targets.h"

#include "platform/soap/xml_decoding.h"
#include "platform/soap/xml_input.h"

#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>
#include <vector>

namespace platform::soap {
namespace {

// The text with each character reference replaced by the character it stands for, read as the
// stream reader reads it (decimal, or hexadecimal after an 'x'). Other references stay as they
// stand: none of the predefined entities is a name character or ':'; a malformed one the stream
// reader refuses, whatever it is taken for here.
QString withCharactersReferredTo(QStringView text)
{
    QString out;
    out.reserve(text.size());
    qsizetype copied = 0;
    for (qsizetype at = text.indexOf(u"&#"); at >= 0; at = text.indexOf(u"&#", copied)) {
        const qsizetype end = text.indexOf(u';', at);
        if (end < 0)
            break;
        const QStringView digits = text.sliced(at + 2, end - at - 2);
        bool ok = false;
        const uint code = digits.startsWith(u'x') ? digits.sliced(1).toUInt(&ok, 16) : digits.toUInt(&ok, 10);
        out += text.sliced(copied, at - copied);
        if (ok && code <= 0x10FFFF) {
            const char32_t character = code;
            out += QString::fromUcs4(&character, 1);
        } else {
            out += text.sliced(at, end + 1 - at);
        }
        copied = end + 1;
    }
    out += text.sliced(copied);
    return out;
}

// The prefixes a target's text may use: every run of name characters that stands right before a
// ':' once its character references are read (every character from U+0080 up counts as one, so
// that no prefix is cut short). A prefix of a name, of an attribute's name and of a qualified name
// in a value (xsi:type="p:T", a QName's text) all stand so.
struct UsedPrefixes {
    QString decoded; // the text, where it holds a character reference
    QSet<QStringView> names;

    explicit UsedPrefixes(QStringView text)
    {
        if (text.contains(QLatin1StringView("&#"))) {
            decoded = withCharactersReferredTo(text);
            text = decoded;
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
            if (start != colon)
                names.insert(text.sliced(start, colon - start));
        }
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

qsizetype ReferenceTargets::cost(const Target& target) const
{
    const qsizetype text = target.end - target.begin;
    if (!target.scope || inScope_.count(target.scope.get()))
        return text;
    return text + target.scope->walk;
}

const QHash<QString, QString>& ReferenceTargets::inScope(const Scope* scope) const
{
    static const QHash<QString, QString> none;
    if (!scope)
        return none;
    if (const auto known = inScope_.find(scope); known != inScope_.end())
        return known->second;
    // The innermost declaration of each prefix holds; on one element, the last of a prefix declared twice.
    QHash<QString, QString> declared;
    for (const Scope* s = scope; s; s = s->parent.get())
        for (auto d = s->declared.rbegin(); d != s->declared.rend(); ++d)
            if (!declared.contains(d->first))
                declared.insert(d->first, d->second);
    return inScope_.emplace(scope, std::move(declared)).first->second;
}

ReferenceTargets::Document ReferenceTargets::document(const Target& target) const
{
    const QStringView element = QStringView(text_).mid(target.begin, target.end - target.begin);
    const UsedPrefixes used(element);
    const QHash<QString, QString>& declared = inScope(target.scope.get());
    Document out;
    auto inherit = [&](const QString& prefix) {
        const auto found = declared.constFind(prefix);
        if (found == declared.constEnd() || found->isEmpty())
            return; // not declared, or the default namespace undeclared
        out.inherited.emplace_back(prefix, *found);
        out.declarations += prefix.size() + std::min(found->size(), XmlInput::kLongestCopiedNamespace);
    };
    inherit(QString());
    for (const QStringView prefix : used.names)
        inherit(prefix.toString());
    const QLatin1StringView wrapper("<reference>");
    out.text.reserve(wrapper.size() + element.size() + wrapper.size() + 1);
    out.text += wrapper;
    out.shift = target.begin - out.text.size();
    out.text += element;
    out.text += QStringLiteral("</reference>");
    return out;
}

} // namespace platform::soap
