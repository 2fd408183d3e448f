#include "loopback_transport.h"

#include "platform/soap/errors.h"

#include <QTcpSocket>

namespace interop {
namespace {

constexpr int kWaitMs = 60'000; // a bound for a stalled peer, not a pause: each wait ends when data comes

// The host is compared as text, so localhost is refused although it usually names the same
// machine.
platform::soap::TransportPolicy loopbackPolicy(const QUrl& endpoint)
{
    if (endpoint.host() != QStringLiteral("127.0.0.1"))
        throw platform::soap::SoapError("the interop transport talks to 127.0.0.1 only, not " + endpoint.host().toStdString());
    platform::soap::TransportPolicy policy;
    policy.allowPlainHttp = true;
    policy.allowUncheckedCertificates = true; // plain http has no certificate to check
    return policy;
}

} // namespace

LoopbackTransport::LoopbackTransport(const QUrl& endpoint)
    : CheckedTransport(endpoint, false, loopbackPolicy(endpoint))
{
}

QByteArray LoopbackTransport::send(const QByteArray& envelope, const QString& soapAction, const QString& encoding)
{
    QTcpSocket socket;
    socket.connectToHost(endpoint().host(), quint16(endpoint().port(80)));
    if (!socket.waitForConnected(kWaitMs))
        throw platform::soap::SoapError("cannot connect to " + endpoint().toString().toStdString() + ": "
                                        + socket.errorString().toStdString());
    const QByteArray path = endpoint().path().isEmpty() ? QByteArray("/") : endpoint().path().toUtf8();
    // HTTP/1.0 rules out a chunked answer, so the body can be taken as it stands. The length
    // counts the bytes of the encoded envelope.
    QByteArray request = "POST " + path + " HTTP/1.0\r\nHost: " + endpoint().host().toUtf8() + "\r\n"
                         "Content-Type: text/xml; charset=" + encoding.toUtf8() + "\r\n"
                         "SOAPAction: \"" + soapAction.toUtf8() + "\"\r\n"
                         "Content-Length: " + QByteArray::number(envelope.size()) + "\r\nConnection: close\r\n\r\n";
    request += envelope;
    socket.write(request);
    // write only queues the data; without an event loop these waits do the sending.
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(kWaitMs))
            throw platform::soap::SoapError("cannot send the request: " + socket.errorString().toStdString());
    // The server closes the connection after the response.
    QByteArray response;
    while (socket.state() == QAbstractSocket::ConnectedState) {
        // The wait also returns false when the server closes, which is the normal end, so it is an
        // error only while still connected.
        if (!socket.waitForReadyRead(kWaitMs) && socket.state() == QAbstractSocket::ConnectedState)
            throw platform::soap::SoapError("no response: " + socket.errorString().toStdString());
        response += socket.readAll();
    }
    response += socket.readAll();
    const qsizetype headerEnd = response.indexOf("\r\n\r\n");
    if (!response.startsWith("HTTP/1.") || headerEnd < 0)
        throw platform::soap::SoapError("not an HTTP response: " + response.left(80).toStdString());
    const QList<QByteArray> statusLine = response.left(response.indexOf("\r\n")).split(' ');
    // A status line of HTTP/1.1 500 Error yields 500; a part that is no number yields 0.
    lastStatus_ = statusLine.size() > 1 ? statusLine[1].toInt() : 0;
    lastResponse_ = response.mid(headerEnd + 4);
    return lastResponse_;
}

} // namespace interop
