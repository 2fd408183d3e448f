#include "platform/db/dialect/oracle_masks.h"

#include <QLocale>
#include <cmath>
#include <stdexcept>

namespace platform::db::dialect {
namespace {

struct DateElement {
    const char* name;
    int width;  // digits read by parseDate
};

// Longest names first so "HH24" wins over "HH".
constexpr DateElement kDateElements[] = {
    {"HH24", 2}, {"HH12", 2}, {"YYYY", 4}, {"HH", 2}, {"YY", 2}, {"MM", 2}, {"DD", 2}, {"MI", 2}, {"SS", 2},
};

const DateElement* dateElementAt(const QString& mask, qsizetype at)
{
    for (const DateElement& element : kDateElements) {
        const QLatin1String name(element.name);
        if (mask.mid(at, name.size()).compare(name, Qt::CaseInsensitive) == 0)
            return &element;
    }
    return nullptr;
}

QString twoDigits(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

} // namespace

QString formatDate(const QDateTime& value, const QString& mask)
{
    const QDate date = value.date();
    const QTime time = value.time();
    QString out;
    qsizetype i = 0;
    while (i < mask.size()) {
        if (mask[i] == u'"') {
            const qsizetype end = mask.indexOf(u'"', i + 1);
            out += mask.mid(i + 1, (end < 0 ? mask.size() : end) - i - 1);
            i = end < 0 ? mask.size() : end + 1;
            continue;
        }
        if (mask.mid(i, 2).compare(QLatin1String("FM"), Qt::CaseInsensitive) == 0) {
            i += 2;
            continue;
        }
        const DateElement* element = dateElementAt(mask, i);
        if (!element) {
            out += mask[i++];
            continue;
        }
        const QLatin1String name(element->name);
        if (name == QLatin1String("YYYY"))
            out += QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
        else if (name == QLatin1String("YY"))
            out += twoDigits(date.year() % 100);
        else if (name == QLatin1String("MM"))
            out += twoDigits(date.month());
        else if (name == QLatin1String("DD"))
            out += twoDigits(date.day());
        else if (name == QLatin1String("HH24"))
            out += twoDigits(time.hour());
        else if (name == QLatin1String("HH") || name == QLatin1String("HH12"))
            out += twoDigits(time.hour() % 12 == 0 ? 12 : time.hour() % 12);
        else if (name == QLatin1String("MI"))
            out += twoDigits(time.minute());
        else if (name == QLatin1String("SS"))
            out += twoDigits(time.second());
        i += name.size();
    }
    return out;
}

QDateTime parseDate(const QString& text, const QString& mask)
{
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    const auto fail = [&]() -> QDateTime {
        throw std::runtime_error(QStringLiteral("date '%1' does not match the format '%2'").arg(text, mask).toStdString());
    };
    qsizetype t = 0;
    qsizetype i = 0;
    while (i < mask.size()) {
        if (mask[i] == u'"') {
            const qsizetype end = mask.indexOf(u'"', i + 1);
            const QString literal = mask.mid(i + 1, (end < 0 ? mask.size() : end) - i - 1);
            if (text.mid(t, literal.size()) != literal)
                return fail();
            t += literal.size();
            i = end < 0 ? mask.size() : end + 1;
            continue;
        }
        if (mask.mid(i, 2).compare(QLatin1String("FM"), Qt::CaseInsensitive) == 0) {
            i += 2;
            continue;
        }
        const DateElement* element = dateElementAt(mask, i);
        if (!element) {
            // Separators match any single non-digit character, as the original is lenient there.
            if (t >= text.size() || text[t].isDigit())
                return fail();
            ++t;
            ++i;
            continue;
        }
        qsizetype digits = 0;
        while (digits < element->width && t + digits < text.size() && text[t + digits].isDigit())
            ++digits;
        if (digits == 0)
            return fail();
        const int number = text.mid(t, digits).toInt();
        t += digits;
        const QLatin1String name(element->name);
        if (name == QLatin1String("YYYY"))
            year = number;
        else if (name == QLatin1String("YY"))
            year = 2000 + number;
        else if (name == QLatin1String("MM"))
            month = number;
        else if (name == QLatin1String("DD"))
            day = number;
        else if (name == QLatin1String("HH24") || name == QLatin1String("HH") || name == QLatin1String("HH12"))
            hour = number;
        else if (name == QLatin1String("MI"))
            minute = number;
        else if (name == QLatin1String("SS"))
            second = number;
        i += name.size();
    }
    if (!text.mid(t).trimmed().isEmpty())
        return fail();
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    if (!date.isValid() || !time.isValid())
        return fail();
    return QDateTime(date, time);
}

QString formatNumber(double value, const QString& rawMask)
{
    QString mask = rawMask.trimmed();
    bool fillMode = false;
    if (mask.startsWith(QLatin1String("FM"), Qt::CaseInsensitive)) {
        fillMode = true;
        mask = mask.mid(2);
    }
    // Split the mask at its decimal point.
    qsizetype point = -1;
    for (qsizetype i = 0; i < mask.size(); ++i)
        if (mask[i] == u'.' || mask[i].toUpper() == u'D') {
            point = i;
            break;
        }
    const QString integerMask = point < 0 ? mask : mask.left(point);
    const QString fractionMask = point < 0 ? QString() : mask.mid(point + 1);
    int decimals = 0;
    for (QChar c : fractionMask)
        if (c == u'9' || c == u'0')
            ++decimals;
    for (QChar c : fractionMask)
        if (c != u'9' && c != u'0')
            throw std::runtime_error(QStringLiteral("invalid number format '%1'").arg(rawMask).toStdString());
    for (QChar c : integerMask)
        if (c != u'9' && c != u'0' && c != u',' && c.toUpper() != u'G')
            throw std::runtime_error(QStringLiteral("invalid number format '%1'").arg(rawMask).toStdString());

    const double scaled = std::round(std::fabs(value) * std::pow(10.0, decimals));
    const QString digitsAll = QString::number(scaled, 'f', 0).rightJustified(decimals + 1, u'0');
    QString integerDigits = digitsAll.left(digitsAll.size() - decimals);
    const QString fractionDigits = digitsAll.right(decimals);
    const bool negative = value < 0 && scaled != 0;

    int integerPositions = 0;
    qsizetype firstZero = -1;  // index of the first digit position that forces a leading zero
    for (qsizetype i = 0; i < integerMask.size(); ++i)
        if (integerMask[i] == u'9' || integerMask[i] == u'0') {
            if (integerMask[i] == u'0' && firstZero < 0)
                firstZero = integerPositions;
            ++integerPositions;
        }
    if (integerDigits == QLatin1String("0"))
        integerDigits.clear();  // "9" positions show nothing for a zero integer part
    if (integerDigits.size() > integerPositions)
        return QString(mask.size() + 1, u'#');
    const int forcedDigits = firstZero < 0 ? 0 : integerPositions - int(firstZero);
    const bool needsZero = integerDigits.isEmpty() && (decimals == 0 || firstZero >= 0);
    if (integerDigits.size() < forcedDigits)
        integerDigits = integerDigits.rightJustified(forcedDigits, u'0');
    else if (needsZero && integerDigits.isEmpty() && decimals == 0)
        integerDigits = QStringLiteral("0");

    // Lay the digits into the mask from the right; separators show only between shown digits.
    QString integerText;
    qsizetype digit = integerDigits.size() - 1;
    for (qsizetype i = integerMask.size() - 1; i >= 0; --i) {
        const QChar m = integerMask[i];
        if (m == u'9' || m == u'0') {
            integerText.prepend(digit >= 0 ? integerDigits[digit] : u' ');
            --digit;
        } else {
            integerText.prepend(digit >= 0 ? (m == u',' ? u',' : QLocale::c().groupSeparator()[0]) : u' ');
        }
    }
    // The sign goes right before the first shown character.
    qsizetype firstShown = 0;
    while (firstShown < integerText.size() && integerText[firstShown] == u' ')
        ++firstShown;
    QString text = integerText.left(firstShown) + (negative ? u'-' : u' ') + integerText.mid(firstShown);
    if (point >= 0)
        text += u'.' + fractionDigits;
    if (fillMode)
        text = text.trimmed();
    return text;
}

QString numberText(double value)
{
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', 15);
}

} // namespace platform::db::dialect
