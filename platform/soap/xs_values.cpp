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
    if (pos < text.size() && text[pos] == u'-')
        ++pos;
    const qsizetype yearStart = pos;
    long long year = 0;
    while (pos < text.size() && isDigit(text[pos])) {
        if (pos - yearStart >= 9)
            return false;
        year = year * 10 + (text[pos].unicode() - u'0');
        ++pos;
    }
    if (pos - yearStart < 4 || (pos - yearStart > 4 && text[yearStart] == u'0'))
        return false;
    int month = 0, day = 0;
    if (!expect(text, pos, u'-') || !readDigits(text, pos, 2, month) || !expect(text, pos, u'-')
        || !readDigits(text, pos, 2, day))
        return false;
    return month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(int(year % 400 + 400), month);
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

// A character that may begin an XML name without a colon, or stand in one after its first.
bool isNameStart(QChar c)
{
    return c.isLetter() || c == u'_' || c.isSurrogate();
}

bool isNameChar(QChar c)
{
    return isNameStart(c) || c.isDigit() || c == u'.' || c == u'-' || c == QChar(0xB7) || c.isMark();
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

QString formatDouble(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    return QString::number(value, 'g', std::numeric_limits<double>::max_digits10);
}

bool parseDouble(QStringView text, double& value)
{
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
    // Qt accepts "inf"/"nan" spellings that xs:double does not; only digits, signs, '.', 'e' pass here.
    for (QChar c : text)
        if (!(isDigit(c) || c == u'+' || c == u'-' || c == u'.' || c == u'e' || c == u'E'))
            return false;
    bool ok = false;
    value = text.toDouble(&ok);
    return ok;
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
    if (text.isEmpty() || !isNameStart(text.front()))
        return false;
    for (const QChar c : text)
        if (!isNameChar(c))
            return false;
    return true;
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
