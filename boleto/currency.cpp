/*
 * Converts between decimal text and Currency's whole ten-thousandths in integer arithmetic alone.
 * parse() gathers the digits on either side of the separator apart, scales both to four decimals
 * and applies the sign last; toString() prints from roundedCents().
 */
#include "boleto/currency.h"

#include "boleto/boleto_error.h"

#include <limits>

namespace boleto {

Currency Currency::parse(const QString& text)
{
    const QString t = text.trimmed();
    const auto fail = [&] { return BoletoError(QStringLiteral("'%1' não é um valor válido").arg(text)); };
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        negative = t[i++] == u'-';
    std::int64_t whole = 0;
    int wholeDigits = 0;
    for (; i < t.size() && t[i].isDigit(); ++i, ++wholeDigits) {
        // Leaves room for one more digit and for the later scaling by 10000: 92233720368546 may
        // still take a digit, 92233720368547 may not.
        if (whole > (std::numeric_limits<std::int64_t>::max() / 10000 - 9) / 10)
            throw fail();
        whole = whole * 10 + t[i].digitValue();
    }
    std::int64_t fraction = 0;
    int fractionDigits = 0;
    if (i < t.size() && (t[i] == u'.' || t[i] == u',')) {
        for (++i; i < t.size() && t[i].isDigit(); ++i, ++fractionDigits) {
            if (fractionDigits == 4)
                throw fail();
            fraction = fraction * 10 + t[i].digitValue();
        }
    }
    if (i != t.size() || wholeDigits + fractionDigits == 0)
        throw fail();
    // "1.5" leaves fraction 5 after one digit; three steps make it 5000, so units is 15000.
    for (int d = fractionDigits; d < 4; ++d)
        fraction *= 10;
    const std::int64_t units = whole * 10000 + fraction;
    return Currency(negative ? -units : units);
}

QString Currency::toString() const
{
    const std::int64_t cents = roundedCents();
    // The sign is printed apart, since -50 / 100 is 0 and would lose it.
    const std::int64_t magnitude = cents < 0 ? -cents : cents;
    return QStringLiteral("%1%2.%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

} // namespace boleto
