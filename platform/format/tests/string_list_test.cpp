/*
 * Pins down how StringList treats lines of the form name=value: splitting and joining text, lookup
 * by name, replacement and removal, and the refusal of bad indexes. Three of the five tests start
 * from the same parameter block, and the others build their own lists.
 */
#include "platform/format/string_list.h"

#include "qstring_printer.h"

#include <gtest/gtest.h>

#include <stdexcept>

using platform::fmt::StringList;

namespace {

// Parameter lines as the session hand-over builds them.
StringList sessionParameters()
{
    StringList list;
    // The tests below rely on these positions: LANGUAGE at 0, its duplicate at 2, the line without
    // '=' at 3, and at 4 a value that itself holds '='.
    list.setText("LANGUAGE=3\r\nSERVER NAME=ORA\r\nlanguage=1\r\nNOEQUALS\r\nPASSWORD=a=b\r\nEMPTY=\r\n");
    return list;
}

TEST(StringList, LooksUpValuesByNameIgnoringCaseFirstLineWins)
{
    const StringList list = sessionParameters();
    ASSERT_EQ(list.count(), 6);
    EXPECT_EQ(list.value("LANGUAGE"), "3");
    EXPECT_EQ(list.value("Language"), "3");
    EXPECT_EQ(list.indexOfName("language"), 0);
    EXPECT_EQ(list.value("server name"), "ORA");
    EXPECT_EQ(list.value("PASSWORD"), "a=b");
    EXPECT_EQ(list.value("EMPTY"), "");
    // An absent name and an empty value both read as "", so only indexOfName, with -1, tells them
    // apart.
    EXPECT_EQ(list.value("DEFAULT COMPANY"), "");
    EXPECT_EQ(list.indexOfName("DEFAULT COMPANY"), -1);
    // a line without '=' has no name, so its text is not a name either
    EXPECT_EQ(list.indexOfName("NOEQUALS"), -1);
    EXPECT_EQ(list.name(3), "");
    EXPECT_EQ(list.name(1), "SERVER NAME");
    EXPECT_EQ(list.valueFromIndex(4), "a=b");
    // names are not trimmed
    EXPECT_EQ(list.indexOfName(" LANGUAGE"), -1);
}

TEST(StringList, TextEndsEveryLineWithCrLf)
{
    StringList list;
    EXPECT_EQ(list.text(), "");
    list.add("A=1");
    list.add("");
    list.add("B");
    EXPECT_EQ(list.text(), "A=1\r\n\r\nB\r\n");

    StringList copy;
    copy.setText(list.text());
    EXPECT_EQ(copy.lines(), list.lines());
}

TEST(StringList, SetTextSplitsOnCrLfLfAndCr)
{
    const std::pair<const char*, QStringList> cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"\r\n", {""}},
        {"a\n\r\nb", {"a", "", "b"}},
    };
    for (const auto& [text, expected] : cases) {
        StringList list;
        // The old line must be gone after setText, even for the empty text, which leaves no lines
        // at all.
        list.add("old");
        list.setText(text);
        EXPECT_EQ(list.lines(), expected) << text;
    }
}

TEST(StringList, SetValueReplacesAddsAndRemoves)
{
    StringList list = sessionParameters();
    // The first match is rewritten in place with the caller's spelling of the name; the duplicate
    // at 2 stays.
    list.setValue("language", "2");
    EXPECT_EQ(list[0], "language=2");
    EXPECT_EQ(list[2], "language=1");
    list.setValue("USER NAME", "tolva");
    EXPECT_EQ(list[list.count() - 1], "USER NAME=tolva");
    // An empty value removes the line, whereas setText keeps one such as EMPTY=.
    list.setValue("SERVER NAME", "");
    EXPECT_EQ(list.indexOfName("SERVER NAME"), -1);
    list.clear();
    EXPECT_EQ(list.count(), 0);
}

TEST(StringList, RefusesIndexesOutsideTheList)
{
    const StringList list = sessionParameters();
    EXPECT_THROW(list[-1], std::out_of_range);
    EXPECT_THROW(list[6], std::out_of_range);
    EXPECT_THROW(list.name(6), std::out_of_range);
    EXPECT_THROW(list.valueFromIndex(-1), std::out_of_range);
    EXPECT_THROW(StringList()[0], std::out_of_range);
}

} // namespace
