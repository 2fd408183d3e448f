// The limits every reader applies to an input before the stream reader sees it: its size, and the
// attributes of any one element (the parser's cost grows with the square of one element's
// attributes, so an input over that limit must be refused unparsed).
//
// The exact check walks the start tags one by one. Most inputs are proved harmless by a quicker
// argument first: well-formed XML has no '<' inside a start tag (not even in an attribute value),
// so all attributes of one start tag lie between its '<' and the next '<' of the input, each with
// its '=' there. Where no stretch from one '<' to the next (or to the end) holds more '=' than the
// limit, no element the parser reads can carry more attributes than the limit: it stops with an
// error at the first '<' inside a start tag, before it looks at the attributes as a whole. Only
// where that is not shown does the exact walk decide. Both read bytes as characters only where
// the input's encoding is UTF-8 or ISO-8859-1; any other input is walked in its characters.
#include "platform/soap/xml_reader.h"

#include "platform/soap/errors.h"
#include "platform/soap/xml_decoding.h"

#include <array>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform::soap {
namespace {

// Position of an offset in the input, for the error message of the input check.
template <class Char>
std::pair<long long, long long> positionOf(std::basic_string_view<Char> input, qsizetype offset)
{
    long long line = 1, column = 1;
    for (qsizetype i = 0; i < offset; ++i) {
        if (input[std::size_t(i)] == Char('\n')) {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

// The markup the walk passes over, in the input's unit: bytes, or the characters decoded.
template <class Char>
struct Markup;
template <>
struct Markup<char> {
    static constexpr std::string_view comment = "<!--", commentEnd = "-->", cdata = "<![CDATA[", cdataEnd = "]]>",
                                      instructionEnd = "?>";
};
template <>
struct Markup<char16_t> {
    static constexpr std::u16string_view comment = u"<!--", commentEnd = u"-->", cdata = u"<![CDATA[", cdataEnd = u"]]>",
                                         instructionEnd = u"?>";
};

// Counts the '=' outside quoted values in each start tag and refuses the first start tag with more
// than maxAttributes of them; comments, CDATA sections, processing instructions, declarations and
// end tags are passed over. Malformed input is left to the parser.
template <class Char>
void walkStartTags(std::basic_string_view<Char> whole, int maxAttributes)
{
    using M = Markup<Char>;
    const Char* data = whole.data();
    const qsizetype size = qsizetype(whole.size());
    auto startsAt = [&](qsizetype at, std::basic_string_view<Char> text) {
        return whole.substr(std::size_t(at)).starts_with(text);
    };
    auto skipPast = [&](qsizetype from, std::basic_string_view<Char> end) {
        const std::size_t found = whole.find(end, std::size_t(from));
        return found == std::basic_string_view<Char>::npos ? size : qsizetype(found + end.size());
    };
    // The place of the next c at or after from, or size. Most are a few units on: those are looked
    // at one by one before the rest is searched in bulk.
    auto find = [&](Char c, qsizetype from) {
        const qsizetype near = qMin(size, from + 16);
        for (qsizetype k = from; k < near; ++k)
            if (data[k] == c)
                return k;
        if (near >= size)
            return size;
        const std::size_t found = whole.find(c, std::size_t(near));
        return found == std::basic_string_view<Char>::npos ? size : qsizetype(found);
    };
    // The characters that matter inside a start tag.
    static constexpr auto inTag = [] {
        std::array<bool, 256> marks{};
        for (unsigned char c : {'"', '\'', '=', '>'})
            marks[c] = true;
        return marks;
    }();
    auto matters = [](Char c) {
        const auto unit = static_cast<std::make_unsigned_t<Char>>(c);
        if constexpr (sizeof(Char) == 1)
            return inTag[unit];
        else
            return unit < inTag.size() && inTag[unit];
    };
    qsizetype i = 0;
    while (i < size) {
        i = find(Char('<'), i);
        if (i >= size)
            break;
        const qsizetype tag = i;
        const Char next = i + 1 < size ? data[i + 1] : Char(0);
        if (next == Char('!') && startsAt(i, M::comment)) {
            i = skipPast(i + 4, M::commentEnd);
        } else if (next == Char('!') && startsAt(i, M::cdata)) {
            i = skipPast(i + 9, M::cdataEnd);
        } else if (next == Char('?')) {
            i = skipPast(i + 2, M::instructionEnd);
        } else if (next == Char('!') || next == Char('/')) {
            i = qMin(size, find(Char('>'), i + 2) + 1);
        } else {
            int attributes = 0;
            for (++i; i < size; ++i) {
                const Char c = data[i];
                if (!matters(c))
                    continue;
                if (c == Char('>'))
                    break;
                if (c == Char('=')) {
                    if (++attributes > maxAttributes) {
                        const auto [line, column] = positionOf(whole, tag);
                        throw XmlReadError("an element with more than " + std::to_string(maxAttributes) + " attributes",
                                           line, column);
                    }
                } else {
                    i = find(c, i + 1);
                }
            }
        }
    }
}

// The input is looked at in blocks of this many bytes, each asked only whether it holds a '<' (a
// loop the compiler turns into a few vector instructions).
constexpr qsizetype kBlock = 64;

bool blockHolds(const char* block, char c)
{
    unsigned char found = 0; // a byte, not a bool, for the loop to be vectorised
    for (qsizetype k = 0; k < kBlock; ++k)
        found |= static_cast<unsigned char>(block[k] == c);
    return found != 0;
}

qsizetype countOf(const char* from, const char* to, char c)
{
    qsizetype count = 0;
    for (; to - from >= kBlock; from += kBlock) {
        int inBlock = 0;
        for (qsizetype k = 0; k < kBlock; ++k)
            inBlock += from[k] == c;
        count += inBlock;
    }
    for (; from < to; ++from)
        count += *from == c;
    return count;
}

// Whether every stretch of the input from one '<' to the next, or to the end, holds at most limit
// '='. A stretch of at most limit + 1 bytes cannot hold more (its first byte is the '<'); within a
// block no stretch is longer than that, so only the stretches that span blocks without a '<' are
// measured, and only those longer than limit + 1 bytes are counted. Needs limit + 1 >= kBlock - 1.
bool stretchesWithinLimit(const char* data, qsizetype size, int limit)
{
    const qsizetype longest = qsizetype(limit) + 1;
    auto withinLimit = [&](qsizetype from, qsizetype to) {
        return to - from <= longest || countOf(data + from, data + to, '=') <= limit;
    };
    auto lastIn = [&](qsizetype block) {
        qsizetype at = block + kBlock - 1;
        while (data[at] != '<')
            --at;
        return at;
    };
    const qsizetype blocks = size - size % kBlock;
    qsizetype previousBlock = -1; // the last block with a '<'
    for (qsizetype block = 0; block < blocks; block += kBlock) {
        if (!blockHolds(data + block, '<'))
            continue;
        // From the last '<' of the previous such block to the first of this one there are at most
        // block + kBlock - 1 - previousBlock bytes.
        if (previousBlock >= 0 && block + kBlock - 1 - previousBlock > longest) {
            qsizetype first = block;
            while (data[first] != '<')
                ++first;
            if (!withinLimit(lastIn(previousBlock), first))
                return false;
        }
        previousBlock = block;
    }
    qsizetype last = previousBlock >= 0 ? lastIn(previousBlock) : -1;
    for (qsizetype at = blocks; at < size; ++at) {
        if (data[at] != '<')
            continue;
        if (last >= 0 && !withinLimit(last, at))
            return false;
        last = at;
    }
    return last < 0 || withinLimit(last, size);
}

} // namespace

void MessageReader::checkInput(const QByteArray& xml, const ReadOptions& options)
{
    if (xml.size() > options.maxBytes)
        throw XmlReadError("input of " + std::to_string(xml.size()) + " bytes is larger than the limit of "
                           + std::to_string(options.maxBytes) + " bytes");
    // In UTF-16 and other encodings a character's bytes may hold those of '<', '"' or '=': such
    // an input is walked in the characters the stream reader decodes, placed by them.
    if (!asciiCompatibleEncoding(xml)) {
        const QString text = decodeXmlDocument(xml);
        walkStartTags(std::u16string_view(QStringView(text).utf16(), std::size_t(text.size())), options.maxAttributes);
        return;
    }
    // The quick proof needs a limit of at least kBlock - 2 (62): a stretch that begins and ends
    // within one block, up to kBlock - 1 bytes long, is never counted.
    if (options.maxAttributes + 1 >= kBlock - 1 && stretchesWithinLimit(xml.constData(), xml.size(), options.maxAttributes))
        return;
    walkStartTags(std::string_view(xml.constData(), std::size_t(xml.size())), options.maxAttributes);
}

} // namespace platform::soap
