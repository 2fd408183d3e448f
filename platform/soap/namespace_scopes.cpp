#include "platform/soap/namespace_scopes.h"

#include <algorithm>

namespace platform::soap {
namespace {

bool isSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

} // namespace

NamespaceScopes::NamespaceScopes(QStringView text)
{
    scan(text);
}

void NamespaceScopes::scan(QStringView text)
{
    const qsizetype size = text.size();
    // For each open element, the scope in force inside it.
    std::vector<int> open;
    int current = -1;
    auto skipPast = [&](qsizetype from, QStringView end) {
        const qsizetype found = text.indexOf(end, from);
        return found < 0 ? size : found + end.size();
    };
    qsizetype i = 0;
    while (i < size) {
        i = text.indexOf(u'<', i);
        if (i < 0)
            break;
        const QChar next = i + 1 < size ? text[i + 1] : QChar();
        if (next == u'!') {
            const QStringView rest = text.mid(i);
            if (rest.startsWith(u"<!--"))
                i = skipPast(i + 4, u"-->");
            else if (rest.startsWith(u"<![CDATA["))
                i = skipPast(i + 9, u"]]>");
            else
                return; // a document type declaration
        } else if (next == u'?') {
            i = skipPast(i + 2, u"?>");
        } else if (next == u'/') {
            const qsizetype close = text.indexOf(u'>', i);
            if (close < 0 || open.empty())
                return;
            i = close + 1;
            const int outer = open.size() > 1 ? open[open.size() - 2] : -1;
            if (open.back() != outer)
                changes_.push_back({2 * i, outer});
            open.pop_back();
            current = outer;
        } else {
            // A start tag: its name, then attributes up to '>' or "/>".
            qsizetype at = i + 1;
            while (at < size && !isSpace(text[at]) && text[at] != u'>' && text[at] != u'/')
                ++at;
            Scope scope{current, {}};
            bool typed = false;
            bool empty = false;
            for (;;) {
                while (at < size && isSpace(text[at]))
                    ++at;
                if (at >= size)
                    return;
                if (text[at] == u'>')
                    break;
                if (text[at] == u'/') {
                    if (at + 1 >= size || text[at + 1] != u'>')
                        return;
                    empty = true;
                    ++at;
                    break;
                }
                const qsizetype nameStart = at;
                while (at < size && !isSpace(text[at]) && text[at] != u'=' && text[at] != u'>' && text[at] != u'/')
                    ++at;
                const QStringView name = text.mid(nameStart, at - nameStart);
                while (at < size && isSpace(text[at]))
                    ++at;
                if (at >= size || text[at] != u'=')
                    return;
                ++at;
                while (at < size && isSpace(text[at]))
                    ++at;
                if (at >= size || (text[at] != u'"' && text[at] != u'\''))
                    return;
                const qsizetype close = text.indexOf(text[at], at + 1);
                if (close < 0)
                    return;
                const QStringView value = text.mid(at + 1, close - at - 1);
                at = close + 1;
                if (name.size() >= 5 && name[0] == u'x' && (name == u"xmlns" || name.startsWith(u"xmlns:"))) {
                    for (QChar c : value)
                        if (c == u'&' || c == u'<' || isSpace(c))
                            return; // the parser would turn these into something else
                    scope.declared.append({name.mid(qMin<qsizetype>(name.size(), 6)).toString(), value.toString()});
                } else if (name.size() > 5 && name.back() == u'e' && (name.endsWith(u":type") || name.endsWith(u":arrayType"))) {
                    typed = true;
                }
            }
            i = at + 1;
            if (typed)
                typed_.push_back(i);
            int inside = current;
            if (!scope.declared.isEmpty()) {
                scopes_.push_back(std::move(scope));
                inside = int(scopes_.size()) - 1;
                changes_.push_back({2 * i, inside});
            }
            if (empty) {
                if (inside != current)
                    changes_.push_back({2 * i + 1, current});
            } else {
                open.push_back(inside);
                current = inside;
            }
        }
    }
    complete_ = true;
}

bool NamespaceScopes::namesType(qint64 offset) const
{
    return std::binary_search(typed_.begin(), typed_.end(), offset);
}

std::optional<QString> NamespaceScopes::namespaceOf(qint64 offset, QStringView prefix) const
{
    // The last change of scope at or before the start tag.
    const auto after = std::upper_bound(changes_.begin(), changes_.end(), 2 * offset,
                                        [](qint64 at, const Change& change) { return at < change.at; });
    for (int scope = after == changes_.begin() ? -1 : std::prev(after)->scope; scope >= 0; scope = scopes_[std::size_t(scope)].parent)
        for (const auto& [declared, uri] : scopes_[std::size_t(scope)].declared)
            if (declared == prefix)
                return uri;
    return std::nullopt;
}

} // namespace platform::soap
