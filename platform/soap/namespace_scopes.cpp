#include "platform/soap/namespace_scopes.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace platform::soap {
namespace {

// What a character of markup below 128 ends or is.
constexpr unsigned char kSpace = 1, kEndsName = 2, kEndsAttributeName = 4;
constexpr auto kMarkup = [] {
    std::array<unsigned char, 128> classes{};
    for (char c : {' ', '\t', '\n', '\r'})
        classes[std::size_t(c)] = kSpace | kEndsName | kEndsAttributeName;
    classes['>'] = classes['/'] = kEndsName | kEndsAttributeName;
    classes['='] = kEndsAttributeName;
    return classes;
}();

bool is(char16_t c, unsigned char what)
{
    return c < 128 && (kMarkup[c] & what);
}

bool isSpace(char16_t c)
{
    return is(c, kSpace);
}

// The character offset of a place in the input: in decoded text the place itself; in UTF-8 the
// characters before it, as the stream reader counts them (one for each sequence, two for a
// sequence that stands for a surrogate pair); in ISO-8859-1 one for each byte.
class Utf16Offsets {
public:
    qint64 at(qsizetype place) { return place; }
};

// The bytes of a word whose high bit is set in a mask of high bits (no instruction of its own needed).
int marked(quint64 highBits)
{
    return int(((highBits >> 7) * 0x0101010101010101ULL) >> 56);
}

bool isAscii(QByteArrayView bytes)
{
    quint64 high = 0;
    qsizetype i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        quint64 word;
        std::memcpy(&word, bytes.data() + i, sizeof word);
        high |= word;
    }
    for (; i < bytes.size(); ++i)
        high |= static_cast<unsigned char>(bytes[i]);
    return (high & 0x8080808080808080ULL) == 0;
}

class Utf8Offsets {
public:
    explicit Utf8Offsets(const char* data, qsizetype start) : data_(data), counted_(start) {}
    qint64 at(qsizetype place)
    {
        qsizetype i = counted_;
        qint64 characters = characters_;
        // Eight bytes at a time: every byte but a continuation byte (10xxxxxx) begins a character,
        // and a lead byte of four (11110xxx) begins two.
        constexpr quint64 high = 0x8080808080808080ULL;
        for (; i + 8 <= place; i += 8) {
            quint64 word;
            std::memcpy(&word, data_ + i, sizeof word);
            const quint64 continuation = word & ~(word << 1) & high;
            const quint64 fourByteLead = word & (word << 1) & (word << 2) & (word << 3) & ~(word << 4) & high;
            characters += 8 - marked(continuation) + marked(fourByteLead);
        }
        for (; i < place; ++i) {
            const auto byte = static_cast<unsigned char>(data_[i]);
            characters += ((byte & 0xC0) != 0x80) + ((byte & 0xF8) == 0xF0);
        }
        counted_ = i;
        characters_ = characters;
        return characters_;
    }

private:
    const char* data_;
    qsizetype counted_;
    qint64 characters_ = 0;
};

class Latin1Offsets {
public:
    explicit Latin1Offsets(qsizetype start) : start_(start) {}
    qint64 at(qsizetype place) { return place - start_; }

private:
    qsizetype start_;
};

QString toText(QStringView text, bool) { return text.toString(); }
// A value that begins with U+FEFF keeps it: only the document's own byte order mark is none of its text.
QString toText(QByteArrayView bytes, bool latin1)
{
    if (latin1)
        return QString::fromLatin1(bytes);
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    return utf8(bytes);
}

} // namespace

// The stream reader passes over a U+FEFF at the start of the text without counting it as it
// counts other characters, so the scan does not follow such a text (the parse does).
NamespaceScopes::NamespaceScopes(QStringView text)
{
    if (text.startsWith(QChar(0xFEFF)))
        return;
    Utf16Offsets offsets;
    scan(text, 0, offsets, false);
}

NamespaceScopes::NamespaceScopes(const QByteArray& bytes, Encoding encoding)
{
    const QByteArrayView view(bytes);
    const qsizetype start = view.startsWith("\xEF\xBB\xBF") ? 3 : 0; // a byte order mark is no character of the text
    if (encoding == Encoding::Utf8 && view.sliced(start).startsWith("\xEF\xBB\xBF"))
        return; // a second mark, which begins the text: see above
    if (encoding == Encoding::Latin1 || isAscii(view.sliced(start))) {
        // One character for each byte (in UTF-8 text too, when every byte is ASCII).
        Latin1Offsets offsets(start);
        scan(view, start, offsets, encoding == Encoding::Latin1);
    } else {
        Utf8Offsets offsets(view.data(), start);
        scan(view, start, offsets, false);
    }
}

template <class View, class Offsets>
void NamespaceScopes::scan(View text, qsizetype from, Offsets& offsets, bool latin1)
{
    using Literal = std::conditional_t<std::is_same_v<View, QStringView>, QLatin1StringView, QByteArrayView>;
    const qsizetype size = text.size();
    // For each open element, the scope in force inside it.
    std::vector<int> open;
    int current = -1;
    auto skipPast = [&](qsizetype start, Literal end) {
        const qsizetype found = text.indexOf(end, start);
        return found < 0 ? size : found + end.size();
    };
    auto at = [&](qsizetype place) -> char16_t {
        if constexpr (std::is_same_v<View, QStringView>)
            return text[place].unicode();
        else
            return char16_t(static_cast<unsigned char>(text[place]));
    };
    // True when the text of the length at start ends with the ASCII suffix.
    auto endsWith = [&](qsizetype start, qsizetype length, std::string_view suffix) {
        const auto count = qsizetype(suffix.size());
        if (length < count)
            return false;
        for (qsizetype k = 0; k < count; ++k)
            if (at(start + length - count + k) != char16_t(suffix[std::size_t(k)]))
                return false;
        return true;
    };
    // The place of the next c at or after start, or -1. Most are a few characters on: those are
    // looked at one by one before the rest is searched in bulk.
    auto find = [&](char c, qsizetype start) -> qsizetype {
        const qsizetype near = qMin(size, start + 16);
        for (qsizetype k = start; k < near; ++k)
            if (at(k) == char16_t(c))
                return k;
        if (near >= size)
            return -1;
        if constexpr (std::is_same_v<View, QStringView>) {
            return text.indexOf(QLatin1Char(c), near);
        } else {
            const void* found = std::memchr(text.data() + near, c, std::size_t(size - near));
            return found ? static_cast<const char*>(found) - text.data() : -1;
        }
    };
    qsizetype i = from;
    while (i < size) {
        i = find('<', i);
        if (i < 0)
            break;
        const char16_t next = i + 1 < size ? at(i + 1) : u'\0';
        if (next == u'!') {
            const View rest = text.sliced(i);
            if (rest.startsWith(Literal("<!--")))
                i = skipPast(i + 4, Literal("-->"));
            else if (rest.startsWith(Literal("<![CDATA[")))
                i = skipPast(i + 9, Literal("]]>"));
            else
                return; // a document type declaration
        } else if (next == u'?') {
            i = skipPast(i + 2, Literal("?>"));
        } else if (next == u'/') {
            const qsizetype close = find('>', i);
            if (close < 0 || open.empty())
                return;
            i = close + 1;
            const int outer = open.size() > 1 ? open[open.size() - 2] : -1;
            if (open.back() != outer)
                changes_.push_back({2 * offsets.at(i), outer});
            open.pop_back();
            current = outer;
        } else {
            // A start tag: its name, then attributes up to '>' or "/>".
            qsizetype place = i + 1;
            while (place < size && !is(at(place), kEndsName))
                ++place;
            Scope scope{current, {}};
            bool typed = false;
            bool empty = false;
            for (;;) {
                while (place < size && isSpace(at(place)))
                    ++place;
                if (place >= size)
                    return;
                if (at(place) == u'>')
                    break;
                if (at(place) == u'/') {
                    if (place + 1 >= size || at(place + 1) != u'>')
                        return;
                    empty = true;
                    ++place;
                    break;
                }
                const qsizetype nameStart = place;
                while (place < size && !is(at(place), kEndsAttributeName))
                    ++place;
                const View name = text.sliced(nameStart, place - nameStart);
                while (place < size && isSpace(at(place)))
                    ++place;
                if (place >= size || at(place) != u'=')
                    return;
                ++place;
                while (place < size && isSpace(at(place)))
                    ++place;
                if (place >= size || (at(place) != u'"' && at(place) != u'\''))
                    return;
                const qsizetype close = find(at(place) == u'"' ? '"' : '\'', place + 1);
                if (close < 0)
                    return;
                const View value = text.sliced(place + 1, close - place - 1);
                place = close + 1;
                if (name.size() >= 5 && at(nameStart) == u'x' && at(nameStart + 1) == u'm'
                    && (name == Literal("xmlns") || name.startsWith(Literal("xmlns:")))) {
                    for (qsizetype c = place - 1 - value.size(); c < place - 1; ++c)
                        if (at(c) == u'&' || at(c) == u'<' || isSpace(at(c)))
                            return; // the parser would turn these into something else
                    QString prefix = toText(name.sliced(qMin<qsizetype>(name.size(), 6)), latin1);
                    for (const auto& declared : std::as_const(scope.declared))
                        if (declared.first == prefix)
                            return; // declared twice in one tag: the parser refuses it, or keeps one of the two
                    scope.declared.append({std::move(prefix), toText(value, latin1)});
                } else if (name.size() > 5 && (endsWith(nameStart, name.size(), ":type") || endsWith(nameStart, name.size(), ":arrayType"))) {
                    typed = true;
                }
            }
            i = place + 1;
            int inside = current;
            if (typed || !scope.declared.isEmpty()) {
                const qint64 offset = offsets.at(i);
                if (typed)
                    typed_.push_back(offset);
                if (!scope.declared.isEmpty()) {
                    scopes_.push_back(std::move(scope));
                    inside = int(scopes_.size()) - 1;
                    changes_.push_back({2 * offset, inside});
                    if (empty)
                        changes_.push_back({2 * offset + 1, current});
                }
            }
            if (!empty) {
                open.push_back(inside);
                current = inside;
            }
        }
    }
    complete_ = true;
}

bool NamespaceScopes::namesType(qint64 offset) const
{
    // A reader asks in document order: the tag after the last one found comes first.
    if (nextTyped_ < typed_.size() && typed_[nextTyped_] == offset) {
        ++nextTyped_;
        return true;
    }
    const auto found = std::lower_bound(typed_.begin(), typed_.end(), offset);
    if (found == typed_.end() || *found != offset)
        return false;
    nextTyped_ = std::size_t(found - typed_.begin()) + 1;
    return true;
}

int NamespaceScopes::scopeAt(qint64 offset) const
{
    // The last change of scope at or before the start tag. A reader asks in document order, so
    // the change is looked for a few steps on from the last one found before it is searched for.
    const qint64 at = 2 * offset;
    if (nextChange_ > 0 && changes_[nextChange_ - 1].at > at)
        nextChange_ = 0;
    constexpr int steps = 8;
    for (int step = 0; step < steps && nextChange_ < changes_.size() && changes_[nextChange_].at <= at; ++step)
        ++nextChange_;
    if (nextChange_ < changes_.size() && changes_[nextChange_].at <= at)
        nextChange_ = std::size_t(std::upper_bound(changes_.begin(), changes_.end(), at,
                                                   [](qint64 place, const Change& change) { return place < change.at; })
                                  - changes_.begin());
    return nextChange_ == 0 ? -1 : changes_[nextChange_ - 1].scope;
}

const QString* NamespaceScopes::namespaceIn(int scope, QStringView prefix) const
{
    for (; scope >= 0; scope = scopes_[std::size_t(scope)].parent)
        for (const auto& [declared, uri] : scopes_[std::size_t(scope)].declared)
            if (declared.size() == prefix.size() && declared == prefix)
                return &uri;
    return nullptr;
}

const QString* NamespaceScopes::namespaceOf(qint64 offset, QStringView prefix) const
{
    return namespaceIn(scopeAt(offset), prefix);
}

} // namespace platform::soap
