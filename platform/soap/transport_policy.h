#pragma once
// What a transport that a caller adds must hold to: the service's address is https, the peer's
// certificate is checked, and the address carries no credentials (no user information, no query).
// A transport derives from CheckedTransport, which refuses anything else at construction unless
// the caller relaxes the policy explicitly.
#include "platform/soap/transport.h"

#include <QUrl>

namespace platform::soap {

struct TransportPolicy {
    bool allowPlainHttp = false;             // http:// instead of https://
    bool allowUncheckedCertificates = false; // a peer whose certificate is not verified
};

// Throws SoapError naming what the endpoint or configuration breaks.
void checkTransportEndpoint(const QUrl& endpoint, bool verifiesCertificates, const TransportPolicy& policy = {});

class CheckedTransport : public Transport {
public:
    const QUrl& endpoint() const { return endpoint_; }

protected:
    CheckedTransport(QUrl endpoint, bool verifiesCertificates, const TransportPolicy& policy = {})
        : endpoint_(std::move(endpoint))
    {
        checkTransportEndpoint(endpoint_, verifiesCertificates, policy);
    }

private:
    QUrl endpoint_;
};

} // namespace platform::soap
