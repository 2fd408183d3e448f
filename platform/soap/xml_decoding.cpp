#include "platform/soap/xml_decoding.h"

#include <QStringConverter>
#include <QXmlStreamReader>

namespace platform::soap {

QString decodeXmlDocument(const QByteArray& bytes)
{
    if (const auto encoding = QStringConverter::encodingForData(bytes, u'<')) {
        QStringDecoder decoder(*encoding);
        return decoder.decode(bytes);
    }
    QXmlStreamReader probe(bytes);
    probe.readNext();
    const QString name = probe.documentEncoding().toString();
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
        QXmlStreamReader probe(bytes);
        probe.readNext();
        const QStringView name = probe.documentEncoding();
        if (name.compare(u"ISO-8859-1", Qt::CaseInsensitive) == 0 || name.compare(u"latin1", Qt::CaseInsensitive) == 0)
            encoding = QStringConverter::Latin1;
        else if (!name.isEmpty() && name.compare(u"UTF-8", Qt::CaseInsensitive) != 0)
            return std::nullopt;
    }
    if (encoding == QStringConverter::Latin1 || (encoding == QStringConverter::Utf8 && bytes.isValidUtf8()))
        return encoding;
    return std::nullopt;
}

} // namespace platform::soap
