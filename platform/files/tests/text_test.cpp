/*
 * Checks two functions on raw bytes: one reports where UTF-8 breaks, the other turns Windows-1252
 * into a QString. The UTF-8 cases run from a table of byte strings and expected offsets. The
 * Windows-1252 cases compare against written-out characters first, then all 256 byte values
 * against Qt's own decoder where it has one.
 */
#include "platform/files/utf8_text.h"
#include "platform/files/windows_1252.h"
#include "platform/format/tests/qstring_printer.h"

#include <QByteArray>
#include <QStringDecoder>
#include <gtest/gtest.h>

namespace {

using platform::files::firstInvalidUtf8Byte;
using platform::files::fromWindows1252;

// Where UTF-8 breaks: the offset of the first byte of the sequence at fault, or -1 for
// well-formed text.
TEST(Utf8Text, TheFirstByteOfASequenceThatIsNoUtf8IsFound)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        // Counts bytes, not characters: in C3 A7 C3 A3 6F FF three good characters fill bytes 0 to
        // 4, so the fault is at 5.
        qsizetype invalid;
    };
    // An ASCII byte after an escape is written \x41 rather than A, since a hex escape swallows
    // every hex digit that follows it. Bytes holding a zero need their length given, or the
    // QByteArray would end at the zero.
    const Case cases[] = {
        {"plain ASCII", "Sem dados", -1},
        {"every length of sequence", "\xc3\xa7 \xe2\x82\xac \xf0\x9f\x98\x80", -1},
        {"the edges of each range", "\xc2\x80\xdf\xbf\xe0\xa0\x80\xed\x9f\xbf\xee\x80\x80\xef\xbf\xbf\xf0\x90\x80\x80\xf4\x8f\xbf\xbf",
         -1},
        {"a zero byte is no fault of the encoding", QByteArray("a\0b", 3), -1},
        {"a continuation byte alone", "ab\x80", 2},
        {"a two-byte overlong form", "a\xc0\xaf", 1},
        {"C1, a two-byte overlong lead", "a\xc1\xbf", 1},
        {"a three-byte overlong form", "ab\xe0\x80\xaf", 2},
        {"the longest three-byte overlong form", "\xe0\x9f\xbf", 0},
        {"a four-byte overlong form", "\xf0\x8f\xbf\xbf", 0},
        {"a surrogate", "x\xed\xa0\x80", 1},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", 0},
        {"a lead byte past F4", "\xf5\x80\x80\x80", 0},
        {"a third byte above BF", "\xe2\x82\xc0", 0},
        {"a third byte below 80", "\xe2\x82\x41", 0},
        {"a fourth byte above BF", "\xf0\x9f\x98\xc0", 0},
        {"a fourth byte below 80", "\xf0\x9f\x98\x41", 0},
        {"a second byte above BF", "\xc3\xc0", 0},
        {"a sequence cut short by the end", "\xc3\xa7\xe2\x82", 2},
        {"a sequence cut short by ASCII", "\xe2\x82 ", 0},
        {"the fault after good sequences", "\xc3\xa7\xc3\xa3o\xff", 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(firstInvalidUtf8Byte(c.bytes), c.invalid) << c.what;
}

// Windows-1252 is Latin-1 but for 0x80-0x9F; its five unassigned bytes are the control characters
// of the same number.
TEST(Windows1252, EachByteIsItsCharacterOfTheCodePage)
{
    EXPECT_EQ(fromWindows1252("N\xe3o h\xe1 dados"), QStringLiteral("Não há dados"));
    EXPECT_EQ(fromWindows1252("\x80 \x85 \x91\x92 \x93\x94 \x96\x97 \x8a\x9a \x8c\x9c \x8e\x9e \x9f \x83 \x88\x98 \x99 \x89 \x86\x87 \x95 \x8b\x9b \x82\x84"),
              QStringLiteral("€ … ‘’ “” –— Šš Œœ Žž Ÿ ƒ ˆ˜ ™ ‰ †‡ • ‹› ‚„"));
    EXPECT_EQ(fromWindows1252("\x81\x8d\x8f\x90\x9d"), QStringLiteral("\u0081\u008d\u008f\u0090\u009d"));
    // The bytes on either side of the 0x80-0x9F block, and the last byte of all, keep their own
    // number.
    EXPECT_EQ(fromWindows1252("\x7f\xa0\xff"), QStringLiteral("\u007f\u00a0\u00ff"));
    EXPECT_EQ(fromWindows1252(QByteArray("a\0b", 3)), QStringView(u"a\0b", 3).toString());

    // Every byte as the system's own code-page tables read it, where Qt has them (ICU).
    QStringDecoder system("windows-1252");
    // Without that decoder the test ends here as passed, on the fixed expectations above alone.
    if (!system.isValid())
        return;
    // The counter is an int because a char could not reach 256 to end the loop.
    QByteArray every;
    for (int byte = 0; byte < 256; ++byte)
        every += char(byte);
    EXPECT_EQ(fromWindows1252(every), QString(system.decode(every)));
}

} // namespace
