/*
 * Formats doubles under masks of up to three sections: positive, negative and zero. The NumberMask
 * constructor splits the mask and scans each section into a layout; format then picks a section,
 * rounds the value to what that layout can show, and writes it. Whole amounts in plain sections
 * are written straight from an integer, while other values go through DecimalDigits and
 * PlacedDigits to a writer. Under a mask, format alone decides whether a minus sign is shown.
 * Non-finite values, empty masks and very large values bypass the sections.
 */
#include "platform/format/number_format.h"

#include "platform/format/decimal_digits.h"
#include "platform/format/mask_reads.h"
#include "platform/format/text_buffer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>

namespace platform::fmt {
namespace {

constexpr int kGeneralPrecision = 15;
constexpr double kLargestFixedValue = 1e18;
// Caps the zero padding that a mask can ask for; a longer exponent is still written in full.
constexpr int kMaxExponentDigits = 4;

bool isQuote(QChar c) { return c == '\'' || c == '"'; }

// An E counts as a marker only with a sign right after it; otherwise it is literal text, so "0 E"
// prints the letter.
bool isScientificMarker(QStringView section, qsizetype i)
{
    const QChar c = section[i];
    return (c == 'E' || c == 'e') && i + 1 < section.size() && (section[i + 1] == '+' || section[i + 1] == '-');
}

using SectionLayout = NumberMask::Layout;

// Measures a section without writing anything. Placeholders are numbered from the left across the
// decimal point: "#,##0.0#" gives digitCount 6, decimalIndex 4, firstZero 3 and lastZero 5, one
// past the last zero. SectionWriter numbers them the same way, so both must skip quoted text and
// exponent zeros alike.
SectionLayout scanSection(QStringView section)
{
    SectionLayout layout;
    bool decimalSeen = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c != '#' && c != '0' && c != '.' && c != ',')
            layout.placeholdersOnly = false;
        if (isQuote(c)) {
            const qsizetype end = section.indexOf(c, i + 1);
            i = end < 0 ? section.size() : end;
        } else if (c == '#') {
            ++layout.digitCount;
        } else if (c == '0') {
            layout.firstZero = std::min(layout.firstZero, layout.digitCount);
            ++layout.digitCount;
            layout.lastZero = layout.digitCount;
        } else if (c == '.') {
            if (!decimalSeen)
                layout.decimalIndex = layout.digitCount;
            decimalSeen = true;
        } else if (c == ',') {
            layout.thousands = true;
        } else if (isScientificMarker(section, i)) {
            layout.scientific = true;
            i += 1;
            // These zeros set the width of the exponent and must not count as digit placeholders:
            // "0.00E+00" has three.
            while (i + 1 < section.size() && section[i + 1] == '0')
                ++i;
        }
    }
    if (!decimalSeen)
        layout.decimalIndex = layout.digitCount;
    return layout;
}

// The digits to place: the integer part (already padded to its minimum width), the fraction
// part and, in the scientific form, the exponent.
struct PlacedDigits {
    std::string integerPart;
    std::string fractionPart;
    int exponent = 0;
};

// Positions outside the stored digits read as zeros, which supplies the zeros that DecimalDigits
// leaves out. For 0.0012, digits "12" with exponent -2, the range -2 to 2 gives "0012"; for 1200,
// digits "12" with exponent 4, the range 0 to 4 gives "1200".
std::string digitRange(const std::string& digits, int from, int to)
{
    std::string result;
    if (to > from)
        result.reserve(static_cast<size_t>(to - from));
    for (int i = from; i < to; ++i)
        result.push_back(i >= 0 && i < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(i)] : '0');
    return result;
}

// Drops trailing zeros down to the layout's minimum: with a minimum of one, "50" becomes "5" and
// "00" becomes "0".
void trimFraction(std::string& fraction, const SectionLayout& layout)
{
    while (static_cast<int>(fraction.size()) > layout.minFractionDigits() && fraction.back() == '0')
        fraction.pop_back();
}

// The exponent is the number of integer digits: at 0 or below the integer part starts empty, and
// only the padding to the minimum width puts zeros there. The fraction starts at the same
// position, which is negative for values such as 0.0012.
PlacedDigits placeFixed(const DecimalDigits& number, const SectionLayout& layout)
{
    PlacedDigits placed;
    if (number.exponent > 0)
        placed.integerPart = digitRange(number.digits, 0, number.exponent);
    if (static_cast<int>(placed.integerPart.size()) < layout.minIntegerDigits())
        placed.integerPart.insert(0, static_cast<size_t>(layout.minIntegerDigits()) - placed.integerPart.size(), '0');
    const int fractionStart = number.exponent;
    placed.fractionPart = digitRange(number.digits, fractionStart, fractionStart + layout.maxFractionDigits());
    trimFraction(placed.fractionPart, layout);
    return placed;
}

// Fills the integer placeholders from the first digit on and lowers the exponent to match. Under
// "0.00E+00", 1234 arrives as digits "123" with exponent 4 and becomes "1", "23" and exponent 3.
PlacedDigits placeScientific(const DecimalDigits& number, const SectionLayout& layout)
{
    PlacedDigits placed;
    placed.integerPart = digitRange(number.digits, 0, layout.decimalIndex);
    placed.fractionPart = digitRange(number.digits, layout.decimalIndex, layout.digitCount);
    trimFraction(placed.fractionPart, layout);
    placed.exponent = number.isZero() ? 0 : number.exponent - layout.decimalIndex;
    return placed;
}

// Writes the section with the digits in the places of its placeholders.
class SectionWriter {
public:
    // Keeps references, so layout, digits and settings must outlive the writer. Its counters and
    // flags are not reset, so one writer serves one write call.
    SectionWriter(const SectionLayout& layout, const PlacedDigits& placed, const FormatSettings& settings)
        : layout_(layout), placed_(placed), settings_(settings) {}

    QString write(QStringView section)
    {
        for (qsizetype i = 0; i < section.size(); ++i) {
            const QChar c = section[i];
            if (isQuote(c)) {
                const qsizetype end = section.indexOf(c, i + 1);
                const qsizetype stop = end < 0 ? section.size() : end;
                out_.append(section.mid(i + 1, stop - i - 1));
                i = stop;
            } else if (c == '0' || c == '#') {
                writePlaceholder();
            } else if (c == '.') {
                writeDecimalPoint();
            } else if (c == ',') {
                // grouping only; the separators come with the digits
            } else if (isScientificMarker(section, i)) {
                i = writeExponent(section, i);
            } else {
                out_.append(c);
            }
        }
        // A section with neither an integer placeholder nor a point, such as plain text, gets the
        // integer digits after it.
        if (!integerWritten_)
            writeIntegerDigitsFrom(0);
        return out_.toString();
    }

private:
    void writePlaceholder()
    {
        const int index = placeholder_++;
        if (index < layout_.decimalIndex) {
            const int place = layout_.decimalIndex - 1 - index;  // digit place counted from the right
            // The first integer placeholder also writes the digits that the mask has no room for:
            // under "00-00", 12345 gives "12" here, then "3", "-", "4" and "5".
            if (!integerWritten_) {
                integerWritten_ = true;
                writeIntegerDigitsFrom(place);
            } else if (place < static_cast<int>(placed_.integerPart.size())) {
                writeIntegerDigit(place);
            }
        } else {
            const int fractionIndex = index - layout_.decimalIndex;
            if (fractionIndex < static_cast<int>(placed_.fractionPart.size()))
                out_.append(QLatin1Char(placed_.fractionPart[static_cast<size_t>(fractionIndex)]));
        }
    }

    // All integer digits at `lowestPlace` or higher, the ones the mask has no room for included.
    void writeIntegerDigitsFrom(int lowestPlace)
    {
        integerWritten_ = true;
        for (int place = static_cast<int>(placed_.integerPart.size()) - 1; place >= lowestPlace; --place)
            writeIntegerDigit(place);
    }

    void writeIntegerDigit(int place)
    {
        out_.append(QLatin1Char(placed_.integerPart[placed_.integerPart.size() - 1 - static_cast<size_t>(place)]));
        // The separator follows a digit whose place is a multiple of three, except the units:
        // 1234567 is split after places 6 and 3.
        if (layout_.thousands && !layout_.scientific && place > 0 && place % 3 == 0)
            out_.append(settings_.thousandSeparator);
    }

    void writeDecimalPoint()
    {
        if (decimalWritten_)
            return;
        decimalWritten_ = true;
        // Under a mask such as ".00" no placeholder has written the integer part, so it must go
        // out before the separator.
        if (!integerWritten_)
            writeIntegerDigitsFrom(0);
        // With no fraction left the separator is dropped: 5 under "0.##" gives "5".
        if (!placed_.fractionPart.empty())
            out_.append(settings_.decimalSeparator);
    }

    // Takes the index of the marker and returns the last index it used, since the caller's loop
    // moves on by one. For exponent 3, "E+00" gives "E+03" and "E-00" gives "E03".
    qsizetype writeExponent(QStringView section, qsizetype i)
    {
        out_.append(section[i]);
        const bool alwaysSigned = section[i + 1] == '+';
        i += 1;
        int minDigits = 0;
        while (i + 1 < section.size() && section[i + 1] == '0') {
            ++minDigits;
            ++i;
        }
        if (placed_.exponent < 0)
            out_.append('-');
        else if (alwaysSigned)
            out_.append('+');
        QString digits = QString::number(std::abs(placed_.exponent));
        while (digits.size() < std::min(minDigits, kMaxExponentDigits))
            digits.prepend('0');
        out_.append(digits);
        return i;
    }

    const SectionLayout& layout_;
    const PlacedDigits& placed_;
    const FormatSettings& settings_;
    TextBuffer out_;
    int placeholder_ = 0;
    bool integerWritten_ = false;
    bool decimalWritten_ = false;
};

DecimalDigits roundFor(double value, const SectionLayout& layout)
{
    return layout.scientific ? roundToPrecision(value, layout.digitCount)
                             : roundToFraction(value, layout.maxFractionDigits());
}

// A section of nothing but placeholders, points and commas shows every integer digit (grouped when
// it has a comma), then the fraction after the decimal separator when there is a fraction to show:
// what SectionWriter writes for it, without going through the section character by character.
QString writePlaceholdersOnly(const SectionLayout& layout, const PlacedDigits& placed, const FormatSettings& settings)
{
    const std::string& integer = placed.integerPart;
    const int size = static_cast<int>(integer.size());
    TextBuffer out;
    for (int place = size - 1; place >= 0; --place) {
        out.append(integer[static_cast<size_t>(size - 1 - place)]);
        if (layout.thousands && place > 0 && place % 3 == 0)
            out.append(settings.thousandSeparator);
    }
    if (!placed.fractionPart.empty()) {
        out.append(settings.decimalSeparator);
        for (const char digit : placed.fractionPart)
            out.append(digit);
    }
    return out.toString();
}

// A section of nothing but placeholders, points and commas, for a value that is `whole` units of
// its last fraction place (see exactlyScaled): the digits written straight from that number into
// the text, as writePlaceholdersOnly writes them from the placed digits.
QString writeWholeOfLastPlace(long long whole, const SectionLayout& layout, const FormatSettings& settings, bool minus)
{
    const int fractionDigits = layout.maxFractionDigits();
    // For a whole of 123456 and two places the unit is 100, giving integer 1234 and fraction 56.
    long long unit = 1;
    for (int i = 0; i < fractionDigits; ++i)
        unit *= 10;
    const long long integer = whole / unit;
    long long fraction = whole % unit;

    char integerDigits[24];
    // A zero integer counts as no digits, so a zero before the separator comes only from the
    // layout's minimum width, as in placeFixed.
    const int integerLength =
        integer > 0 ? static_cast<int>(std::to_chars(integerDigits, integerDigits + sizeof integerDigits, integer).ptr - integerDigits)
                    : 0;
    const int integerPlaces = std::max(integerLength, layout.minIntegerDigits());
    const int leadingZeros = integerPlaces - integerLength;
    // Padding zeros are grouped as well: four places need one separator, seven need two.
    const int separators = layout.thousands && integerPlaces > 0 ? (integerPlaces - 1) / 3 : 0;

    char fractionText[8]; // exactlyScaled takes at most eight fraction places
    // Filled from the right so that leading zeros of the fraction survive: a fraction of 5 in two
    // places becomes "05".
    for (int i = fractionDigits - 1; i >= 0; --i) {
        fractionText[i] = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
    }
    int fractionLength = fractionDigits;
    while (fractionLength > layout.minFractionDigits() && fractionText[fractionLength - 1] == '0')
        --fractionLength;

    // The size must equal exactly what is written below, because the characters start
    // uninitialized.
    QString text((minus ? 1 : 0) + integerPlaces + separators + (fractionLength > 0 ? 1 + fractionLength : 0), Qt::Uninitialized);
    QChar* out = text.data();
    if (minus)
        *out++ = u'-';
    for (int index = 0; index < integerPlaces; ++index) {
        *out++ = QLatin1Char(index < leadingZeros ? '0' : integerDigits[index - leadingZeros]);
        const int place = integerPlaces - 1 - index;
        if (separators > 0 && place > 0 && place % 3 == 0)
            *out++ = settings.thousandSeparator;
    }
    if (fractionLength > 0) {
        *out++ = settings.decimalSeparator;
        for (int i = 0; i < fractionLength; ++i)
            *out++ = QLatin1Char(fractionText[i]);
    }
    return text;
}

QString writeSection(QStringView section, const SectionLayout& layout, const DecimalDigits& number,
                     const FormatSettings& settings)
{
    const PlacedDigits placed = layout.scientific ? placeScientific(number, layout) : placeFixed(number, layout);
    if (layout.placeholdersOnly)
        return writePlaceholdersOnly(layout, placed, settings);
    return SectionWriter(layout, placed, settings).write(section);
}

QString nonFiniteText(double value)
{
    if (std::isnan(value))
        return "NAN";
    return value < 0 ? "-INF" : "INF";
}

} // namespace

// Sections are stored as offsets into mask_. An open quote hides ';' until the same quote
// character closes it, so "0';'0" is one section.
NumberMask::NumberMask(const QString& mask) : mask_(mask)
{
    detail::countMaskRead();
    // The sections: split at ';' outside quotes, at most three.
    const QStringView text(mask_);
    qsizetype start = 0;
    bool closed = false;  // a third ';' ends the last section; what follows is not read
    QChar quote;
    for (qsizetype i = 0; i < text.size() && !closed; ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (isQuote(c)) {
            quote = c;
        } else if (c == ';') {
            sections_[count_ - 1].start = start;
            sections_[count_ - 1].length = i - start;
            closed = count_ == 3;
            if (closed)
                break;
            ++count_;
            start = i + 1;
        }
    }
    if (!closed) {
        sections_[count_ - 1].start = start;
        sections_[count_ - 1].length = text.size() - start;
    }
    for (int i = 0; i < count_; ++i)
        sections_[i].layout = scanSection(sectionText(i));
}

QString NumberMask::format(double value, const FormatSettings& settings) const
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    if (mask_.isEmpty() || std::fabs(value) >= kLargestFixedValue)
        return floatToStr(value, settings);

    // An empty section counts as absent: under "0;;z" negative values use the first section.
    auto usable = [&](int index) { return index < count_ && sections_[index].length > 0; };
    const int zeroSection = usable(2) ? 2 : 0;

    // The negative section shows the magnitude alone, so the mask supplies its own marks: -5 under
    // "0;(0)" gives "(5)". A result of exactlyScaled is at least 1, so the direct path below
    // cannot meet a value that rounds to zero and returns before that check.
    int sectionIndex = 0;
    if (value < 0 && usable(1))
        sectionIndex = 1;
    else if (value == 0)
        sectionIndex = zeroSection;

    // Most amounts are whole units of the mask's last place: written without placing digits.
    if (const SectionLayout& layout = sections_[sectionIndex].layout; layout.placeholdersOnly && !layout.scientific)
        if (const std::optional<long long> whole = exactlyScaled(value, layout.maxFractionDigits()))
            return writeWholeOfLastPlace(*whole, layout, settings, sectionIndex == 0 && value < 0);

    DecimalDigits number = roundFor(value, sections_[sectionIndex].layout);
    // A value that rounds to zero is shown as zero: -0.001 under "0.00;(0.00);nil" gives "nil",
    // not "(0,00)".
    if (number.isZero() && sectionIndex != zeroSection) {
        sectionIndex = zeroSection;
        number = roundFor(0.0, sections_[sectionIndex].layout);
    }

    QString text = writeSection(sectionText(sectionIndex), sections_[sectionIndex].layout, number, settings);
    // The minus goes before any literal text of the first section and is left out when rounding
    // gave zero: under "$0", -5 gives "-$5" and -0.2 gives "$0".
    if (sectionIndex == 0 && value < 0 && !number.isZero())
        text.prepend('-');
    return text;
}

QString formatFloat(const QString& mask, double value, const FormatSettings& settings)
{
    return NumberMask(mask).format(value, settings);
}

QString formatFloat(const QString& mask, double value)
{
    return formatFloat(mask, value, formatSettings());
}

// Writes up to 15 significant digits without grouping or trailing zeros. When positive,
// number.exponent is the count of digits before the decimal point; it is one more than the power
// of ten of the first digit, hence the subtraction in the scientific form.
QString floatToStr(double value, const FormatSettings& settings)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    const DecimalDigits number = roundToPrecision(value, kGeneralPrecision);
    if (number.isZero())
        return "0";

    const QString digits = QString::fromStdString(number.digits);
    QString text = number.negative ? QString("-") : QString();
    // Keeps 0.00001 (exponent -4) in fixed form and turns 0.000001 into "1E-6"; at the other end
    // 1E15 has exponent 16 and is written as "1E15".
    const bool scientific = number.exponent > kGeneralPrecision || number.exponent < -4;
    if (scientific) {
        text.append(digits[0]);
        if (digits.size() > 1)
            text.append(settings.decimalSeparator).append(digits.mid(1));
        text.append('E').append(QString::number(number.exponent - 1));
    } else if (number.exponent <= 0) {
        text.append('0').append(settings.decimalSeparator).append(QString(-number.exponent, '0')).append(digits);
    } else if (digits.size() <= number.exponent) {
        // Puts back the stripped zeros: 1500 is held as "15" with exponent 4.
        text.append(digits).append(QString(number.exponent - digits.size(), '0'));
    } else {
        text.append(digits.left(number.exponent)).append(settings.decimalSeparator).append(digits.mid(number.exponent));
    }
    return text;
}

QString floatToStr(double value)
{
    return floatToStr(value, formatSettings());
}

} // namespace platform::fmt
