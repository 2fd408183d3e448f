#pragma once

#include <QLineEdit>
#include <functional>

namespace quadrel {

// The numeric edit: its text is the one store of a floating-point value. It takes
// only keys that can form a number with `Decimals` digits after the decimal
// separator, shows the value with thousands separators while it has no focus, and
// checks its range when the focus leaves it. Separators are those of the library's
// format settings.
//
// Range: with MinValue and MaxValue both 0 there is no check; with MaxValue below
// MinValue (an upper bound left at 0 under a positive lower bound) only the lower
// bound applies; otherwise MinValue <= Value <= MaxValue.
class TNumEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TNumEdit(QWidget* parent = nullptr);

    int Decimals() const { return decimals_; }
    void setDecimals(int decimals);
    double MinValue() const { return minValue_; }
    void setMinValue(double value) { minValue_ = value; }
    double MaxValue() const { return maxValue_; }
    void setMaxValue(double value) { maxValue_ = value; }
    bool ShowSeparator() const { return showSeparator_; }
    void setShowSeparator(bool show);

    double Value() const;
    void setValue(double value);

    // Called with the control when the range check fails; without it the edit beeps.
    std::function<void(QObject* sender)> OnOutOfRange;
    // Sees every character first and may change it or cancel it (set it to QChar()).
    std::function<void(QObject* sender, QChar& key)> OnKeyPress;
    // The default beep; tests replace it to count beeps.
    void setBeep(std::function<void()> beep) { beep_ = std::move(beep); }

    // What the control shows while it has no focus.
    QString formattedText() const;
    // The value as it is edited: fixed notation with `Decimals` digits, no thousands separators.
    QString plainText(double value) const;

    // The number formed by the digits of `text` and its first decimal separator;
    // negative when the text begins with "-". Every other character is ignored.
    static double ParseText(const QString& text);

    // Runs the range check as leaving the control does; false when it failed.
    bool ValidateRange();

signals:
    void entered();
    void exited();
    // Every key pressed in the edit, before the edit handles it.
    void keyDown(int key, Qt::KeyboardModifiers modifiers);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void KeyPress(QChar& key);
    void FilterKey(QChar& key);
    void ToggleSign(QChar& key);
    void HandleDecimalSeparator(QChar& key);
    void LimitDecimals(QChar& key);
    void reject(QChar& key);
    bool wholeTextSelected() const;
    QChar decimalSeparator() const;

    int decimals_ = 2;
    double minValue_ = 0;
    double maxValue_ = 0;
    bool showSeparator_ = true;
    bool selectAllOnClick_ = false;
    std::function<void()> beep_;
};

} // namespace quadrel
