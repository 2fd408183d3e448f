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

} // namespace platform::soap
