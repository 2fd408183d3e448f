#pragma once

#include "platform/db/date_text.h"
#include "platform/format/today.h"

#include <QString>
#include <vector>

namespace platform::db::dialect {

// Session date format used where a date meets text without a mask.
inline constexpr const char* kDefaultDateMask = "DD/MM/YYYY";

// A date mask of TO_CHAR and TO_DATE, read once and used for many values. Elements:
// YYYY, RRRR, YY, RR, MM, MONTH, MON, DD, DDD, D, DAY, DY, HH24, HH12, HH, MI, SS, AM/PM,
// "quoted text", the FM and FX modifiers; blanks and punctuation are copied. Month and day
// names are Brazilian Portuguese and follow the case of the mask ("Month", "MONTH", "month");
// MONTH and DAY are padded to the longest name unless FM is on, which also drops leading zeros.
// Any other letter or digit in a mask is an error (std::runtime_error), never copied.
class DateMask {
public:
    explicit DateMask(const QString& mask);

    QString mask() const { return mask_; }
    QString format(DateValue value) const;
    // Reads text by the mask; throws std::runtime_error when the text does not fit. What the mask
    // leaves out is taken from `today` as Oracle does: the year and the month from it, the first
    // day of the month, midnight. YY puts the year in today's century; RR and a two-digit RRRR
    // in the century that brings it nearest to today (with a current year of 00-49, 00-49 stay in
    // its century and 50-99 go to the one before; with 50-99, 00-49 go to the next one).
    // `today` is read only when the text needs it; the forms without it read the local clock.
    DateValue parse(const QString& text, fmt::Today& today) const;
    DateValue parse(const QString& text) const;
    // parse(format(value)), without the text where the mask keeps every part it shows whole.
    DateValue reparse(DateValue value, fmt::Today& today) const;
    DateValue reparse(DateValue value) const;

    enum class Kind { Literal, Year4, Year2, RoundYear4, RoundYear2, Month, MonthName, MonthShort, Day, DayOfYear,
                      WeekDay, DayName, DayShort, Hour24, Hour12, Minute, Second, Meridian };
    enum class Letters { Upper, Capitalized, Lower };
    struct Element {
        Kind kind = Kind::Literal;
        QString literal;  // Literal: the text to copy
        Letters letters = Letters::Upper;
        bool fill = false;  // FM in force: no padding, no leading zeros
    };

private:
    QString mask_;
    std::vector<Element> elements_;
};

// A number mask of TO_CHAR: 9 and 0 digits, "." or "D" decimal point, "," or "G" group separator,
// FM prefix. Like the original a sign position is kept in front ("09" formats 5 as " 05"); FM drops
// the padding. A value too wide for the mask gives a row of '#'. Other characters are an error.
class NumberMask {
public:
    explicit NumberMask(const QString& mask);
    QString format(double value) const;

private:
    QString mask_;
    QString integerMask_;
    bool fillMode_ = false;
    bool hasPoint_ = false;
    int decimals_ = 0;
    int integerPositions_ = 0;
    int firstZero_ = -1;  // digit position that forces leading zeros, -1 for none
};

// One-off forms of the masks above.
QString formatDate(DateValue value, const QString& mask);
DateValue parseDate(const QString& text, const QString& mask);
QString formatNumber(double value, const QString& mask);

// TO_CHAR of a number without a mask: shortest text, no trailing ".0".
QString numberText(double value);

} // namespace platform::db::dialect
