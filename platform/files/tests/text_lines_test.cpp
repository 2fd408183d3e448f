#include "platform/files/ini_line.h"
#include "platform/files/text_lines.h"
#include "platform/format/tests/qstring_printer.h"

#include <QBuffer>
#include <QByteArray>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::files::IniLine;
using platform::files::TextEncoding;
using platform::files::TextFileError;
using platform::files::TextLines;

// The texts of the lines of `bytes`, then "error: " and the error's words when reading stopped.
QStringList linesOf(QByteArray bytes, TextLines::Limits limits = {})
{
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    TextLines lines(device, limits);
    QStringList texts;
    try {
        while (lines.next())
            texts << lines.text() + (lines.whole() ? "" : " (cut)");
    } catch (const TextFileError& error) {
        texts << QStringLiteral("error: ") + QString::fromStdString(error.what());
    }
    return texts;
}

// The bytes of `text` in UTF-16 or UTF-32, after their byte-order mark.
QByteArray encoded(std::u32string_view text, int width, bool bigEndian)
{
    QByteArray bytes;
    const auto unit = [&](char32_t value) {
        for (int b = 0; b < width; ++b)
            bytes += char(value >> (8 * (bigEndian ? width - 1 - b : b)) & 0xFF);
    };
    unit(0xFEFF);
    for (const char32_t c : text) {
        if (width == 2 && c > 0xFFFF) {
            unit(0xD800 + ((c - 0x10000) >> 10));
            unit(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            unit(c);
        }
    }
    return bytes;
}

// LF, CR LF and CR end a line wherever they stand; a line end at the very end adds no line.
TEST(TextLines, EveryLineEndEndsALineWhereverItStands)
{
    const struct {
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"\n", {""}},
        {"a", {"a"}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
        {"GridNoData=Sin datos\rB=2\n", {"GridNoData=Sin datos", "B=2"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\n\nb\r\r", {"a", "", "b", ""}},
        {"\r\n\r\n", {"", ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(linesOf(c.bytes), c.lines) << c.bytes.toStdString();
}

// Without a byte-order mark each line is read on its own: UTF-8 when its bytes are, otherwise
// Windows-1252. A mark names the encoding of every line, and a line that breaks it is refused,
// naming the line.
TEST(TextLines, AMarkDecidesTheWholeFileAndWithoutOneEachLineIsReadOnItsOwn)
{
    const struct {
        const char* what;
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"a UTF-8 line and a Windows-1252 line", "A\xc3\xa7\xc3\xa3o\nA\xe7\xe3o2024\n", {"Ação", "Ação2024"}},
        {"a stray byte spoils its own line only", "Informaci\xc3\xb3n\nX\xff\nN\xc3\xa3o\n", {"Información", "Xÿ", "Não"}},
        {"the dash and the euro sign of the code page", "PAGADOR \x96 LTDA \x80", {"PAGADOR – LTDA €"}},
        {"a last character cut short", "A\xc3\xa7\xc3\xa3o\nA\xc3", {"Ação", "AÃ"}},
        {"an overlong form is no UTF-8", "\xe0\x80\xaf", {"à€¯"}},
        {"a UTF-8 mark", "\xef\xbb\xbf" "A\xc3\xa7\xc3\xa3o\r\nB", {"Ação", "B"}},
        {"a UTF-8 mark over a Windows-1252 line", "\xef\xbb\xbf" "A\nA\xe7\xe3o\nB", {"A", "error: line 2 is not UTF-8 text"}},
        {"a UTF-8 mark over a character cut short", "\xef\xbb\xbf" "A\n\xe2\x82", {"A", "error: line 2 is not UTF-8 text"}},
        {"a mark on a later line is a character of it", "A\n\xef\xbb\xbf" "B", {"A", QStringLiteral("\uFEFFB")}},
        {"as is a second mark", "\xef\xbb\xbf\xef\xbb\xbf" "A", {QStringLiteral("\uFEFFA")}},
        {"UTF-16LE", encoded(U"A\u00e7\r\nB\U0001F600\rC", 2, false), {"Aç", "B😀", "C"}},
        {"UTF-16BE", encoded(U"A\u20ac\nB", 2, true), {"A€", "B"}},
        {"UTF-32LE", encoded(U"A\u00e7\r\nB\U0001F600", 4, false), {"Aç", "B😀"}},
        {"UTF-32BE", encoded(U"A\nB\u0301", 4, true), {"A", "B\u0301"}},
        {"a lone surrogate", encoded(U"A\nB\xd800\nC", 2, false), {"A", "error: line 2 is not UTF-16LE text"}},
        {"a swapped pair", encoded(U"A\n\xde00\xd83d", 2, true), {"A", "error: line 2 is not UTF-16BE text"}},
        {"a byte without its partner", encoded(U"A\n", 2, false) + 'x', {"A", "error: line 2 is not UTF-16LE text"}},
        {"a UTF-32 value past U+10FFFF", encoded(U"A\n", 4, false) + QByteArray("\x00\x00\x11\x00", 4),
         {"A", "error: line 2 is not UTF-32LE text"}},
        {"a UTF-32 surrogate", encoded(U"A\nB", 4, true) + QByteArray("\x00\x00\xd8\x00", 4), {"A", "error: line 2 is not UTF-32BE text"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(linesOf(c.bytes), c.lines) << c.what;
}

// A line of ASCII is read as its bytes without decoding, found eight bytes at a time: a byte of
// the code page at any place of a word, the first or the last, makes the line Windows-1252 (or
// UTF-8) all the same.
TEST(TextLines, ABytePastAsciiAnywhereInTheLineIsSeen)
{
    for (qsizetype at = 0; at < 24; ++at) {
        QByteArray line(24, 'a');
        line[at] = '\x96'; // the code page's dash
        QString expected(24, u'a');
        expected[at] = QChar(0x2013);
        EXPECT_FALSE(platform::files::isAscii(line)) << at;
        EXPECT_EQ(platform::files::lineText(line, TextEncoding::ByLine), expected) << at;
        EXPECT_EQ(linesOf(line + "\r\n"), QStringList{expected}) << at;
    }
    EXPECT_EQ(linesOf("K=12345\x96" "6"), QStringList{QString::fromUtf8("K=12345–6")});
}

// What going through a file costs, counted: a block of 64 KiB at a time, and of each line only
// its line end looked at one by one (the system's fast search passes over the rest).
TEST(TextLines, AFileIsReadInBlocksAndOnlyItsLineEndsAreLookedAt)
{
    const struct {
        const char* what;
        const char* end;
        qint64 blocks;
    } cases[] = {
        {"CR LF: 3,000 lines of 102 bytes, 306,000 bytes", "\r\n", 5},
        {"LF: 3,000 lines of 101 bytes, 303,000 bytes", "\n", 5},
        {"CR: the same", "\r", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray bytes;
        for (int i = 0; i < 3000; ++i)
            bytes += QByteArray(100, 'a') + c.end;
        QBuffer device(&bytes);
        device.open(QIODevice::ReadOnly);
        TextLines lines(device);
        qint64 count = 0;
        while (lines.next())
            ++count;
        EXPECT_EQ(count, 3000);
        EXPECT_EQ(lines.blocksRead(), c.blocks);
        // A CR that ends a block is looked at again with the next one, to see whether an LF follows.
        EXPECT_GE(lines.unitsLookedAt(), 3000);
        EXPECT_LE(lines.unitsLookedAt(), 3000 + c.blocks);
    }
}

// Where each line lies in the file and how far the reading has got, line end included.
TEST(TextLines, EachLineKnowsWhereItLiesAndHowFarTheFileIsRead)
{
    QByteArray bytes("\xef\xbb\xbf" "ab\r\ncde\rf");
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    TextLines lines(device);
    std::vector<std::pair<qint64, qint64>> seen;
    while (lines.next())
        seen.emplace_back(lines.offset(), lines.consumed());
    EXPECT_EQ(seen, (std::vector<std::pair<qint64, qint64>>{{3, 7}, {7, 11}, {11, 12}}));
    EXPECT_EQ(lines.encoding(), TextEncoding::Utf8);
}

// The file is read a block of 64 KiB at a time: a CR LF, a UTF-8 sequence or a UTF-16 unit split
// between two blocks, and a line longer than a block, read as any other.
TEST(TextLines, WhatTheBlocksSplitIsReadWhole)
{
    constexpr qsizetype kBlock = 64 * 1024;
    const QString ys(kBlock - 1, u'y');
    EXPECT_EQ(linesOf(QByteArray(kBlock - 1, 'y') + "\r\nb"), (QStringList{ys, "b"}));
    EXPECT_EQ(linesOf(QByteArray(kBlock - 1, 'y') + "\r\r\nb"), (QStringList{ys, "", "b"}));
    EXPECT_EQ(linesOf(QByteArray(kBlock - 1, 'y') + "\xc3\xa7\n"), (QStringList{ys + u'ç'}));
    // The mark and the z's fill the first block but for its last unit, the CR.
    const QByteArray utf16 = encoded(std::u32string((kBlock - 4) / 2, U'z') + U"\r\nb", 2, false);
    EXPECT_EQ(linesOf(utf16), (QStringList{QString((kBlock - 4) / 2, u'z'), "b"}));
    const QByteArray longer(3 * kBlock + 5, 'x');
    EXPECT_EQ(linesOf("a\n" + longer + "\r\nb"), (QStringList{"a", QString::fromLatin1(longer), "b"}));
}

// A line longer than its limit is handed out cut, as not whole, without the rest being read; a
// line at the limit is whole. A file longer than its limit, counted as it is read, is refused.
TEST(TextLines, LinesAndFilesPastTheirLimits)
{
    EXPECT_EQ(linesOf("abcd\nabcde\nab", {.mostLineBytes = 4}), (QStringList{"abcd", "abcd (cut)", "e", "ab"}));
    EXPECT_EQ(linesOf(encoded(U"abc", 2, false), {.mostLineBytes = 5}), (QStringList{"ab (cut)", "c"}));

    QByteArray device(32 * 1024 * 1024, 'A');
    QBuffer buffer(&device);
    buffer.open(QIODevice::ReadOnly);
    TextLines endless(buffer, {.mostLineBytes = 512});
    ASSERT_TRUE(endless.next());
    EXPECT_FALSE(endless.whole());
    EXPECT_EQ(endless.bytes().size(), 512);
    EXPECT_LT(buffer.pos(), 1024 * 1024) << "the long line was read on";

    EXPECT_EQ(linesOf("abc\nde\n", {.mostFileBytes = 7}), (QStringList{"abc", "de"}));
    EXPECT_EQ(linesOf("abc\nde\nf", {.mostFileBytes = 7}), QStringList{"error: it is larger than 7 bytes"});
    EXPECT_EQ(linesOf(QByteArray(2 * 1024 * 1024 + 1, 'x'), {.mostFileBytes = 2 * 1024 * 1024}),
              QStringList{"error: it is larger than 2 MiB"});
}

TEST(TextLines, TheLinesOfATextEndAsTheLinesOfAFile)
{
    const std::pair<QString, QStringList> cases[] = {
        {"", {}},
        {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
        {"[Spanish]\rGridNoData=Sin datos\r\n", {"[Spanish]", "GridNoData=Sin datos"}},
        {"a\r\r\n\n", {"a", "", ""}},
    };
    for (const auto& [text, expected] : cases) {
        QStringList lines;
        for (const QStringView line : platform::files::splitLines(text))
            lines << line.toString();
        EXPECT_EQ(lines, expected) << text.toStdString();
    }
}

// A value is the text after the first "=" as written, without the blanks around it: no
// character in it is special.
TEST(IniLine, SectionsEntriesAndTheRest)
{
    const struct {
        QString line;
        IniLine::Kind kind;
        QString name;
        QString value;
    } cases[] = {
        {"[Connection]", IniLine::Kind::Section, "Connection", ""},
        {"  [ Role ]  ", IniLine::Kind::Section, "Role", ""},
        {"Password=abc,def", IniLine::Kind::Entry, "Password", "abc,def"},
        {"Password = abc;def ", IniLine::Kind::Entry, "Password", "abc;def"},
        {"Password=ab\\cd", IniLine::Kind::Entry, "Password", "ab\\cd"},
        {"Password=ab\"cd\"", IniLine::Kind::Entry, "Password", "ab\"cd\""},
        {"Password=a=b", IniLine::Kind::Entry, "Password", "a=b"},
        {"\tServerName=/dados/empresa,filial;2/tolva.db\t", IniLine::Kind::Entry, "ServerName", "/dados/empresa,filial;2/tolva.db"},
        {"Password=", IniLine::Kind::Entry, "Password", ""},
        {"; Password=x", IniLine::Kind::None, "", ""},
        {"# Password=x", IniLine::Kind::None, "", ""},
        {"=x", IniLine::Kind::None, "", ""},
        {"[Role", IniLine::Kind::None, "", ""},
        {"", IniLine::Kind::None, "", ""},
    };
    for (const auto& c : cases) {
        const IniLine line = platform::files::iniLine(c.line);
        EXPECT_EQ(line.kind, c.kind) << c.line.toStdString();
        EXPECT_EQ(line.name.toString(), c.name) << c.line.toStdString();
        EXPECT_EQ(line.value.toString(), c.value) << c.line.toStdString();
    }
}

} // namespace
