// The input check the readers run before parsing, on its own: an element over the attribute limit
// is refused with its place wherever it stands (after texts without markup of any length, at the
// end of the input), an element at the limit is not, and inputs whose bytes are no characters of
// their own (UTF-16) are checked in their characters.
#include "platform/soap/errors.h"
#include "platform/soap/limits.h"
#include "platform/soap/xml_reader.h"

#include <QStringConverter>

#include <gtest/gtest.h>

namespace {

using namespace platform::soap;

std::string verdictOn(const QByteArray& xml, int limit = kDefaultMaxAttributes)
{
    try {
        MessageReader::checkInput(xml, ReadOptions{.maxAttributes = limit});
    } catch (const XmlReadError& e) {
        return e.what();
    }
    return "passed";
}

QByteArray attributes(int count, const QByteArray& value = "v")
{
    QByteArray list;
    for (int i = 0; i < count; ++i)
        list += " a" + QByteArray::number(i) + "=\"" + value + "\"";
    return list;
}

// Texts of every length up to a few hundred bytes put the element's '<' at every place of the
// blocks the check looks at, and the stretches before it across one or more of them; whitespace
// after the document, or none, puts the following tags in a whole block or in the bytes after
// the last whole one.
TEST(InputCheck, FindsTheElementOverTheLimitAfterATextOfAnyLength)
{
    struct Case {
        const char* what;
        QByteArray (*element)(int limit);
        QByteArray after;
        bool refused;
    };
    const Case cases[] = {
        {"one attribute more than the limit", [](int limit) { return "<e" + attributes(limit + 1) + "/>"; }, "</r>", true},
        {"one attribute more than the limit, the input ending with the tag",
         [](int limit) { return "<e" + attributes(limit + 1) + ">"; }, "", true},
        {"one '=' more than the limit in a malformed tag", [](int limit) { return "<e " + QByteArray(limit + 1, '=') + "/>"; },
         "</r>", true},
        {"one '=' more than the limit right after a '<'", [](int limit) { return "<" + QByteArray(limit + 1, '='); }, "</r>", true},
        {"as many attributes as the limit", [](int limit) { return "<e" + attributes(limit) + "/>"; }, "</r>", false},
        {"as many attributes as the limit, their values holding '='", [](int limit) { return "<e" + attributes(limit, "a=b") + "/>"; },
         "</r>", false},
    };
    for (const int limit : {2, 61, 62, 63, 100, 256}) {
        for (const Case& c : cases) {
            for (const int length : {0, 1, 2, 30, 59, 60, 61, 62, 63, 64, 65, 100, 126, 127, 128, 129, 190, 191, 192, 255, 256,
                                     257, 258, 300, 1000}) {
                for (const int trailing : {0, 70}) {
                    // The text holds more '=' than the limit once it is long enough.
                    QByteArray text;
                    while (text.size() < length)
                        text += "k=v;";
                    text.truncate(length);
                    const QByteArray xml = "<r>" + text + c.element(limit) + c.after + QByteArray(trailing, ' ');
                    const std::string expected = c.refused ? "an element with more than " + std::to_string(limit)
                            + " attributes (line 1, column " + std::to_string(4 + length) + ")"
                                                           : "passed";
                    EXPECT_EQ(verdictOn(xml, limit), expected)
                        << c.what << ", limit " << limit << ", after a text of " << length << " bytes, " << trailing << " after";
                }
            }
        }
    }
}

// In UTF-16 a character's bytes may be those of '<' or '"': here a name holds the one, the values
// the other, and the element still carries more attributes than the limit. The place is the
// character's.
TEST(InputCheck, ChecksWideCharactersAsTheReaderDecodesThem)
{
    auto utf16 = [](const QByteArray& utf8) {
        QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
        return QByteArray(encoder.encode(QString::fromUtf8(utf8)));
    };
    const QByteArray quoteByte = "\xe3\x80\xa2"; // U+3022, its bytes those of '"' and '0'
    const QByteArray lessThanBytes = "\xe3\xb0\xbc"; // U+3C3C, its bytes those of "<<"
    ASSERT_TRUE(utf16(quoteByte).contains('"') && utf16(lessThanBytes).contains("<<"));
    EXPECT_EQ(verdictOn(utf16("<r" + attributes(300, lessThanBytes) + "/>")),
              "an element with more than 256 attributes (line 1, column 1)");
    EXPECT_EQ(verdictOn(utf16("<r>\n <e b" + quoteByte + "=\"\"" + attributes(300) + "/></r>")),
              "an element with more than 256 attributes (line 2, column 2)");
    EXPECT_EQ(verdictOn(utf16("<r>\n <e b" + quoteByte + "=\"\"" + attributes(255, lessThanBytes) + "/></r>")), "passed");
}

} // namespace
