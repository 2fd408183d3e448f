/*
 * Finds out which encoding an XML input is in and decodes it. Both functions look at the leading
 * bytes first and ask declaredEncoding only when those settle nothing, so a byte order mark wins
 * over the declaration.
 */
#include "platform/soap/xml_decoding.h"

#include <QStringConverter>
#include <QXmlStreamReader>

namespace platform::soap {
namespace {

// The encoding the XML declaration names, if any. The probe is given only the declaration, as the
// stream reader decodes all it is given before it reports the first token.
QString declaredEncoding(const QByteArray& bytes)
{
    const qsizetype end = bytes.startsWith("<?xml") ? bytes.indexOf("?>") : -1;
    QXmlStreamReader probe(end < 0 ? bytes : bytes.first(end + 2));
    probe.readNext();
    return probe.documentEncoding().toString();
}

} // namespace

QString decodeXmlDocument(const QByteArray& bytes)
{
    // Given '<' as the expected first character, encodingForData also recognises UTF-16 and UTF-32
    // without a byte order mark, from the zero bytes beside it.
    if (const auto encoding = QStringConverter::encodingForData(bytes, u'<')) {
        QStringDecoder decoder(*encoding);
        return decoder.decode(bytes);
    }
    const QString name = declaredEncoding(bytes);
    if (name.isEmpty())
        return QString::fromUtf8(bytes);
    QStringDecoder decoder(qPrintable(name));
    if (!decoder.isValid())
        return QString::fromUtf8(bytes);
    return decoder.decode(bytes);
}

std::optional<QStringConverter::Encoding> asciiCompatibleEncoding(const QByteArray& bytes)
{
    QStringConverter::Encoding encoding = QStringConverter::Utf8;
    if (const auto marked = QStringConverter::encodingForData(bytes, u'<')) {
        encoding = *marked;
    } else {
        const QString name = declaredEncoding(bytes);
        if (name.compare(u"ISO-8859-1", Qt::CaseInsensitive) == 0 || name.compare(u"latin1", Qt::CaseInsensitive) == 0)
            encoding = QStringConverter::Latin1;
        else if (!name.isEmpty() && name.compare(u"UTF-8", Qt::CaseInsensitive) != 0)
            return std::nullopt;
    }
    // Latin-1 needs no check, as it gives every byte a character. Bytes that are not valid UTF-8
    // would decode to replacement characters, whose offsets no longer lead back to the bytes.
    if (encoding == QStringConverter::Latin1 || (encoding == QStringConverter::Utf8 && bytes.isValidUtf8()))
        return encoding;
    return std::nullopt;
}

} // namespace platform::soap
