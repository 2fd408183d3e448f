#pragma once
// Namespaces are declared by role; the base URIs behind the roles are settings of the registry.
#include <QString>

namespace platform::soap {

enum class NamespaceRole {
    DataContract,        // base + "/2004/07/" + CLR namespace
    SerializationArrays, // base + "/2003/10/Serialization/Arrays"
    Message,             // base + "/Message"
    DefaultService,      // the default service namespace (ends in "/")
    Literal,             // a namespace quoted as it stands (urn:..., a provider's own URI)
    XmlSchema,           // http://www.w3.org/2001/XMLSchema
    SafeTraceService,    // the meat-reader provider's service namespace (a setting)
    RavexService,        // the route-delivery provider's service namespace (a setting)
    PamCardService,      // the transaction provider's service namespace (a setting)
};

struct NamespaceRef {
    NamespaceRole role = NamespaceRole::Literal;
    QString path; // CLR namespace for DataContract, the URI for Literal, empty otherwise

    static NamespaceRef dataContract(QString clrNamespace) { return {NamespaceRole::DataContract, std::move(clrNamespace)}; }
    static NamespaceRef serializationArrays() { return {NamespaceRole::SerializationArrays, {}}; }
    static NamespaceRef message() { return {NamespaceRole::Message, {}}; }
    static NamespaceRef defaultService() { return {NamespaceRole::DefaultService, {}}; }
    static NamespaceRef literal(QString uri) { return {NamespaceRole::Literal, std::move(uri)}; }
    // A namespace whose URI is a setting of its own (a provider's service namespace).
    static NamespaceRef ofRole(NamespaceRole role) { return {role, {}}; }
    friend bool operator==(const NamespaceRef&, const NamespaceRef&) = default;
};

// Base URIs of the namespace roles; the defaults are those of the services' WCF hosts.
struct NamespaceSettings {
    QString dataContractBase = QStringLiteral("http://schemas.datacontract.org");
    QString serializationBase = QStringLiteral("http://schemas.microsoft.com");
    QString messageBase = QStringLiteral("http://schemas.microsoft.com");
    QString defaultService = QStringLiteral("http://tempuri.org/");
    // The meat-reader provider's service namespace: its host followed by "/".
    QString safeTraceService = QStringLiteral("http://www.safetrace.com.br/");
    // The route-delivery provider's service namespace: its service's address, with no trailing "/".
    QString ravexService = QStringLiteral("http://www.ravex.com.br/sivirafull/Service.asmx");
    // The transaction provider's service namespace: its host alone, with no path and no trailing "/".
    QString pamCardService = QStringLiteral("http://webservice.pamcard.jee.pamcard.roadcard.com.br");

    QString resolve(const NamespaceRef& ns) const;
};

inline const QString& xmlSchemaNamespace()
{
    static const QString uri = QStringLiteral("http://www.w3.org/2001/XMLSchema");
    return uri;
}

inline const QString& xmlSchemaInstanceNamespace()
{
    static const QString uri = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
    return uri;
}

// The namespace the prefix xml stands for in every document, declared nowhere.
inline const QString& xmlNamespace()
{
    static const QString uri = QStringLiteral("http://www.w3.org/XML/1998/namespace");
    return uri;
}

inline const QString& soapEncodingNamespace()
{
    static const QString uri = QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/");
    return uri;
}

inline const QString& soapEnvelopeNamespace()
{
    static const QString uri = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
    return uri;
}

} // namespace platform::soap
