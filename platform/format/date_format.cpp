/*
 * Writes a date and time as text by a mask of letters, such as yyyy-mm-dd hh:nn. readMask cuts the
 * mask into tokens, which hold positions in the mask rather than text, and DateTimeWriter turns
 * each token into output. formatDateTime joins the two directly, while DateMask keeps the tokens
 * so that one mask can serve many values. A token that names a format of the settings sends the
 * writer back into readMask with that format. Tokens must reach the writer in mask order, because
 * the meaning of m depends on the specifier before it.
 */
#include "platform/format/date_format.h"

#include "platform/format/conversion_error.h"
#include "platform/format/mask_reads.h"
#include "platform/format/text_buffer.h"

#include <algorithm>
#include <string>

namespace platform::fmt {
namespace {

QChar lowered(QChar c)
{
    const char16_t code = c.unicode();
    if (code < 0x80)
        return QChar(code >= u'A' && code <= u'Z' ? char16_t(code + 32) : code);
    return c.toLower();
}

// Formats that name further formats (c, ddddd, t, ...) are expanded at most this deep, so a
// settings format that names itself cannot recurse without end.
constexpr int kMaxNesting = 3;

using Token = DateMask::Token;

qsizetype runLength(QStringView mask, qsizetype i)
{
    const QChar lower = lowered(mask[i]);
    qsizetype end = i + 1;
    while (end < mask.size() && lowered(mask[end]) == lower)
        ++end;
    return end - i;
}

// How many characters of a run of one specifier letter the specifier takes.
qsizetype consumed(QChar lower, qsizetype run)
{
    // What is left of a longer run starts a new specifier: seven d's are read as six and then one.
    // Three y's are taken together and print like four.
    switch (lower.unicode()) {
    case 'd': return std::min<qsizetype>(run, 6);
    case 'm': return std::min<qsizetype>(run, 4);
    case 'y': return run <= 2 ? run : std::min<qsizetype>(run, 4);
    case 'z': return std::min<qsizetype>(run, 3);
    default: return std::min<qsizetype>(run, 2);
    }
}

qsizetype amPmLength(QStringView mask, qsizetype i)
{
    if (mask[i] != u'a' && mask[i] != u'A')
        return 0;
    const QStringView rest = mask.mid(i);
    for (const QLatin1StringView specifier : {QLatin1StringView("am/pm"), QLatin1StringView("ampm"), QLatin1StringView("a/p")})
        if (rest.startsWith(specifier, Qt::CaseInsensitive))
            return specifier.size();
    return 0;
}

// Whether an am/pm specifier follows in the mask, outside quoted text.
bool hasAmPmAfter(QStringView mask, qsizetype from)
{
    // Holds the quote character that is open, null outside quotes. In h 'am/pm' the words are
    // plain text, so the hour stays on 24 hours; a quote that is never closed hides the rest of
    // the mask.
    QChar quote;
    for (qsizetype i = from; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (amPmLength(mask, i) > 0) {
            return true;
        }
    }
    return false;
}

// Reads the mask piece by piece, handing each piece to `onPiece` in order; a run of plain
// characters comes one character a piece.
template <class OnPiece>
void readMask(QStringView mask, OnPiece&& onPiece)
{
    qsizetype i = 0;
    while (i < mask.size()) {
        const QChar c = mask[i];
        const QChar lower = lowered(c);
        if (c == '\'' || c == '"') {
            // The token covers what stands between the quotes. An unclosed quote runs to the end
            // of the mask, and an empty pair gives no token.
            const qsizetype end = mask.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? mask.size() : end;
            if (stop > i + 1)
                onPiece(Token{Token::Kind::Text, 0, 0, false, i + 1, stop - i - 1});
            i = stop + 1;
            continue;
        }
        if (lower == 'a') {
            if (const qsizetype length = amPmLength(mask, i); length > 0) {
                onPiece(Token{Token::Kind::AmPm, 0, 0, false, i, length});
                i += length;
                continue;
            }
        }
        switch (lower.unicode()) {
        case 'c':
            onPiece(Token{Token::Kind::Specifier, u'c', 1, false, i, 1});
            i += 1;
            break;
        case 'd':
        case 'm':
        case 'y':
        case 'h':
        case 'n':
        case 's':
        case 'z':
        case 't': {
            const qsizetype count = consumed(lower, runLength(mask, i));
            // The hour is written before an am/pm behind it is reached, so the reader looks ahead
            // here. Only the mask being read is searched: an am/pm in the outer mask does not
            // change the hours of a format it names.
            const bool twelveHour = lower == 'h' && hasAmPmAfter(mask, i);
            onPiece(Token{Token::Kind::Specifier, lower.unicode(), static_cast<unsigned char>(count), twelveHour, i, count});
            i += count;
            break;
        }
        case '/':
            onPiece(Token{Token::Kind::DateSeparator, 0, 0, false, i, 1});
            i += 1;
            break;
        case ':':
            onPiece(Token{Token::Kind::TimeSeparator, 0, 0, false, i, 1});
            i += 1;
            break;
        default:
            onPiece(Token{Token::Kind::Text, 0, 0, false, i, 1});
            i += 1;
            break;
        }
    }
}

// Collects the text for one value. The constructor splits the value once; each write() then adds
// to out_ and may update lastSpecifier_, so a writer serves a single pass over a mask. The
// settings are held by reference and must outlive it.
class DateTimeWriter {
public:
    // Throws for a value that is no date.
    DateTimeWriter(DateTime value, const FormatSettings& settings)
        : date_(value.date()), time_(value.time()), hasTime_(time_.msecsSinceStartOfDay() != 0),
          settings_(settings)
    {
        // The month and weekday index the name tables later, so an invalid date has to stop here.
        if (!date_.isValid())
            throw ConversionError("Invalid date-time value: " + std::to_string(value.days()));
        date_.getDate(&year_, &month_, &day_);
    }

    // Writes one piece of a mask that the formatter reads at the top (not one the mask names).
    void write(const Token& token, QStringView mask) { write(token, mask, 0); }

    QString text() const { return out_.toString(); }

private:
    void write(const Token& token, QStringView mask, int depth)
    {
        switch (token.kind) {
        case Token::Kind::Text:
            out_.append(mask.mid(token.start, token.length));
            break;
        case Token::Kind::DateSeparator:
            out_.append(settings_.dateSeparator);
            break;
        case Token::Kind::TimeSeparator:
            out_.append(settings_.timeSeparator);
            break;
        case Token::Kind::AmPm:
            appendAmPm(mask.mid(token.start, token.length));
            lastSpecifier_ = 'a';
            break;
        case Token::Kind::Specifier:
            appendSpecifier(token, depth);
            // Set after the write, so that appendMonthOrMinute still sees the specifier before
            // this one. Letters that a named format leaves here are replaced by the outer letter
            // once that format is written.
            lastSpecifier_ = QChar(token.letter);
            break;
        }
    }

    // A format of the settings named by the mask, written as it is read.
    void appendFormat(const QString& mask, int depth)
    {
        // The mask itself is depth 0. A short date format that contains ddddd is written at depths
        // 1, 2 and 3, and the fourth call adds nothing.
        if (depth > kMaxNesting)
            return;
        readMask(mask, [&](const Token& token) { write(token, mask, depth); });
    }

    void appendSpecifier(const Token& token, int depth)
    {
        const int count = token.count;
        switch (token.letter) {
        case 'c':
            appendFormat(settings_.shortDateFormat, depth + 1);
            // At exactly midnight the date stands alone; one millisecond later the time is added.
            if (hasTime_) {
                out_.append(' ');
                appendFormat(settings_.longTimeFormat, depth + 1);
            }
            break;
        case 'd':
            appendDay(count, depth);
            break;
        case 'm':
            appendMonthOrMinute(count);
            break;
        case 'y':
            if (count <= 2)
                appendPadded(year_ % 100, 2);
            else
                appendPadded(year_, 4);
            break;
        case 'h':
            appendHour(token.twelveHour, count);
            break;
        case 'n':
            appendPadded(time_.minute(), count >= 2 ? 2 : 1);
            break;
        case 's':
            appendPadded(time_.second(), count >= 2 ? 2 : 1);
            break;
        case 'z':
            appendPadded(time_.msec(), count >= 2 ? 3 : 1);
            break;
        case 't':
            appendFormat(count >= 2 ? settings_.longTimeFormat : settings_.shortTimeFormat, depth + 1);
            break;
        }
    }

    // The number with at least `width` digits, zeros in front.
    void appendPadded(int number, int width)
    {
        if (number < 0) {
            out_.append(QString::number(number).rightJustified(width, '0'));
            return;
        }
        char digits[12];
        int count = 0;
        // The digits come out last first and are written backwards. A 5 with width 2 stores one
        // digit, gets one zero in front and gives 05; do-while makes sure that 0 still gives a
        // digit. A number wider than `width` is not cut.
        do {
            digits[count++] = char('0' + number % 10);
            number /= 10;
        } while (number > 0);
        for (int i = count; i < width; ++i)
            out_.append(u'0');
        while (count > 0)
            out_.append(QLatin1Char(digits[--count]));
    }

    void appendDay(int count, int depth)
    {
        const auto weekday = [this] { return static_cast<size_t>(date_.dayOfWeek() % 7); }; // Sunday = 0
        switch (count) {
        case 1: appendPadded(day_, 1); break;
        case 2: appendPadded(day_, 2); break;
        case 3: out_.append(settings_.shortDayNames[weekday()]); break;
        case 4: out_.append(settings_.longDayNames[weekday()]); break;
        case 5: appendFormat(settings_.shortDateFormat, depth + 1); break;
        default: appendFormat(settings_.longDateFormat, depth + 1); break;
        }
    }

    void appendMonthOrMinute(int count)
    {
        // Separators and text leave lastSpecifier_ alone, so in hh:mm the mm means minutes, while
        // in hh:nn mm it means the month. Three or more m's name the month even after an hour.
        if (lastSpecifier_ == 'h' && count <= 2) {
            appendPadded(time_.minute(), count == 2 ? 2 : 1);
            return;
        }
        const size_t month = static_cast<size_t>(month_ - 1);
        switch (count) {
        case 1: appendPadded(month_, 1); break;
        case 2: appendPadded(month_, 2); break;
        case 3: out_.append(settings_.shortMonthNames[month]); break;
        default: out_.append(settings_.longMonthNames[month]); break;
        }
    }

    void appendHour(bool twelveHour, int count)
    {
        int hour = time_.hour();
        if (twelveHour) {
            // 0 and 12 both show as 12, and 13 shows as 1.
            hour %= 12;
            if (hour == 0)
                hour = 12;
        }
        appendPadded(hour, count >= 2 ? 2 : 1);
    }

    void appendAmPm(QStringView specifier)
    {
        const bool pm = time_.hour() >= 12;
        // Only ampm takes the words of the settings; the other two forms copy letters from the
        // mask, so at noon AM/PM gives PM and am/pm gives pm.
        if (specifier.compare(QLatin1StringView("ampm"), Qt::CaseInsensitive) == 0) {
            out_.append(pm ? settings_.timePMString : settings_.timeAMString);
        } else if (specifier.size() == 5) {  // am/pm: the letters in the mask's own case
            out_.append(pm ? specifier.mid(3, 2) : specifier.left(2));
        } else {  // a/p
            out_.append(pm ? specifier.mid(2, 1) : specifier.left(1));
        }
    }

    QDate date_;
    int year_ = 0;
    int month_ = 0;
    int day_ = 0;
    QTime time_;
    // Initialized from time_, so it must stay declared after it.
    bool hasTime_;
    const FormatSettings& settings_;
    TextBuffer out_;
    QChar lastSpecifier_;
};

// Masks read afresh name the date "c" when they are empty.
QStringView maskOrWhole(const QString& mask)
{
    return mask.isEmpty() ? QStringView(u"c") : QStringView(mask);
}

} // namespace

DateMask::DateMask(const QString& mask) : mask_(mask)
{
    detail::countMaskRead();
    // Plain characters in a row are kept as one piece of text.
    readMask(maskOrWhole(mask_), [this](const Token& token) {
        // Only pieces that touch are joined. In x'yz' the quote stands between them: the first
        // ends at 1 and the second starts at 2, and joining them would print the quote.
        if (token.kind == Token::Kind::Text && !tokens_.empty() && tokens_.back().kind == Token::Kind::Text
            && tokens_.back().start + tokens_.back().length == token.start) {
            tokens_.back().length += token.length;
            return;
        }
        tokens_.push_back(token);
    });
}

// Each call has its own writer, so the mask stays unchanged and can format further values. The
// token positions hold only for mask_, which is why the mask text is kept.
QString DateMask::format(DateTime value, const FormatSettings& settings) const
{
    DateTimeWriter writer(value, settings);
    const QStringView mask = maskOrWhole(mask_);
    for (const Token& token : tokens_)
        writer.write(token, mask);
    return writer.text();
}

// A mask used once is written as it is read, without keeping its pieces.
QString formatDateTime(const QString& mask, DateTime value, const FormatSettings& settings)
{
    // Counted once for the mask given; formats it names are read without a count.
    detail::countMaskRead();
    DateTimeWriter writer(value, settings);
    const QStringView read = maskOrWhole(mask);
    readMask(read, [&](const Token& token) { writer.write(token, read); });
    return writer.text();
}

QString formatDateTime(const QString& mask, DateTime value)
{
    return formatDateTime(mask, value, formatSettings());
}

QString dateToStr(DateTime value)
{
    return formatDateTime("ddddd", value);
}

QString dateTimeToStr(DateTime value)
{
    return formatDateTime("c", value);
}

QString timeToStr(DateTime value)
{
    // Two t's name the long time format; one would name the short one.
    return formatDateTime("tt", value);
}

} // namespace platform::fmt
