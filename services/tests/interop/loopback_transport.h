#pragma once
// The interop tests' way to a SOAP server they started themselves: one HTTP/1.0 POST per call to
// a plain-http address on 127.0.0.1. It is a CheckedTransport, relaxed explicitly for plain http
// on the loopback address only; any other host is refused.
#include "platform/soap/transport_policy.h"

namespace interop {

class LoopbackTransport : public platform::soap::CheckedTransport {
public:
    explicit LoopbackTransport(const QUrl& endpoint);

    // The response body, whatever the status (a SOAP fault comes with status 500); a connection
    // or protocol failure raises SoapError.
    QByteArray send(const QByteArray& envelope, const QString& soapAction, const QString& encoding) override;

    // The status and the body of the last response.
    int lastStatus() const { return lastStatus_; }
    const QByteArray& lastResponse() const { return lastResponse_; }

private:
    int lastStatus_ = 0;
    QByteArray lastResponse_;
};

} // namespace interop
