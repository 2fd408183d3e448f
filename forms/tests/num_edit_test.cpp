/*
 * Drives a numeric line edit with key events, focus changes and direct calls, using a comma for
 * decimals and a point for thousands. The fixture puts the edit, already focused, beside a plain
 * line edit in an active window, so a test can move the focus away and back. A refusal shows up as
 * a count in a shared beep counter, which the table-driven key tests set back to zero once the
 * text is prepared. Typing comes first, then parsing and formatting, then the range check on
 * leaving, and last the hook that sees a key ahead of the filter.
 */
#include "forms/num_edit.h"
#include "forms_test_support.h"
#include "platform/format/format_settings.h"

#include <QLineEdit>
#include <QVBoxLayout>

using quadrel::TNumEdit;
using quadrel::testing::showActive;

namespace {

class NumEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The expected texts below are all written with these two separators, so they are fixed
        // here instead of depending on the settings of the machine.
        platform::fmt::formatSettings().decimalSeparator = ',';
        platform::fmt::formatSettings().thousandSeparator = '.';
        auto* layout = new QVBoxLayout(&window);
        edit = new TNumEdit(&window);
        other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        // The counter takes the place of the sound, which lets a test tell a refused key from one
        // that merely changed nothing.
        edit->setBeep([this] { ++beeps; });
        // Focus is given only inside an active window. When this assertion fails, the test body
        // does not run.
        ASSERT_TRUE(showActive(window));
        edit->setFocus();
        QApplication::processEvents();
    }

    // Puts text and caret as a user would leave them, without running the key filter.
    void prepare(const QString& text, int caret)
    {
        // setText leaves the caret at the end, so the caret has to be placed after it.
        edit->setText(text);
        edit->deselect();
        edit->setCursorPosition(caret);
    }

    // Parent of both edits and the layout, so it deletes them; the raw pointers below own nothing.
    QWidget window;
    TNumEdit* edit = nullptr;
    QLineEdit* other = nullptr;
    int beeps = 0;
};

struct KeyCase {
    const char* name;
    int decimals;
    const char* text;
    int caret;      // -1: the whole text selected
    const char* keys;
    const char* expected;
    int expectedBeeps;
};

TEST_F(NumEditTest, KeySequences)
{
    // Two rows need tracing. "12,50" with the caret at 3 takes the 7 as "12,750" and loses the
    // last digit, giving "12,75". "12,5" with the caret at 1 keeps its text when the comma is
    // typed, but the caret jumps behind the existing comma, so the 9 lands before the 5: "12,95".
    const KeyCase cases[] = {
        {"digit at the end of full decimals beeps", 2, "12,50", 5, "3", "12,50", 1},
        {"digit behind the comma makes room", 2, "12,50", 3, "7", "12,75", 0},
        {"point types the decimal separator", 2, "12", 2, ".5", "12,5", 0},
        {"second separator moves behind the first", 2, "12,5", 1, ",9", "12,95", 0},
        {"separator with 0 decimals beeps", 0, "12", 2, ",", "12", 1},
        {"minus on a positive value", 2, "15", 1, "-", "-15", 0},
        {"minus on a negative value", 2, "-15", 2, "-", "15", 0},
        {"minus on zero changes nothing", 2, "0", 1, "-", "0", 0},
        {"minus over a whole selection replaces it", 2, "15", -1, "-", "-", 0},
        {"letter beeps", 2, "15", 2, "a", "15", 1},
        {"nothing goes before the minus sign", 2, "-15", 0, "7", "-15", 1},
        {"separator cuts the digits beyond the decimals", 2, "12345", 2, ",", "12,34", 0},
        {"typing over a selection", 2, "99", -1, "42", "42", 0},
    };
    for (const KeyCase& c : cases) {
        // Changing the decimals rewrites the text from the value, so this must come before the
        // text of the case is set.
        edit->setDecimals(c.decimals);
        if (c.caret < 0) {
            edit->setText(c.text);
            edit->selectAll();
        } else {
            prepare(c.text, c.caret);
        }
        // Cleared after the preparation, so that only the typed keys are counted.
        beeps = 0;
        QTest::keyClicks(edit, c.keys);
        EXPECT_EQ(edit->text(), QString(c.expected)) << c.name;
        EXPECT_EQ(beeps, c.expectedBeeps) << c.name;
    }
}

// The caret starts between the 5 and the first 0. The sign adds one character in front, so the
// same place is now position 3.
TEST_F(NumEditTest, MinusKeepsTheCaretOnTheSameDigit)
{
    prepare("1500", 2);
    QTest::keyClick(edit, '-');
    EXPECT_EQ(edit->text(), "-1500");
    EXPECT_EQ(edit->cursorPosition(), 3);
}

TEST_F(NumEditTest, BackspaceNeverDropsADigitItWasNotAskedTo)
{
    struct Case {
        const char* text;
        int caret;
        const char* expected;
    };
    const Case cases[] = {
        {"12,50", 5, "12,5"}, // at the end: the last digit goes
        {"12,50", 4, "12,0"}, // inside the decimals: only the digit before the caret goes
        {"12,50", 3, "1250"}, // behind the separator: the separator goes, the digits stay
    };
    for (const Case& c : cases) {
        prepare(c.text, c.caret);
        beeps = 0;
        QTest::keyClick(edit, Qt::Key_Backspace);
        EXPECT_EQ(edit->text(), QString(c.expected)) << c.text << " caret " << c.caret;
        EXPECT_EQ(beeps, 0);
    }
}

// Nothing is selected, so the copy itself has no effect to check. The point is that a key with
// Ctrl is neither refused with a beep nor taken as input.
TEST_F(NumEditTest, ClipboardKeysPassAndKeepTheDigits)
{
    prepare("12,50", 4);
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "12,50");
    EXPECT_EQ(beeps, 0);
}

// Anything but digits, a minus sign and the first comma is skipped. In "-1.234,5,6" the second
// comma is dropped but its digit stays, which gives -1234.56. Text without digits yields 0 and
// raises no error.
TEST_F(NumEditTest, ParseTextReadsDigitsAndTheFirstSeparator)
{
    EXPECT_DOUBLE_EQ(TNumEdit::ParseText("R$ 1.234,56"), 1234.56);
    EXPECT_DOUBLE_EQ(TNumEdit::ParseText("-1.234,5,6"), -1234.56);
    EXPECT_DOUBLE_EQ(TNumEdit::ParseText("abc"), 0.0);
    EXPECT_DOUBLE_EQ(TNumEdit::ParseText("-"), 0.0);
    EXPECT_DOUBLE_EQ(TNumEdit::ParseText(""), 0.0);
}

// The edit has the focus here, so text() is the plain form while formattedText() gives the grouped
// one. With 0 decimals the value is rounded, not cut: 1234567.891 becomes 1234568.
TEST_F(NumEditTest, ShowsSeparatorsOnlyWithoutFocus)
{
    edit->setDecimals(2);
    edit->setValue(1234567.891);
    EXPECT_EQ(edit->text(), "1234567,89");
    EXPECT_EQ(edit->formattedText(), "1.234.567,89");
    edit->setShowSeparator(false);
    EXPECT_EQ(edit->formattedText(), "1234567,89");
    edit->setDecimals(0);
    EXPECT_EQ(edit->text(), "1234568");
}

TEST_F(NumEditTest, FocusShowsThePlainValueSelected)
{
    // The fixture already focused the edit, so the focus has to leave first for a real entry to
    // happen.
    other->setFocus();
    QApplication::processEvents();
    edit->setText("1.234,5");
    int entered = 0;
    QObject::connect(edit, &TNumEdit::entered, [&] { ++entered; });
    edit->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(edit->text(), "1234,50");
    EXPECT_EQ(edit->selectedText(), "1234,50");
    EXPECT_EQ(entered, 1);
}

struct RangeCase {
    double min;
    double max;
    double value;
    bool passes;
};

// With both bounds at 0 there is no check, so -99 passes. Once one bound is set, a lower bound of
// 0 counts: 0 to 10 rejects -1.
TEST_F(NumEditTest, RangeChecks)
{
    const RangeCase cases[] = {
        {1, 10, 11, false}, {1, 10, 10, true}, {1, 10, 0.5, false}, {0, 0, -99, true},
        // A lower bound alone: the upper bound left at 0 does not reject larger values.
        {1, 0, 5, true}, {1, 0, 0, false}, {0, 10, -1, false}, {-5, 0, -3, true},
    };
    for (const RangeCase& c : cases) {
        edit->setMinValue(c.min);
        edit->setMaxValue(c.max);
        edit->setValue(c.value);
        EXPECT_EQ(edit->ValidateRange(), c.passes) << c.min << ".." << c.max << " value " << c.value;
    }
}

TEST_F(NumEditTest, LeavingOutOfRangeKeepsTheFocusAndSkipsExit)
{
    edit->setMinValue(1);
    edit->setMaxValue(10);
    edit->setValue(11);
    int exits = 0;
    int outOfRange = 0;
    QObject::connect(edit, &TNumEdit::exited, [&] { ++exits; });
    other->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // The focus comes back through the event loop, and a second pass gives events queued during
    // the first one their turn.
    QApplication::processEvents();
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), edit->text());

    // With a handler set, the handler is told instead of the beep sounding, so the beep count
    // stays at 1.
    edit->OnOutOfRange = [&](QObject* sender) {
        EXPECT_EQ(sender, edit);
        ++outOfRange;
    };
    other->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(outOfRange, 1);
    EXPECT_EQ(beeps, 1);

    // The focus is put back explicitly, so the last attempt starts from the edit whatever the
    // handler case left behind.
    edit->setFocus();
    edit->setValue(5);
    other->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(other->hasFocus());
}

// The hook receives the key by reference before the filter sees it. A null character cancels the
// key without a beep, and the x arrives at the filter as a 1, so "9x2" leaves "12".
TEST_F(NumEditTest, OnKeyPressMayCancelOrReplaceAKey)
{
    edit->OnKeyPress = [](QObject*, QChar& key) {
        if (key == QLatin1Char('9'))
            key = QChar();
        else if (key == QLatin1Char('x'))
            key = QLatin1Char('1');
    };
    prepare("", 0);
    QTest::keyClicks(edit, "9x2");
    EXPECT_EQ(edit->text(), "12");
    EXPECT_EQ(beeps, 0);
}

} // namespace
