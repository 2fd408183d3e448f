#include "platform/soap/xs_values.h"

#include "platform/soap/errors.h"

#include <QXmlStreamReader>

#include <cmath>
#include <limits>
#include <utility>

namespace platform::soap {
namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Reads exactly `count` digits at `pos` into `value`.
bool readDigits(QStringView text, qsizetype& pos, int count, int& value)
{
    value = 0;
    for (int i = 0; i < count; ++i, ++pos) {
        if (pos >= text.size() || !isDigit(text[pos]))
            return false;
        value = value * 10 + (text[pos].unicode() - u'0');
    }
    return true;
}

bool expect(QStringView text, qsizetype& pos, char16_t c)
{
    if (pos >= text.size() || text[pos] != c)
        return false;
    ++pos;
    return true;
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

// A year (at least four digits, no leading zero beyond four), '-', month, '-', day of that month.
bool readDate(QStringView text, qsizetype& pos)
{
    const bool beforeCommonEra = pos < text.size() && text[pos] == u'-';
    if (beforeCommonEra)
        ++pos;
    const qsizetype yearStart = pos;
    long long year = 0;
    while (pos < text.size() && isDigit(text[pos])) {
        if (pos - yearStart >= 9)
            return false;
        year = year * 10 + (text[pos].unicode() - u'0');
        ++pos;
    }
    // XML Schema 1.0 has no year zero: 0001 follows -0001.
    if (pos - yearStart < 4 || (pos - yearStart > 4 && text[yearStart] == u'0') || year == 0)
        return false;
    int month = 0, day = 0;
    if (!expect(text, pos, u'-') || !readDigits(text, pos, 2, month) || !expect(text, pos, u'-')
        || !readDigits(text, pos, 2, day))
        return false;
    // "-0001" is the year 1 BCE (XML Schema 1.0 has no year zero), and the calendar is the
    // Gregorian one carried back before its introduction. There the year before 1 CE counts as a
    // multiple of 400: 1 BCE is a leap year, and so are 5, 9 and 401 BCE, while 4, 100 and 400 BCE
    // are not. The rule taken on the numeral with its sign dropped would make 4 and 400 BCE leap
    // years and 1 and 5 BCE not.
    // XML Schema 1.1 writes those years 0000, -0004, -0008, -0400: the same day is valid in both.
    const long long counted = beforeCommonEra ? 1 - year : year;
    if (month < 1 || month > 12 || day < 1)
        return false;
    return day <= daysInMonth(int((counted % 400 + 400) % 400), month);
}

// hh:mm:ss with an optional fraction of a second; 24:00:00 is the end of the day.
bool readTime(QStringView text, qsizetype& pos)
{
    int hour = 0, minute = 0, second = 0;
    if (!readDigits(text, pos, 2, hour) || !expect(text, pos, u':') || !readDigits(text, pos, 2, minute)
        || !expect(text, pos, u':') || !readDigits(text, pos, 2, second))
        return false;
    if (minute > 59 || second > 59 || hour > 24)
        return false;
    bool fractionNonZero = false;
    if (pos < text.size() && text[pos] == u'.') {
        ++pos;
        const qsizetype start = pos;
        while (pos < text.size() && isDigit(text[pos])) {
            fractionNonZero = fractionNonZero || text[pos] != u'0';
            ++pos;
        }
        if (pos == start)
            return false;
    }
    return hour < 24 || (minute == 0 && second == 0 && !fractionNonZero);
}

// An optional time zone: Z, or a sign and hh:mm up to 14:00.
bool readZone(QStringView text, qsizetype& pos)
{
    if (pos >= text.size())
        return true;
    if (text[pos] == u'Z') {
        ++pos;
        return true;
    }
    if (text[pos] != u'+' && text[pos] != u'-')
        return true;
    ++pos;
    int zoneHour = 0, zoneMinute = 0;
    if (!readDigits(text, pos, 2, zoneHour) || !expect(text, pos, u':') || !readDigits(text, pos, 2, zoneMinute))
        return false;
    return zoneMinute <= 59 && (zoneHour < 14 || (zoneHour == 14 && zoneMinute == 0));
}

// One or more digits.
bool readNumber(QStringView text, qsizetype& pos)
{
    const qsizetype start = pos;
    while (pos < text.size() && isDigit(text[pos]))
        ++pos;
    return pos > start;
}

// The characters of an XML name without a colon (XML 1.0, fifth edition), by code point.
bool isNameStart(char32_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || (c >= 0xC0 && c <= 0xD6)
        || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D)
        || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F)
        || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF)
        || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool isNameChar(char32_t c)
{
    return isNameStart(c) || (c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == 0xB7
        || (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// The value of one Base64 character, or -1.
int base64Digit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'A' && u <= u'Z')
        return u - u'A';
    if (u >= u'a' && u <= u'z')
        return u - u'a' + 26;
    if (u >= u'0' && u <= u'9')
        return u - u'0' + 52;
    return u == u'+' ? 62 : u == u'/' ? 63 : -1;
}

} // namespace

XSDecimal::XSDecimal(QStringView lexical) { setText(lexical); }

XSDecimal::XSDecimal(QString&& lexical) { setText(std::move(lexical)); }

bool XSDecimal::isValidLexical(QStringView text)
{
    qsizetype pos = 0;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-'))
        ++pos;
    qsizetype digits = 0;
    while (pos < text.size() && isDigit(text[pos]))
        ++pos, ++digits;
    if (pos < text.size() && text[pos] == u'.') {
        ++pos;
        while (pos < text.size() && isDigit(text[pos]))
            ++pos, ++digits;
    }
    return digits > 0 && pos == text.size();
}

void XSDecimal::setText(QStringView lexical)
{
    setText(lexical.toString());
}

void XSDecimal::setText(QString&& lexical)
{
    if (!isValidLexical(lexical))
        throw ValueError("not an xs:decimal value: \"" + lexical.toStdString() + "\"");
    text_ = std::move(lexical);
}

XSDateTime::XSDateTime(QStringView lexical) { setText(lexical); }

XSDateTime::XSDateTime(QString&& lexical) { setText(std::move(lexical)); }

bool XSDateTime::isValidLexical(QStringView text)
{
    qsizetype pos = 0;
    return readDate(text, pos) && expect(text, pos, u'T') && readTime(text, pos) && readZone(text, pos) && pos == text.size();
}

void XSDateTime::setText(QStringView lexical)
{
    setText(lexical.toString());
}

void XSDateTime::setText(QString&& lexical)
{
    if (!isValidLexical(lexical))
        throw ValueError("not an xs:dateTime value: \"" + lexical.toStdString() + "\"");
    text_ = std::move(lexical);
}

QStringView xmlTrimmed(QStringView text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isXmlWhiteSpace(text[start]))
        ++start;
    while (end > start && isXmlWhiteSpace(text[end - 1]))
        --end;
    return text.sliced(start, end - start);
}

QString formatDouble(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    return QString::number(value, 'g', std::numeric_limits<double>::max_digits10);
}

bool parseDouble(QStringView text, double& value, bool asFloat)
{
    // INF, -INF and NaN; "+INF" is XML Schema 1.1's spelling, taken too.
    if (text == u"INF" || text == u"+INF") {
        value = std::numeric_limits<double>::infinity();
        return true;
    }
    if (text == u"-INF") {
        value = -std::numeric_limits<double>::infinity();
        return true;
    }
    if (text == u"NaN") {
        value = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    // A decimal mantissa (digits on at least one side of an optional point), then optionally E or
    // e and an integer. Qt's conversion takes spellings beside these ("inf", white space).
    qsizetype pos = 0;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-'))
        ++pos;
    bool digits = readNumber(text, pos);
    if (pos < text.size() && text[pos] == u'.') {
        ++pos;
        digits = readNumber(text, pos) || digits;
    }
    if (!digits)
        return false;
    if (pos < text.size() && (text[pos] == u'e' || text[pos] == u'E')) {
        ++pos;
        if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-'))
            ++pos;
        if (!readNumber(text, pos))
            return false;
    }
    if (pos != text.size())
        return false;
    bool ok = false;
    value = text.toDouble(&ok);
    // A number too small for the type is its nearest value, zero; one too large has none.
    if (!ok && (std::isinf(value) || value != 0))
        return false;
    if (asFloat && std::isinf(static_cast<float>(value)))
        return false;
    return true;
}

bool parseBoolean(QStringView text, bool& value)
{
    if (text == u"true" || text == u"1") {
        value = true;
        return true;
    }
    if (text == u"false" || text == u"0") {
        value = false;
        return true;
    }
    return false;
}

bool parseInteger(QStringView text, qint64 min, qint64 max, qint64& value)
{
    qsizetype pos = 0;
    const bool negative = pos < text.size() && text[pos] == u'-';
    if (pos < text.size() && (text[pos] == u'+' || negative))
        ++pos;
    if (pos == text.size())
        return false;
    // Accumulated as a negative number, whose range holds the least qint64.
    qint64 magnitude = 0;
    for (; pos < text.size(); ++pos) {
        if (!isDigit(text[pos]))
            return false;
        const int digit = text[pos].unicode() - u'0';
        if (magnitude < (std::numeric_limits<qint64>::min() + digit) / 10)
            return false;
        magnitude = magnitude * 10 - digit;
    }
    if (!negative && magnitude == std::numeric_limits<qint64>::min())
        return false;
    value = negative ? magnitude : -magnitude;
    return value >= min && value <= max;
}

bool isXsInteger(QStringView text)
{
    qsizetype pos = 0;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-'))
        ++pos;
    return readNumber(text, pos) && pos == text.size();
}

std::optional<QByteArray> decodeBase64Binary(QStringView text)
{
    // White space may stand between any two characters (collapsing leaves at most one space there).
    QByteArray out;
    out.reserve(text.size() / 4 * 3);
    int group[4];
    int filled = 0;
    int padding = 0;
    for (const QChar c : text) {
        if (isXmlWhiteSpace(c))
            continue;
        if (padding > 0 && c != u'=')
            return std::nullopt; // nothing follows the padding of the last group
        if (c == u'=') {
            // '=' stands only in the last two places of the last group.
            if (filled + padding < 2)
                return std::nullopt;
            ++padding;
            if (filled + padding > 4)
                return std::nullopt;
            continue;
        }
        const int digit = base64Digit(c);
        if (digit < 0)
            return std::nullopt;
        group[filled++] = digit;
        if (filled == 4) {
            out.append(char((group[0] << 2) | (group[1] >> 4)));
            out.append(char(((group[1] & 0xF) << 4) | (group[2] >> 2)));
            out.append(char(((group[2] & 0x3) << 6) | group[3]));
            filled = 0;
        }
    }
    if (padding == 0)
        return filled == 0 ? std::optional(out) : std::nullopt;
    if (filled + padding != 4)
        return std::nullopt;
    // "xx==" holds one octet, "xxx=" two; the bits past them must be zero.
    if (padding == 2) {
        if (group[1] & 0xF)
            return std::nullopt;
        out.append(char((group[0] << 2) | (group[1] >> 4)));
    } else {
        if (group[2] & 0x3)
            return std::nullopt;
        out.append(char((group[0] << 2) | (group[1] >> 4)));
        out.append(char(((group[1] & 0xF) << 4) | (group[2] >> 2)));
    }
    return out;
}

bool isXsDate(QStringView text)
{
    qsizetype pos = 0;
    return readDate(text, pos) && readZone(text, pos) && pos == text.size();
}

bool isXsTime(QStringView text)
{
    qsizetype pos = 0;
    return readTime(text, pos) && readZone(text, pos) && pos == text.size();
}

bool isXsDuration(QStringView text)
{
    qsizetype pos = 0;
    if (pos < text.size() && text[pos] == u'-')
        ++pos;
    if (!expect(text, pos, u'P'))
        return false;
    // Each part is a number and its designator, in this order, each at most once; seconds may
    // have a fraction. At least one part, and at least one after T.
    bool any = false;
    auto parts = [&](QStringView designators, bool time) {
        bool some = false;
        qsizetype next = 0;
        while (pos < text.size() && isDigit(text[pos])) {
            readNumber(text, pos);
            bool fraction = false;
            if (time && pos < text.size() && text[pos] == u'.') {
                ++pos;
                if (!readNumber(text, pos))
                    return false;
                fraction = true;
            }
            const qsizetype at = pos < text.size() ? designators.indexOf(text[pos], next) : -1;
            if (at < 0 || (fraction && text[pos] != u'S'))
                return false;
            ++pos;
            next = at + 1;
            some = true;
        }
        any = any || some;
        return !time || some;
    };
    if (!parts(u"YMD", false))
        return false;
    if (pos < text.size() && text[pos] == u'T') {
        ++pos;
        if (!parts(u"HMS", true))
            return false;
    }
    return any && pos == text.size();
}

bool isXsUnsignedLong(QStringView text)
{
    qsizetype pos = 0;
    const bool minus = pos < text.size() && text[pos] == u'-';
    if (pos < text.size() && (text[pos] == u'+' || minus))
        ++pos;
    const qsizetype start = pos;
    if (!readNumber(text, pos) || pos != text.size())
        return false;
    QStringView digits = text.sliced(start);
    while (digits.size() > 1 && digits.front() == u'0')
        digits = digits.sliced(1);
    if (minus) // "-0" is zero
        return digits == u"0";
    constexpr QStringView largest = u"18446744073709551615";
    return digits.size() < largest.size() || (digits.size() == largest.size() && digits.compare(largest) <= 0);
}

bool isXmlNCName(QStringView text)
{
    bool first = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        } else if (QChar::isSurrogate(c))
            return false;
        if (!(first ? isNameStart(c) : isNameChar(c)))
            return false;
        first = false;
    }
    return !first;
}

bool isXsQName(QStringView text, QStringView* prefix)
{
    const qsizetype colon = text.indexOf(u':');
    const QStringView before = colon < 0 ? QStringView() : text.first(colon);
    if ((colon >= 0 && !isXmlNCName(before)) || !isXmlNCName(text.sliced(colon + 1)))
        return false;
    if (prefix)
        *prefix = before;
    return true;
}

XmlDocument::XmlDocument(QByteArray xml) : xml_(std::move(xml))
{
    QXmlStreamReader reader(xml_);
    int roots = 0;
    int depth = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && depth++ == 0)
            ++roots;
        else if (reader.isEndElement())
            --depth;
    }
    if (reader.hasError() || roots != 1)
        throw ValueError("not a well-formed XML document: " + (reader.hasError() ? reader.errorString().toStdString()
                                                                                 : std::string("no single document element")));
}

} // namespace platform::soap
