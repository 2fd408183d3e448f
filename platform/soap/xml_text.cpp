/*
 * Checks text against the characters XML 1.0 allows and writes it as element content or prepares
 * it as a namespace value. Both routes go through nonXmlCharacter, whose non-empty result becomes
 * a ValueError naming the element or namespace. Element text goes out in runs split at carriage
 * returns, while a namespace is escaped into a new string only when a scan finds something to
 * change.
 */
#include "platform/soap/xml_text.h"

#include "platform/soap/errors.h"

namespace platform::soap {
namespace {

bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

std::string hex(char32_t c)
{
    // Sixteen bytes hold the longest result: "U+", eight hex digits and the terminator.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", unsigned(c));
    return buffer;
}

// What a namespace needs written in its place between double quotes; null for the character itself.
const char16_t* namespaceReference(char16_t c)
{
    switch (c) {
    case u'&': return u"&amp;";
    case u'<': return u"&lt;";
    case u'>': return u"&gt;";
    case u'"': return u"&quot;";
    case u'\t': return u"&#9;";
    case u'\n': return u"&#10;";
    case u'\r': return u"&#13;";
    default: return nullptr;
    }
}

} // namespace

// Describes the first fault, or returns an empty string if there is none. Positions count UTF-16
// units from zero, so a character after one surrogate pair is at position 2.
std::string nonXmlCharacter(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A complete pair encodes U+10000 to U+10FFFF, all of which XML allows, so both units are
        // skipped without a range check.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate())
            return "holds an unpaired surrogate " + hex(c.unicode()) + " at position " + std::to_string(i);
        if (!isXmlChar(c.unicode()))
            return "holds " + hex(c.unicode()) + " at position " + std::to_string(i) + ", which XML cannot carry";
    }
    return {};
}

void checkXmlText(QStringView text, QStringView element)
{
    const std::string fault = nonXmlCharacter(text);
    if (!fault.empty())
        throw ValueError("the value of " + element.toString().toStdString() + " " + fault);
}

void writeElementText(QXmlStreamWriter& writer, QStringView text, QStringView element)
{
    checkXmlText(text, element);
    if (text.isEmpty())
        return writer.writeCharacters(QString()); // closes the start tag: <a></a>, as for any other value
    // A parser turns a literal carriage return into a line feed, so each one is written as a
    // reference. "a\r\nb" goes out as "a", "&#13;", then "\nb".
    qsizetype from = 0;
    for (qsizetype cr = text.indexOf(u'\r'); cr >= 0; cr = text.indexOf(u'\r', from)) {
        if (cr > from)
            writer.writeCharacters(text.mid(from, cr - from).toString());
        writer.writeEntityReference(QStringLiteral("#13"));
        from = cr + 1;
    }
    if (from < text.size())
        writer.writeCharacters(text.mid(from).toString());
}

void writeTextElement(XmlOutput& writer, const QString& namespaceUri, const QString& name, QStringView text)
{
    startElement(writer, namespaceUri, name);
    writeElementText(writer, text, name);
    writer.writeEndElement();
}

QString writtenNamespace(const QString& namespaceUri)
{
    // A URI with nothing to change, the usual one, is given back as it is, shared.
    qsizetype first = 0;
    for (; first < namespaceUri.size(); ++first) {
        const char16_t c = namespaceUri[first].unicode();
        // Every character namespaceReference replaces is at or below '>', so most letters skip the
        // call. Surrogates, U+FFFE and U+FFFF also stop the scan; a valid pair then passes the
        // check below and is copied unchanged.
        if ((c <= u'>' && (c < 0x20 || namespaceReference(c))) || (c >= 0xD800 && (c < 0xE000 || c >= 0xFFFE)))
            break;
    }
    if (first == namespaceUri.size())
        return namespaceUri;
    const std::string fault = nonXmlCharacter(namespaceUri);
    if (!fault.empty())
        throw ValueError("namespace \"" + namespaceUri.left(80).toStdString() + "\" " + fault);
    QString written = namespaceUri.left(first);
    written.reserve(namespaceUri.size() + 16);
    for (qsizetype i = first; i < namespaceUri.size(); ++i) {
        const QChar c = namespaceUri[i];
        if (const char16_t* reference = namespaceReference(c.unicode()))
            written += QStringView(reference);
        else
            written += c;
    }
    return written;
}

void startElement(XmlOutput& writer, const QString& namespaceUri, const QString& name)
{
    // QXmlStreamWriter matches namespaces by string comparison, so elements and declarations must
    // both pass the form namespaceAsWritten returns.
    writer.writeStartElement(writer.namespaceAsWritten(namespaceUri), name);
}

void declareNamespace(XmlOutput& writer, const QString& namespaceUri, const QString& prefix)
{
    writer.writeNamespace(writer.namespaceAsWritten(namespaceUri), prefix);
}

} // namespace platform::soap
