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
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", unsigned(c));
    return buffer;
}

} // namespace

void checkXmlText(QStringView text, QStringView element)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate())
            throw ValueError("the value of " + element.toString().toStdString() + " holds an unpaired surrogate "
                             + hex(c.unicode()) + " at position " + std::to_string(i));
        if (!isXmlChar(c.unicode()))
            throw ValueError("the value of " + element.toString().toStdString() + " holds " + hex(c.unicode())
                             + " at position " + std::to_string(i) + ", which XML cannot carry");
    }
}

void writeElementText(QXmlStreamWriter& writer, QStringView text, QStringView element)
{
    checkXmlText(text, element);
    if (text.isEmpty())
        return writer.writeCharacters(QString()); // closes the start tag: <a></a>, as for any other value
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

void writeTextElement(QXmlStreamWriter& writer, const QString& namespaceUri, const QString& name, QStringView text)
{
    writer.writeStartElement(namespaceUri, name);
    writeElementText(writer, text, name);
    writer.writeEndElement();
}

} // namespace platform::soap
