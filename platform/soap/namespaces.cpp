/*
 * Builds a namespace URI from its role: a configured base plus a fixed suffix, a whole setting, a
 * constant, or the reference's own path.
 */
#include "platform/soap/namespaces.h"

namespace platform::soap {

QString NamespaceSettings::resolve(const NamespaceRef& ns) const
{
    switch (ns.role) {
    case NamespaceRole::DataContract:
        // The suffix brings its own slash, so the base must not end in one; an empty path leaves a
        // trailing "/".
        return dataContractBase + QStringLiteral("/2004/07/") + ns.path;
    case NamespaceRole::SerializationArrays:
        return serializationBase + QStringLiteral("/2003/10/Serialization/Arrays");
    case NamespaceRole::Message:
        return messageBase + QStringLiteral("/Message");
    case NamespaceRole::DefaultService:
        return defaultService;
    case NamespaceRole::XmlSchema:
        return xmlSchemaNamespace();
    case NamespaceRole::SafeTraceService:
        return safeTraceService;
    case NamespaceRole::RavexService:
        return ravexService;
    case NamespaceRole::PamCardService:
        return pamCardService;
    case NamespaceRole::Literal:
        // Leaves the switch for the final return, which also catches values outside the
        // enumeration.
        break;
    }
    return ns.path;
}

} // namespace platform::soap
