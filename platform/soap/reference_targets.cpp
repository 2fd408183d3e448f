#include "platform/soap/reference_targets.h"

#include "platform/soap/xml_decoding.h"
#include "platform/soap/xml_input.h"
#include "platform/soap/xs_values.h"

#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <vector>

namespace platform::soap {
namespace {

// The character a character reference stands for (the digits between "&#" and ';'), read as the
// stream reader reads it: decimal, or hexadecimal after an 'x'. None where it is malformed, which
// the stream reader refuses whatever it is taken for here.
std::optional<char32_t> referredCharacter(QStringView digits)
{
    bool ok = false;
    const uint code = digits.startsWith(u'x') ? digits.sliced(1).toUInt(&ok, 16) : digits.toUInt(&ok, 10);
    if (!ok || code > 0x10FFFF)
        return std::nullopt;
    return char32_t(code);
}

// Where the first comment, processing instruction, CDATA section or character reference at or
// after from begins: what reading the text as XML reads it changes. The text's size where none does.
qsizetype nextChange(QStringView text, qsizetype from)
{
    for (qsizetype k = from; k + 1 < text.size(); ++k) {
        const QChar c = text[k], next = text[k + 1];
        if ((c == u'<' && (next == u'!' || next == u'?')) || (c == u'&' && next == u'#'))
            return k;
    }
    return text.size();
}

// The text as XML reads it, as far as what stands next to what: comments and processing
// instructions left out, the delimiters of CDATA sections taken away (their content is text as it
// stands) and, elsewhere, each character reference replaced by the character it stands for. Other
// references stay as they stand: none of the predefined entities is a name character or ':'.
// Markup is found in the text as written, before any reference is read: a reference never
// makes markup. Malformed markup the stream reader refuses, whatever it is taken for here.
QString asRead(QStringView text)
{
    QString out;
    out.reserve(text.size());
    auto skipPast = [&](qsizetype from, QStringView end) {
        const qsizetype found = text.indexOf(end, from);
        return found < 0 ? text.size() : found + end.size();
    };
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype change = nextChange(text, at);
        out += text.sliced(at, change - at);
        at = change;
        if (at >= text.size())
            break;
        const QStringView rest = text.sliced(at);
        if (rest.startsWith(u"<!--")) {
            at = skipPast(at + 4, u"-->");
        } else if (rest.startsWith(u"<![CDATA[")) {
            const qsizetype end = text.indexOf(u"]]>", at + 9);
            const qsizetype contentEnd = end < 0 ? text.size() : end;
            out += text.sliced(at + 9, contentEnd - at - 9);
            at = end < 0 ? text.size() : end + 3;
        } else if (rest.startsWith(u"<?")) {
            at = skipPast(at + 2, u"?>");
        } else if (rest.startsWith(u"&#")) {
            const qsizetype end = text.indexOf(u';', at);
            if (end < 0) {
                out += rest;
                break;
            }
            if (const std::optional<char32_t> character = referredCharacter(text.sliced(at + 2, end - at - 2)))
                out += QString::fromUcs4(&*character, 1);
            else
                out += text.sliced(at, end + 1 - at);
            at = end + 1;
        } else {
            // Another "<!", which the stream reader refuses inside an element.
            out += rest.first(2);
            at += 2;
        }
    }
    return out;
}

// Whether a sorts before b among the declarations of one element: shorter prefixes first, those of
// one length by their characters.
bool declaredBefore(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return a.size() < b.size();
    return !a.isEmpty() && std::memcmp(a.data(), b.data(), std::size_t(a.size()) * sizeof(QChar)) < 0;
}

// The prefixes a target's text may use: every run of name characters that stands right before a
// ':' once the text is read as XML reads it (every character from U+0080 up counts as one, so that
// no prefix is cut short). A prefix of a name, of an attribute's name and of a qualified name in a
// value (xsi:type="p:T", a QName's text) all stand so.
struct UsedPrefixes {
    QString read; // the text as read, where markup or a character reference changes it
    QSet<QStringView> names;

    explicit UsedPrefixes(QStringView text)
    {
        if (nextChange(text, 0) < text.size()) {
            read = asRead(text);
            text = read;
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

ReferenceTargets::ReferenceTargets(const QByteArray& envelope, int maxDepth, int maxDeclarationsInForce)
    : text_(decodeXmlDocument(envelope))
{
    for (qsizetype at = text_.indexOf(u'\n'); at >= 0; at = text_.indexOf(u'\n', at + 1))
        lineStarts_.push_back(at + 1);
    QXmlStreamReader reader(text_);
    reader.setNamespaceProcessing(true);
    struct Open {
        qsizetype scope = -1; // in scope at the element's children
        QString id;           // the element's id, if it carries one
        qsizetype begin = 0;
        qsizetype outer = -1; // in scope at the element
        qsizetype inForce = 0; // the declarations in force at the element, counted one by one
    };
    std::vector<Open> open;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (open.size() >= std::size_t(maxDepth)) {
                tooDeep_ = {reader.lineNumber(), reader.columnNumber()};
                break;
            }
            Open element;
            element.outer = open.empty() ? -1 : open.back().scope;
            element.scope = element.outer;
            element.inForce = open.empty() ? 0 : open.back().inForce;
            if (const QXmlStreamNamespaceDeclarations declared = reader.namespaceDeclarations(); !declared.isEmpty()) {
                element.inForce += declared.size();
                if (element.inForce > maxDeclarationsInForce)
                    XmlInput::refuseDeclarationsInForce(reader, maxDeclarationsInForce);
                // By prefix, and of a prefix declared twice on the element, the last only.
                std::vector<qsizetype> order(std::size_t(declared.size()));
                std::iota(order.begin(), order.end(), 0);
                std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
                    const QStringView p = declared[a].prefix(), q = declared[b].prefix();
                    return declaredBefore(p, q) || (sameName(p, q) && a < b);
                });
                const qsizetype first = qsizetype(declarations_.size());
                for (std::size_t k = 0; k < order.size(); ++k) {
                    const QXmlStreamNamespaceDeclaration& d = declared[order[k]];
                    if (k + 1 == order.size() || !sameName(d.prefix(), declared[order[k + 1]].prefix()))
                        declarations_.push_back({d.prefix().toString(), d.namespaceUri().toString()});
                }
                element.scope = qsizetype(scopes_.size());
                scopes_.push_back(Scope{element.outer, first, qsizetype(declarations_.size()) - first});
            }
            const QXmlStreamAttributes attributes = reader.attributes();
            // id is an xs:ID and href an xs:anyURI: the white space around either collapses.
            const QStringView href = xmlTrimmed(attributes.value(QStringLiteral("href")));
            if (href.startsWith(u'#'))
                ++references_[href.mid(1).toString()];
            const QStringView id = xmlTrimmed(attributes.value(QStringLiteral("id")));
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

const QString* ReferenceTargets::namespaceOf(QStringView prefix, qsizetype scope, qint64& looked) const
{
    // The innermost declaration of the prefix holds.
    for (; scope >= 0; scope = scopes_[std::size_t(scope)].parent) {
        ++looked;
        const Scope& s = scopes_[std::size_t(scope)];
        const auto first = declarations_.begin() + s.first;
        const auto last = first + s.count;
        const auto found = std::lower_bound(first, last, prefix, [](const Declaration& d, QStringView p) {
            return declaredBefore(d.prefix, p);
        });
        if (found != last && sameName(found->prefix, prefix))
            return &found->namespaceUri;
    }
    return nullptr;
}

std::optional<ReferenceTargets::Document> ReferenceTargets::document(const Target& target, qint64 allowance) const
{
    const QStringView element = QStringView(text_).mid(target.begin, target.end - target.begin);
    const UsedPrefixes used(element);
    Document out;
    qint64 looked = 0;
    // False once the look-ups and the declarations found cost more than the allowance.
    auto inherit = [&](QStringView prefix) {
        const QString* found = namespaceOf(prefix, target.scope, looked);
        if (found && !found->isEmpty()) { // else not declared, or the default namespace undeclared
            out.inherited.emplace_back(prefix.toString(), *found);
            out.declarations += prefix.size() + std::min(found->size(), XmlInput::kLongestCopiedNamespace);
        }
        return looked * kLookupCost + out.declarations <= allowance;
    };
    if (!inherit(QStringView()))
        return std::nullopt;
    for (const QStringView prefix : used.names)
        if (!inherit(prefix))
            return std::nullopt;
    out.declarations += looked * kLookupCost;
    const QLatin1StringView wrapper("<reference>");
    out.text.reserve(wrapper.size() + element.size() + wrapper.size() + 1);
    out.text += wrapper;
    out.shift = target.begin - out.text.size();
    out.text += element;
    out.text += QStringLiteral("</reference>");
    return out;
}

} // namespace platform::soap
