/*
 * A line edit for numbers whose text is its only store of the value: Value parses the text and
 * setValue writes it. While focused it shows plain digits, and without focus paintEvent draws a
 * formatted version that never enters the text. Keys pass through KeyPress, whose steps may
 * change, swallow or make room for a character before it is inserted. Leaving the field checks the
 * range and brings the focus back if the value is outside it.
 */
#include "forms/num_edit.h"

#include "platform/format/format_settings.h"
#include "platform/format/number_format.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QTimer>

namespace quadrel {

namespace {

// keyPressEvent maps shortcuts to these control characters, so that OnKeyPress and the filters
// receive one QChar whatever the key.
constexpr QChar Backspace(8);
constexpr QChar CopyKey(3);
constexpr QChar PasteKey(22);
constexpr QChar CutKey(24);

} // namespace

TNumEdit::TNumEdit(QWidget* parent)
    : QLineEdit(parent)
    , beep_([] { QApplication::beep(); })
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

QChar TNumEdit::decimalSeparator() const
{
    return platform::fmt::formatSettings().decimalSeparator;
}

// Characters that are neither digits nor the first separator are skipped: with a comma as
// separator, "1.234,56" gives 1234.56. The leading "0" makes an empty text 0, and a lone "-" stays
// a plain 0. A minus counts only as the very first character.
double TNumEdit::ParseText(const QString& text)
{
    const QChar separator = platform::fmt::formatSettings().decimalSeparator;
    QString digits = QStringLiteral("0");
    bool separatorSeen = false;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits += c;
        } else if (c == separator && !separatorSeen) {
            digits += QLatin1Char('.');
            separatorSeen = true;
        }
    }
    const double number = digits.toDouble();
    if (digits != QLatin1String("0") && text.startsWith(QLatin1Char('-')))
        return -number;
    return number;
}

QString TNumEdit::plainText(double value) const
{
    QString text = QString::number(value, 'f', decimals_);
    // -0.004 with two decimals prints as "-0.00". This runs before the point is replaced;
    // ParseText may skip the point, which does not matter when testing for zero.
    if (ParseText(text) == 0 && text.startsWith(QLatin1Char('-')))
        text.remove(0, 1); // no "-0,00"
    text.replace(QLatin1Char('.'), decimalSeparator());
    return text;
}

QString TNumEdit::formattedText() const
{
    if (!showSeparator_)
        return plainText(Value());
    QString mask = QStringLiteral("#,##0");
    if (decimals_ > 0)
        mask += QLatin1Char('.') + QString(decimals_, QLatin1Char('0'));
    return platform::fmt::formatFloat(mask, Value());
}

double TNumEdit::Value() const
{
    return ParseText(text());
}

void TNumEdit::setValue(double value)
{
    setText(plainText(value));
    if (hasFocus())
        selectAll();
    update();
}

void TNumEdit::setDecimals(int decimals)
{
    // The value is read before the text is rewritten with the new precision. Lowering the decimals
    // rounds for good: 12.34 at one decimal is 12.3, and going back to two gives 12.30.
    const double value = Value();
    decimals_ = std::clamp(decimals, 0, 255);
    setValue(value);
}

void TNumEdit::setShowSeparator(bool show)
{
    if (show != showSeparator_) {
        showSeparator_ = show;
        update();
    }
}

bool TNumEdit::ValidateRange()
{
    // Both limits at 0 mean that no range is set.
    if (maxValue_ == 0 && minValue_ == 0)
        return true;
    const double value = Value();
    // A maximum below the minimum leaves just the lower limit: with minimum 10 and maximum 0, 50
    // passes and 5 fails.
    const bool inRange = maxValue_ < minValue_ ? value >= minValue_
                                               : minValue_ <= value && value <= maxValue_;
    if (inRange)
        return true;
    if (OnOutOfRange)
        OnOutOfRange(this);
    else
        beep_();
    selectAll();
    return false;
}

void TNumEdit::focusInEvent(QFocusEvent* event)
{
    setText(plainText(Value()));
    QLineEdit::focusInEvent(event);
    emit entered();
    selectAll();
    // The mouse press that brought the focus is still to come and would clear the selection, so
    // mousePressEvent is told to select again.
    selectAllOnClick_ = event->reason() == Qt::MouseFocusReason;
}

void TNumEdit::focusOutEvent(QFocusEvent* event)
{
    if (!ValidateRange()) {
        // The value stays to be corrected: the focus comes back once Qt has
        // finished moving it, and the exit is not reported.
        QTimer::singleShot(0, this, [this] {
            setFocus(Qt::OtherFocusReason);
            selectAll();
        });
        return;
    }
    update();
    QLineEdit::focusOutEvent(event);
    emit exited();
}

void TNumEdit::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    if (selectAllOnClick_) {
        // Cleared at once, so that the next click can place the cursor normally.
        selectAllOnClick_ = false;
        selectAll();
    }
}

void TNumEdit::keyPressEvent(QKeyEvent* event)
{
    emit keyDown(event->key(), event->modifiers());
    QChar key;
    if (event->matches(QKeySequence::Copy))
        key = CopyKey;
    else if (event->matches(QKeySequence::Paste))
        key = PasteKey;
    else if (event->matches(QKeySequence::Cut))
        key = CutKey;
    else if (event->key() == Qt::Key_Backspace)
        key = Backspace;
    else if (!event->text().isEmpty() && event->text().at(0).unicode() >= 32
             && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        key = event->text().at(0);

    if (key.isNull()) { // navigation, Enter, Tab, Delete: the edit's own handling
        QLineEdit::keyPressEvent(event);
        return;
    }
    // KeyPress has three outcomes: a null key is swallowed, an unchanged key goes to the base
    // class with its event, and a changed key is inserted directly because the event still carries
    // the old character. A typed "." becoming "," takes the last path.
    const QChar typed = key;
    KeyPress(key);
    if (key.isNull()) {
        event->accept();
    } else if (key == typed) {
        QLineEdit::keyPressEvent(event);
    } else {
        insert(QString(key));
        event->accept();
    }
}

void TNumEdit::KeyPress(QChar& key)
{
    if (OnKeyPress)
        OnKeyPress(this, key);
    // The filter goes first because it turns both "." and "," into the current separator, which
    // the later steps compare against. A key nulled by one step is ignored by those after it.
    if (!key.isNull())
        FilterKey(key);
    if (key == QLatin1Char('-'))
        ToggleSign(key);
    if (!key.isNull() && key == decimalSeparator())
        HandleDecimalSeparator(key);
    if (!key.isNull())
        LimitDecimals(key);
}

void TNumEdit::reject(QChar& key)
{
    beep_();
    key = QChar();
}

bool TNumEdit::wholeTextSelected() const
{
    // An empty text counts as wholly selected, which lets "-" be typed as its first character.
    return selectionLength() == text().size();
}

void TNumEdit::FilterKey(QChar& key)
{
    if (key == QLatin1Char(',') || key == QLatin1Char('.'))
        key = decimalSeparator();
    const bool accepted = (key >= QLatin1Char('0') && key <= QLatin1Char('9')) || key == QLatin1Char(',')
                          || key == QLatin1Char('-') || key == QLatin1Char('.') || key == decimalSeparator()
                          || key == Backspace || key == CopyKey || key == PasteKey || key == CutKey;
    if (!accepted) {
        reject(key);
        return;
    }
    // Nothing may go in front of the minus sign.
    if (Value() < 0 && selectionLength() == 0 && cursorPosition() == 0 && key != QLatin1Char('-')) {
        reject(key);
        return;
    }
    if (key == decimalSeparator() && decimals_ == 0)
        reject(key);
}

void TNumEdit::ToggleSign(QChar& key)
{
    if (wholeTextSelected())
        return; // the "-" replaces the selection like any character
    const int position = cursorPosition();
    const QString before = text();
    const double value = Value();
    // A zero value keeps its text, and the "-" is still swallowed.
    if (value > 0)
        setText(QLatin1Char('-') + before);
    else if (value < 0)
        setText(before.mid(1));
    // setText moves the cursor, so it is put back beside the same digit: position 1 in "12"
    // becomes 2 in "-12".
    setCursorPosition(std::max(0, position + int(text().size() - before.size())));
    key = QChar();
}

void TNumEdit::HandleDecimalSeparator(QChar& key)
{
    const QString current = text();
    const qsizetype separatorAt = current.indexOf(decimalSeparator());
    // With a separator already present, the key merely jumps behind it.
    if (separatorAt >= 0 && !wholeTextSelected()) {
        setCursorPosition(int(separatorAt) + 1);
        key = QChar();
        return;
    }
    const int position = cursorPosition();
    // The text after the cursor becomes the decimals, so the surplus is cut first: "12345" with
    // the cursor after the 1 and two decimals becomes "123", and the inserted separator makes it
    // "1,23".
    if (!wholeTextSelected() && position + decimals_ < current.size()) {
        setText(current.left(position + decimals_));
        setCursorPosition(position);
    }
}

void TNumEdit::LimitDecimals(QChar& key)
{
    // Only a digit adds a decimal; Backspace and the clipboard keys never need room.
    if (!(key >= QLatin1Char('0') && key <= QLatin1Char('9')))
        return;
    const QString current = text();
    const qsizetype separatorAt = current.indexOf(decimalSeparator());
    const int position = cursorPosition();
    if (separatorAt < 0 || position <= separatorAt || selectionLength() != 0
        || current.size() - separatorAt - 1 < decimals_)
        return;
    // With the decimals full, a digit typed among them pushes out the last one: "1,23" with the
    // cursor after the comma becomes "1,2", and typing 9 gives "1,92". At the end of the text
    // there is nothing to push out, so the digit is refused.
    if (position < current.size()) {
        setText(current.left(current.size() - 1));
        setCursorPosition(position);
    } else {
        reject(key);
    }
}

void TNumEdit::paintEvent(QPaintEvent* event)
{
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    // Just the frame is drawn by the style; the text is painted below from formattedText, so
    // thousands separators stay out of what Value parses.
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const QMargins margins = textMargins();
    area = area.marginsRemoved(margins).adjusted(2, 0, -2, 0);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.setClipRect(area);
    painter.drawText(area, int(alignment()), formattedText());
}

} // namespace quadrel
