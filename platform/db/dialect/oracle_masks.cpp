/*
 * Turns dates and numbers into text, and text back into dates, by Oracle-style masks. A
 * constructor reads the mask once, rejecting what it does not know with std::runtime_error, and
 * the const methods work from the stored result. For dates that is a list of elements: format()
 * appends text for each, while parse() walks the same list along the text and checks the collected
 * parts together at the end. Numbers are rounded to the mask's decimals, then laid into its
 * integer part from the right.
 */
#include "platform/db/dialect/oracle_masks.h"

#include <QLocale>
#include <array>
#include <cmath>
#include <stdexcept>

namespace platform::db::dialect {
namespace {

using Kind = DateMask::Kind;
using Letters = DateMask::Letters;

struct ElementName {
    const char* name;
    Kind kind;
};

// Longest names first so "HH24" wins over "HH" and "MONTH" over "MON".
constexpr ElementName kElementNames[] = {
    {"HH24", Kind::Hour24},  {"HH12", Kind::Hour12},    {"YYYY", Kind::Year4},      {"RRRR", Kind::RoundYear4},
    {"MONTH", Kind::MonthName}, {"A.M.", Kind::Meridian}, {"P.M.", Kind::Meridian}, {"MON", Kind::MonthShort},
    {"DAY", Kind::DayName},  {"DDD", Kind::DayOfYear}, {"HH", Kind::Hour12},       {"YY", Kind::Year2},
    {"RR", Kind::RoundYear2}, {"MM", Kind::Month},     {"DD", Kind::Day},          {"DY", Kind::DayShort},
    {"MI", Kind::Minute},    {"SS", Kind::Second},     {"AM", Kind::Meridian},     {"PM", Kind::Meridian},
    {"D", Kind::WeekDay},
};

// Brazilian Portuguese names, as the system's sessions show them.
constexpr std::array<const char16_t*, 12> kMonthNames = {u"JANEIRO", u"FEVEREIRO", u"MARÇO",    u"ABRIL",
                                                         u"MAIO",    u"JUNHO",     u"JULHO",    u"AGOSTO",
                                                         u"SETEMBRO", u"OUTUBRO",  u"NOVEMBRO", u"DEZEMBRO"};
// Must keep the order of kMonthNames: nameAt() returns one index for both tables, and parse()
// takes it as the month minus one.
constexpr std::array<const char16_t*, 12> kMonthShortNames = {u"JAN", u"FEV", u"MAR", u"ABR", u"MAI", u"JUN",
                                                              u"JUL", u"AGO", u"SET", u"OUT", u"NOV", u"DEZ"};
// Sunday first, as the week is counted in Brazil.
constexpr std::array<const char16_t*, 7> kDayNames = {u"DOMINGO",      u"SEGUNDA-FEIRA", u"TERÇA-FEIRA", u"QUARTA-FEIRA",
                                                      u"QUINTA-FEIRA", u"SEXTA-FEIRA",   u"SÁBADO"};
constexpr std::array<const char16_t*, 7> kDayShortNames = {u"DOM", u"SEG", u"TER", u"QUA", u"QUI", u"SEX", u"SÁB"};

template <std::size_t N>
int longestName(const std::array<const char16_t*, N>& names)
{
    int longest = 0;
    for (const char16_t* name : names)
        longest = std::max(longest, int(QStringView(name).size()));
    return longest;
}

[[noreturn]] void unknownElement(const QString& mask, qsizetype at)
{
    throw std::runtime_error(QStringLiteral("date format not recognized: '%1' in '%2'").arg(mask.mid(at, 1), mask).toStdString());
}

// Looks at two letters at most: "month" is Lower by its first, "Month" Capitalized by its second,
// "MONTH" Upper.
Letters lettersOf(const QString& mask, qsizetype at)
{
    if (mask[at].isLower())
        return Letters::Lower;
    if (at + 1 < mask.size() && mask[at + 1].isLetter() && mask[at + 1].isLower())
        return Letters::Capitalized;
    return Letters::Upper;
}

// Expects a name in upper case, since that form is returned untouched. Capitalized lowers all
// after the first character: SEGUNDA-FEIRA becomes Segunda-feira.
QString inLetters(QStringView upperName, Letters letters)
{
    switch (letters) {
    case Letters::Upper:
        return upperName.toString();
    case Letters::Lower:
        return upperName.toString().toLower();
    case Letters::Capitalized:
        return upperName.left(1).toString() + upperName.mid(1).toString().toLower();
    }
    return upperName.toString();
}

// `fill` means FM is on, which leaves the zeros out: 5 in width 2 gives "05" without it and "5"
// with it. The width is a minimum, so longer numbers are not cut.
QString digits(int value, int width, bool fill)
{
    return fill ? QString::number(value) : QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// Qt counts Monday as 1 to Sunday as 7; the remainder moves just Sunday, to 0, giving the index
// into the day tables.
int weekDay(const QDate& date)
{
    return date.dayOfWeek() % 7;  // 0 = Sunday
}

// Index of the name (full or short) that `text` starts with at `at`, case-insensitive; -1 for none.
template <std::size_t N>
int nameAt(const QString& text, qsizetype at, const std::array<const char16_t*, N>& full,
           const std::array<const char16_t*, N>& shortNames, qsizetype& length)
{
    // Full names go first: otherwise MAR would match the start of MARÇO and leave "ÇO" in the
    // text. Either form is accepted, whichever the mask asks for.
    for (const auto* names : {&full, &shortNames})
        for (std::size_t i = 0; i < N; ++i) {
            const QStringView name((*names)[i]);
            if (QStringView(text).mid(at, name.size()).compare(name, Qt::CaseInsensitive) == 0) {
                length = name.size();
                return int(i);
            }
        }
    return -1;
}

// Oracle's RR: a two-digit year in the century that brings it nearest to the current year.
int roundYear(int twoDigits, int currentYear)
{
    // In 2024 the first half of the century is running, so 30 gives 2030 and 70 gives 1970. In
    // 2067, 30 gives 2130 and 70 gives 2070.
    const int century = currentYear / 100 * 100;
    const bool earlyInCentury = currentYear % 100 < 50;
    if (twoDigits < 50)
        return earlyInCentury ? century + twoDigits : century + 100 + twoDigits;
    return earlyInCentury ? century - 100 + twoDigits : century + twoDigits;
}

} // namespace

// Each pass consumes a quoted text, one separator, a modifier or an element name. Modifiers add no
// element; the FM state is copied into the elements named after it, so format() needs no running
// state.
DateMask::DateMask(const QString& mask) : mask_(mask)
{
    bool fill = false;
    qsizetype i = 0;
    while (i < mask.size()) {
        const QChar c = mask[i];
        if (c == u'"') {
            const qsizetype end = mask.indexOf(u'"', i + 1);
            if (end < 0)
                throw std::runtime_error(QStringLiteral("date format '%1' has an unclosed quote").arg(mask).toStdString());
            elements_.push_back({Kind::Literal, mask.mid(i + 1, end - i - 1)});
            i = end + 1;
            continue;
        }
        // Each separator becomes an element of one character, a length parse() relies on to tell
        // it from longer quoted text.
        if (!c.isLetterOrNumber()) {
            elements_.push_back({Kind::Literal, QString(c)});
            ++i;
            continue;
        }
        const QStringView rest = QStringView(mask).mid(i);
        // FX is passed over without effect. In "FMDD/FMMM" the second FM turns the mode off again,
        // so 5 March gives "5/03".
        if (rest.left(2).compare(u"FM", Qt::CaseInsensitive) == 0 || rest.left(2).compare(u"FX", Qt::CaseInsensitive) == 0) {
            if (rest[1].toUpper() == u'M')
                fill = !fill;  // FM switches fill mode on and off
            i += 2;
            continue;
        }
        const ElementName* found = nullptr;
        for (const ElementName& entry : kElementNames) {
            const QLatin1StringView name(entry.name);
            if (rest.left(name.size()).compare(name, Qt::CaseInsensitive) == 0) {
                found = &entry;
                break;
            }
        }
        if (!found)
            unknownElement(mask, i);
        Element element;
        element.kind = found->kind;
        element.letters = lettersOf(mask, i);
        element.fill = fill;
        // The literal serves as a flag here: "." for the dotted spelling, empty for the plain one.
        // Whether the mask said AM or PM is dropped, because the hour decides which is shown.
        if (found->kind == Kind::Meridian)
            element.literal = QString::fromLatin1(found->name).contains(u'.') ? QStringLiteral(".") : QString();
        elements_.push_back(element);
        i += qsizetype(qstrlen(found->name));
    }
}

QString DateMask::format(DateValue value) const
{
    const QDate date = value.date();
    // One count of seconds holds the whole time: 13:05:09 is 47109, giving hour 13, minute 785 %
    // 60 = 5 and second 9.
    const int second = value.secondOfDay();
    const int hour = second / 3600;
    QString out;
    for (const Element& e : elements_) {
        switch (e.kind) {
        case Kind::Literal:
            out += e.literal;
            break;
        case Kind::Year4:
        case Kind::RoundYear4:
            out += digits(date.year(), 4, e.fill);
            break;
        case Kind::Year2:
        case Kind::RoundYear2:
            out += digits(date.year() % 100, 2, e.fill);
            break;
        case Kind::Month:
            out += digits(date.month(), 2, e.fill);
            break;
        case Kind::MonthName: {
            const QString name = inLetters(kMonthNames[date.month() - 1], e.letters);
            out += e.fill ? name : name.leftJustified(longestName(kMonthNames));
            break;
        }
        case Kind::MonthShort:
            out += inLetters(kMonthShortNames[date.month() - 1], e.letters);
            break;
        case Kind::Day:
            out += digits(date.day(), 2, e.fill);
            break;
        case Kind::DayOfYear:
            out += digits(date.dayOfYear(), 3, e.fill);
            break;
        case Kind::WeekDay:
            out += QString::number(weekDay(date) + 1);
            break;
        case Kind::DayName: {
            const QString name = inLetters(kDayNames[weekDay(date)], e.letters);
            out += e.fill ? name : name.leftJustified(longestName(kDayNames));
            break;
        }
        case Kind::DayShort:
            out += inLetters(kDayShortNames[weekDay(date)], e.letters);
            break;
        case Kind::Hour24:
            out += digits(hour, 2, e.fill);
            break;
        case Kind::Hour12:
            out += digits(hour % 12 == 0 ? 12 : hour % 12, 2, e.fill);
            break;
        case Kind::Minute:
            out += digits(second / 60 % 60, 2, e.fill);
            break;
        case Kind::Second:
            out += digits(second % 60, 2, e.fill);
            break;
        case Kind::Meridian: {
            const bool dotted = !e.literal.isEmpty();
            const QString marker = hour < 12 ? (dotted ? QStringLiteral("A.M.") : QStringLiteral("AM"))
                                             : (dotted ? QStringLiteral("P.M.") : QStringLiteral("PM"));
            out += e.letters == Letters::Upper ? marker : marker.toLower();
            break;
        }
        }
    }
    return out;
}

DateValue DateMask::parse(const QString& text) const
{
    fmt::Today today;
    return parse(text, today);
}

// `t` is the position in the text and moves past what each element takes. Most ranges are left to
// the check after the loop, since a day cannot be judged before its month and year are known.
DateValue DateMask::parse(const QString& text, fmt::Today& today) const
{
    const auto fail = [&]() -> DateValue {
        throw std::runtime_error(QStringLiteral("date '%1' does not match the format '%2'").arg(text, mask_).toStdString());
    };
    // What the mask has no element for is the first day of the current month, at midnight.
    constexpr int kMissing = -1;
    // A value of -1 cannot come from the text, where only digits are read, so a typed month of 00
    // fails the final check instead of being replaced by the current month.
    int year = kMissing, month = kMissing, day = 1, hour = 0, minute = 0, second = 0;
    int meridian = -1;  // -1 none, 0 AM, 1 PM
    qsizetype t = 0;
    for (const Element& e : elements_) {
        if (e.kind == Kind::Literal) {
            // Longer quoted text must match exactly, case and blanks included. A single quoted
            // character is treated like an unquoted separator or blank.
            if (e.literal.size() != 1) {
                if (text.mid(t, e.literal.size()) != e.literal)
                    return fail();
                t += e.literal.size();
            } else if (e.literal != QLatin1String(" ")) {
                // Separators match any single non-digit character, as the original is lenient there;
                // blanks before them are ignored.
                while (t < text.size() && text[t] == u' ')
                    ++t;
                if (t >= text.size() || text[t].isDigit())
                    return fail();
                ++t;
            } else {
                while (t < text.size() && text[t] == u' ')
                    ++t;
            }
            continue;
        }
        while (t < text.size() && text[t] == u' ')
            ++t;  // blanks before a value are ignored, as padded names leave them
        qsizetype length = 0;
        switch (e.kind) {
        case Kind::MonthName:
        case Kind::MonthShort: {
            const int index = nameAt(text, t, kMonthNames, kMonthShortNames, length);
            if (index < 0)
                return fail();
            month = index + 1;
            t += length;
            continue;
        }
        case Kind::DayName:
        case Kind::DayShort:
            if (nameAt(text, t, kDayNames, kDayShortNames, length) < 0)
                return fail();
            t += length;
            continue;
        case Kind::Meridian: {
            // At the end of the text mid() returns what is left, so a dotted mask also accepts a
            // closing "AM".
            const QString rest = text.mid(t, e.literal.isEmpty() ? 2 : 4).toUpper();
            if (rest == QLatin1String("AM") || rest == QLatin1String("A.M."))
                meridian = 0;
            else if (rest == QLatin1String("PM") || rest == QLatin1String("P.M."))
                meridian = 1;
            else
                return fail();
            t += rest.size();
            continue;
        }
        default:
            break;
        }
        // The most digits an element may take; fewer are fine, so "5/3/2024" fits DD/MM/YYYY.
        // Without separators this limit does the splitting: DDMMYYYY reads "05032024" as 05, 03
        // and 2024.
        const int width = e.kind == Kind::Year4 || e.kind == Kind::RoundYear4 ? 4 : e.kind == Kind::DayOfYear ? 3
                          : e.kind == Kind::WeekDay ? 1 : 2;
        qsizetype count = 0;
        while (count < width && t + count < text.size() && text[t + count].isDigit())
            ++count;
        if (count == 0)
            return fail();
        const int number = text.mid(t, count).toInt();
        t += count;
        switch (e.kind) {
        case Kind::Year4:
            year = number;
            break;
        case Kind::RoundYear4:
        case Kind::RoundYear2:
            // Three or four digits, possible only for RRRR, are taken as the year itself; one or
            // two are rounded.
            year = count > 2 ? number : roundYear(number, today.year());
            break;
        case Kind::Year2:
            // No rounding here: 70 read in 2024 becomes 2070, where RR gives 1970.
            year = today.year() / 100 * 100 + number;
            break;
        case Kind::Month:
            month = number;
            break;
        case Kind::Day:
            day = number;
            break;
        case Kind::DayOfYear: {
            if (year == kMissing)
                year = today.year();
            // Day 60 is 1 January plus 59 days: 29 February in 2024, 1 March in 2023. Day 366 of
            // 2023 lands in 2024, and the year comparison rejects it.
            const QDate first(year, 1, 1);
            const QDate date = first.addDays(number - 1);
            if (number < 1 || date.year() != year)
                return fail();
            month = date.month();
            day = date.day();
            break;
        }
        case Kind::Hour24:
            hour = number;
            break;
        case Kind::Hour12:
            // Has to be checked here, because the final test allows hours up to 23 and would let
            // 13 through.
            if (number < 1 || number > 12)
                return fail();
            hour = number;
            break;
        case Kind::Minute:
            minute = number;
            break;
        case Kind::Second:
            second = number;
            break;
        default:
            break;  // the day of the week is read and left aside
        }
    }
    if (!QStringView(text).mid(t).trimmed().isEmpty())
        return fail();
    // Applied after the loop because the marker may stand before the hour in the mask. 12 AM gives
    // 0, 12 PM gives 12 and 3 PM gives 15.
    if (meridian >= 0)
        hour = hour % 12 + (meridian == 1 ? 12 : 0);
    if (year == kMissing)
        year = today.year();
    if (month == kMissing)
        month = today.date().month();
    if (!QDate::isValid(year, month, day) || hour > 23 || minute > 59 || second > 59)
        return fail();
    return DateValue::fromParts(year, month, day, hour, minute, second);
}

DateValue DateMask::reparse(DateValue value) const
{
    fmt::Today today;
    return reparse(value, today);
}

// Reduces a value to what the mask shows: YYYY-MM turns 15 March 2024 13:05 into 1 March 2024
// 00:00. The loop notes which parts appear in full; a single element that needs the rules of
// parse(), AM/PM included, sends the whole value through text.
DateValue DateMask::reparse(DateValue value, fmt::Today& today) const
{
    bool year = false, month = false, day = false, hour = false, minute = false, second = false;
    for (const Element& e : elements_) {
        switch (e.kind) {
        case Kind::Literal:
        case Kind::DayName:
        case Kind::DayShort:
        case Kind::WeekDay:
            break;
        case Kind::Year4:
        case Kind::RoundYear4:
            year = true;
            break;
        case Kind::Month:
        case Kind::MonthName:
        case Kind::MonthShort:
            month = true;
            break;
        case Kind::Day:
            day = true;
            break;
        case Kind::Hour24:
            hour = true;
            break;
        case Kind::Minute:
            minute = true;
            break;
        case Kind::Second:
            second = true;
            break;
        default:
            return parse(format(value), today);  // two-digit years, 12-hour clocks, days of the year
        }
    }
    if (!year || !month)
        return parse(format(value), today);  // the current year or month stands in for what is left out
    const QDate date = value.date();
    const int seconds = value.secondOfDay();
    return DateValue::fromParts(date.year(), date.month(), day ? date.day() : 1, hour ? seconds / 3600 : 0,
                                minute ? seconds / 60 % 60 : 0, second ? seconds % 60 : 0);
}

// Splits the mask into an optional FM, an integer part kept with its separators, and a count of
// decimals. The raw text stays in mask_, which format() measures for the row of '#'.
NumberMask::NumberMask(const QString& rawMask) : mask_(rawMask)
{
    QString mask = rawMask.trimmed();
    if (mask.startsWith(QLatin1String("FM"), Qt::CaseInsensitive)) {
        fillMode_ = true;
        mask = mask.mid(2);
    }
    // Split the mask at its decimal point.
    qsizetype point = -1;
    for (qsizetype i = 0; i < mask.size(); ++i)
        if (mask[i] == u'.' || mask[i].toUpper() == u'D') {
            point = i;
            break;
        }
    // Kept apart from decimals_, as "99." has a point to print but no decimals.
    hasPoint_ = point >= 0;
    integerMask_ = point < 0 ? mask : mask.left(point);
    const QString fractionMask = point < 0 ? QString() : mask.mid(point + 1);
    for (QChar c : fractionMask) {
        if (c != u'9' && c != u'0')
            throw std::runtime_error(QStringLiteral("invalid number format '%1'").arg(rawMask).toStdString());
        ++decimals_;
    }
    for (QChar c : integerMask_)
        if (c != u'9' && c != u'0' && c != u',' && c.toUpper() != u'G')
            throw std::runtime_error(QStringLiteral("invalid number format '%1'").arg(rawMask).toStdString());
    for (QChar c : integerMask_)
        if (c == u'9' || c == u'0') {
            // Separators do not count: "9,990" has 4 positions and its first zero at 3.
            if (c == u'0' && firstZero_ < 0)
                firstZero_ = integerPositions_;
            ++integerPositions_;
        }
}

QString NumberMask::format(double value) const
{
    // Rounding comes before the split so that a carry reaches the integer part: 9.996 with two
    // decimals becomes 1000, then "10" and "00".
    const double scaled = std::round(std::fabs(value) * std::pow(10.0, decimals_));
    // One digit more than the decimals guarantees an integer part: 0.05 with two decimals is 5,
    // padded to "005" and split into "0" and "05".
    const QString digitsAll = QString::number(scaled, 'f', 0).rightJustified(decimals_ + 1, u'0');
    QString integerDigits = digitsAll.left(digitsAll.size() - decimals_);
    const QString fractionDigits = digitsAll.right(decimals_);
    // A value that rounds to zero, such as -0.001 with two decimals, shows no minus.
    const bool negative = value < 0 && scaled != 0;

    // Must come before the width check: ".99" has no integer positions, so the lone 0 of 0.5 would
    // count as too wide.
    if (integerDigits == QLatin1String("0"))
        integerDigits.clear();  // "9" positions show nothing for a zero integer part
    if (integerDigits.size() > integerPositions_)
        return QString(mask_.trimmed().size() - (fillMode_ ? 2 : 0) + 1, u'#');
    // Positions from the first 0 rightwards must show a digit: "0999" forces four, so 5 becomes
    // 0005.
    const int forcedDigits = firstZero_ < 0 ? 0 : integerPositions_ - firstZero_;
    const bool needsZero = integerDigits.isEmpty() && (decimals_ == 0 || firstZero_ >= 0);
    if (integerDigits.size() < forcedDigits)
        integerDigits = integerDigits.rightJustified(forcedDigits, u'0');
    else if (needsZero && integerDigits.isEmpty() && decimals_ == 0)
        integerDigits = QStringLiteral("0");

    // Lay the digits into the mask from the right; separators show only between shown digits.
    QString integerText;
    // Drops below zero once the digits run out; from then on positions and separators turn into
    // blanks, so 12 in "9,999" gets no comma.
    qsizetype digit = integerDigits.size() - 1;
    for (qsizetype i = integerMask_.size() - 1; i >= 0; --i) {
        const QChar m = integerMask_[i];
        if (m == u'9' || m == u'0') {
            integerText.prepend(digit >= 0 ? integerDigits[digit] : u' ');
            --digit;
        } else {
            integerText.prepend(digit >= 0 ? (m == u',' ? u',' : QLocale::c().groupSeparator()[0]) : u' ');
        }
    }
    // The sign goes right before the first shown character.
    qsizetype firstShown = 0;
    // With no integer digit shown this reaches the end, and the sign lands before the point: -0.5
    // in "9.9" gives " -.5".
    while (firstShown < integerText.size() && integerText[firstShown] == u' ')
        ++firstShown;
    QString text = integerText.left(firstShown) + (negative ? u'-' : u' ') + integerText.mid(firstShown);
    if (hasPoint_)
        text += u'.' + fractionDigits;
    if (fillMode_)
        text = text.trimmed();
    return text;
}

QString formatDate(DateValue value, const QString& mask)
{
    return DateMask(mask).format(value);
}

DateValue parseDate(const QString& text, const QString& mask)
{
    return DateMask(mask).parse(text);
}

QString formatNumber(double value, const QString& mask)
{
    return NumberMask(mask).format(value);
}

// Whole numbers below 1e15 come out in full, the limit keeping the cast within qint64. The rest
// get 15 significant digits, which hides binary noise: 0.1 + 0.2 gives 0.3.
QString numberText(double value)
{
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', 15);
}

} // namespace platform::db::dialect
