/*
 * Refuses an endpoint or certificate setting that breaks the policy by throwing SoapError at the
 * first failed check; CheckedTransport runs it while constructing, so a refused transport never
 * comes into being.
 */
#include "platform/soap/transport_policy.h"

#include "platform/soap/errors.h"

namespace platform::soap {

void checkTransportEndpoint(const QUrl& endpoint, bool verifiesCertificates, const TransportPolicy& policy)
{
    // A relative address such as "service/api" can parse as valid, so the host is tested too.
    if (!endpoint.isValid() || endpoint.host().isEmpty())
        throw SoapError("the service address is not a valid URL");
    const QString scheme = endpoint.scheme().toLower();
    if (scheme != u"https" && !(scheme == u"http" && policy.allowPlainHttp))
        throw SoapError("the service address must use https");
    if (!verifiesCertificates && !policy.allowUncheckedCertificates)
        throw SoapError("the transport must check the service's certificate");
    // Credentials travel as call parameters in the body, never in the address.
    if (!endpoint.userInfo().isEmpty())
        throw SoapError("the service address may not carry user credentials");
    if (endpoint.hasQuery())
        throw SoapError("the service address may not carry a query");
}

} // namespace platform::soap
