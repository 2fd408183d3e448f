#pragma once

#include "platform/format/format_settings.h"

#include <QString>

#include <array>
#include <climits>

namespace platform::fmt {

// A number mask read once, for formatting many values under it: formatFloat(mask, v) and
// NumberMask(mask).format(v) give the same text.
class NumberMask {
public:
    explicit NumberMask(const QString& mask);
    QString format(double value, const FormatSettings& settings) const;

    const QString& text() const { return mask_; }

    // What the digit placeholders of one section ask for.
    struct Layout {
        int digitCount = 0;      // placeholders outside the exponent
        int decimalIndex = 0;    // placeholders before the decimal point
        int firstZero = INT_MAX; // placeholder index of the first '0'
        int lastZero = 0;        // placeholder index after the last '0'
        bool thousands = false;
        bool scientific = false;
        bool placeholdersOnly = true; // nothing but '#', '0', '.' and ','

        int minIntegerDigits() const { return firstZero < decimalIndex ? decimalIndex - firstZero : 0; }
        int maxFractionDigits() const { return digitCount - decimalIndex; }
        int minFractionDigits() const { return lastZero > decimalIndex ? lastZero - decimalIndex : 0; }
    };

private:
    struct Section {
        qsizetype start = 0;
        qsizetype length = 0;
        Layout layout;
    };
    QStringView sectionText(int index) const { return QStringView(mask_).mid(sections_[index].start, sections_[index].length); }

    QString mask_;
    std::array<Section, 3> sections_;
    int count_ = 1;
};

// Formats a number under a mask of up to three ';'-separated sections (positive;negative;zero).
// In a section: '0' a digit always shown, '#' a digit shown when significant, '.' the decimal
// separator, ',' anywhere turns on thousands grouping, "E+"/"E-" followed by '0's the scientific
// form; text in '...' or "..." and any other character is copied as it stands.
// Rounds half away from zero. A value that rounds to zero is shown by the zero section (or the
// first one) without a sign. An empty mask gives floatToStr.
QString formatFloat(const QString& mask, double value, const FormatSettings& settings);
QString formatFloat(const QString& mask, double value);

// The shortest text of up to 15 significant digits; scientific ("1,5E20") beyond 15 integer
// digits or below 0,00001.
QString floatToStr(double value, const FormatSettings& settings);
QString floatToStr(double value);

} // namespace platform::fmt
