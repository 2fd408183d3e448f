#pragma once
// The seam between the SOAP client and the network. The runtime stores no endpoint and opens no
// connection; whoever calls a service supplies a transport that knows where to send.
#include <QByteArray>
#include <QString>

namespace platform::soap {

class Transport {
public:
    virtual ~Transport() = default;
    // Sends one SOAP 1.1 request and returns the response envelope.
    virtual QByteArray send(const QByteArray& envelope, const QString& soapAction, const QString& encoding) = 0;
};

} // namespace platform::soap
