/*
 * Steps one forward-only reader through the SOAP 1.1 wrapping of a response, so the calls depend
 * on where the previous one left the stream. enterSoapBody stops on the body's first element,
 * raiseIfFault either throws or leaves that element unread for the caller, and leaveSoapBody runs
 * once the caller has consumed it. Departures from the expected structure end in
 * MessageReader::fail with the reader's place.
 */
#include "platform/soap/soap_body.h"

#include "platform/soap/errors.h"
#include "platform/soap/namespaces.h"
#include "platform/soap/xml_copy.h"
#include "platform/soap/xml_reader.h"

#include <QXmlStreamWriter>

#include <string>

namespace platform::soap {
namespace {

void expect(const QXmlStreamReader& reader, const QString& ns, const QString& name)
{
    // Tested before the plain name mismatch so that a SOAP 1.2 Envelope is reported by its
    // namespace, not as "expected Envelope, found Envelope".
    if (reader.name() == name && reader.namespaceUri() != ns)
        MessageReader::fail(reader, name.toStdString() + " in namespace \"" + reader.namespaceUri().toString().toStdString()
                                        + "\", which is not SOAP 1.1's \"" + ns.toStdString() + "\"");
    if (reader.name() != name)
        MessageReader::fail(reader, "expected " + name.toStdString() + ", found " + reader.name().toString().toStdString());
}

// The content of the current element, written back as XML text with the same expanded names and
// values; the stream ends on its end tag.
QString innerXml(XmlInput& reader, int maxDepth)
{
    QString out;
    QXmlStreamWriter writer(&out);
    // A false return covers both broken XML and too deep nesting; only the reader's error state
    // tells them apart.
    if (!copyContent(reader, writer, maxDepth)) {
        if (reader.hasError())
            MessageReader::fail(reader, "malformed fault detail: " + reader.errorString().toStdString());
        MessageReader::fail(reader, "fault detail nested deeper than " + std::to_string(maxDepth) + " levels");
    }
    return out;
}

} // namespace

void enterSoapBody(XmlInput& reader, int maxDepth)
{
    expect(reader, soapEnvelopeNamespace(), QStringLiteral("Envelope"));
    if (!MessageReader::nextChild(reader, "Envelope"))
        MessageReader::fail(reader, "the envelope has no body");
    // Optional, and taken once: a second Header, or one in another namespace, fails the Body check
    // below.
    if (reader.name() == u"Header" && reader.namespaceUri() == soapEnvelopeNamespace()) {
        if (!reader.skipCurrentElement(maxDepth))
            MessageReader::fail(reader, "SOAP header nested deeper than " + std::to_string(maxDepth) + " levels");
        // The skip's result reports only depth, so a parse error inside the header has to be
        // caught here.
        if (reader.hasError() || !MessageReader::nextChild(reader, "Envelope"))
            MessageReader::fail(reader, "the envelope has no body");
    }
    expect(reader, soapEnvelopeNamespace(), QStringLiteral("Body"));
    if (!MessageReader::nextChild(reader, "Body"))
        MessageReader::fail(reader, "the body is empty");
}

void raiseIfFault(XmlInput& reader, int maxDepth)
{
    if (reader.name() != u"Fault" || reader.namespaceUri() != soapEnvelopeNamespace())
        return;
    QString code, text, detail;
    // Children match by local name in any order; a repeated one overwrites the earlier value, and
    // an absent one stays empty.
    while (MessageReader::nextChild(reader, "Fault")) {
        if (reader.name() == u"faultcode")
            code = MessageReader::readText(reader);
        else if (reader.name() == u"faultstring")
            text = MessageReader::readText(reader);
        else if (reader.name() == u"detail")
            detail = innerXml(reader, maxDepth);
        else if (!reader.skipCurrentElement(maxDepth))
            MessageReader::fail(reader, "fault element nested deeper than " + std::to_string(maxDepth) + " levels");
        if (reader.hasError())
            MessageReader::fail(reader, "malformed fault: " + reader.errorString().toStdString());
    }
    // Throws from inside the body, so whatever follows the fault is never checked.
    throw SoapFault(code.toStdString(), text.toStdString(), detail.toStdString());
}

void leaveSoapBody(XmlInput& reader)
{
    // Ends are consumed from the inside out, Body before Envelope.
    if (MessageReader::nextChild(reader, "Body"))
        MessageReader::fail(reader, "unexpected element after the response");
    if (MessageReader::nextChild(reader, "Envelope"))
        MessageReader::fail(reader, "unexpected element after the body");
    MessageReader::finishDocument(reader);
}

} // namespace platform::soap
