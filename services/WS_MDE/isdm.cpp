/*
 * Describes an invoice service, the invoice struct it returns and the array of those structs, then
 * registers them under one module name. The interface starts from the shared data-packet
 * operations and adds a check on one key and a query that returns the array. The descriptors are
 * linked by function pointers and built on first use. Registration adds the interface and its
 * action first, then the struct and the array, and does nothing when the registry refuses the
 * module.
 */
#include "services/WS_MDE/isdm.h"

#include "platform/soap/field_access.h"
#include "services/data_module/data_packet_operations.h"

namespace services::mde {
namespace {

using namespace platform::soap;
using data_module::param;
using data_module::result;

// Registration and finalizing both take the name from here, so they cannot drift apart.
const QString& moduleName()
{
    static const QString name = QStringLiteral("WS_MDE");
    return name;
}

// Used for the struct and its array. The interface has the longer urn:U_SDM-ISDM, so the two
// differ just in their ending.
NamespaceRef structNamespace()
{
    return NamespaceRef::literal(QStringLiteral("urn:U_SDM"));
}

} // namespace

// Accessors of an encoded struct are unqualified.
const TypeDescriptor& NFeStruct::staticDescriptor()
{
    // Built once on the first call; the array descriptor and the registration below both reach
    // this same object.
    static const TypeDescriptor descriptor = [] {
        constexpr unsigned plain = flag::Unqualified;
        TypeDescriptor t;
        t.internalName = QStringLiteral("urn:U_SDM.NFeStruct");
        t.xmlName = QStringLiteral("NFeStruct");
        t.ns = structNamespace();
        // Lets the runtime create an NFeStruct while knowing just its descriptor, and passes
        // ownership to the caller.
        t.create = []() -> std::unique_ptr<Remotable> { return std::make_unique<NFeStruct>(); };
        // Pairs each XML name with the member that holds its value. nnf, codnf and eventos are
        // integers and the rest is text, including the three dates, which therefore pass through
        // without being parsed as dates. The kind given here has to suit the member's type.
        t.elements = {
            makeElement<ElementKind::String, &NFeStruct::chave>(QStringLiteral("chave"), plain),
            makeElement<ElementKind::String, &NFeStruct::situacao>(QStringLiteral("situacao"), plain),
            makeElement<ElementKind::String, &NFeStruct::serie>(QStringLiteral("serie"), plain),
            makeElement<ElementKind::String, &NFeStruct::dtautorizacao>(QStringLiteral("dtautorizacao"), plain),
            makeElement<ElementKind::String, &NFeStruct::dtemissao>(QStringLiteral("dtemissao"), plain),
            makeElement<ElementKind::String, &NFeStruct::dtcancelamento>(QStringLiteral("dtcancelamento"), plain),
            makeElement<ElementKind::String, &NFeStruct::docdestinatario>(QStringLiteral("docdestinatario"), plain),
            makeElement<ElementKind::String, &NFeStruct::nomedestinatario>(QStringLiteral("nomedestinatario"), plain),
            makeElement<ElementKind::String, &NFeStruct::cnpj>(QStringLiteral("cnpj"), plain),
            makeElement<ElementKind::Int, &NFeStruct::nnf>(QStringLiteral("nnf"), plain),
            makeElement<ElementKind::Int, &NFeStruct::codnf>(QStringLiteral("codnf"), plain),
            makeElement<ElementKind::String, &NFeStruct::xmldestinatario>(QStringLiteral("xmldestinatario"), plain),
            makeElement<ElementKind::Int, &NFeStruct::eventos>(QStringLiteral("eventos"), plain),
            makeElement<ElementKind::String, &NFeStruct::email>(QStringLiteral("email"), plain),
        };
        return t;
    }();
    return descriptor;
}

// Describes a list whose items are NFeStruct messages. It holds the struct's descriptor function
// and not the descriptor, so nothing is built for the struct until it is needed.
const ArrayDescriptor& nfeStructArray()
{
    static const ArrayDescriptor descriptor{QStringLiteral("urn:U_SDM.NFeStructArray"), QStringLiteral("NFeStructArray"),
                                            structNamespace(), ItemKind::Message, &NFeStruct::staticDescriptor, nullptr,
                                            QStringLiteral("NFeStruct")};
    return descriptor;
}

const InterfaceDescriptor& isdm()
{
    static const InterfaceDescriptor descriptor = [] {
        InterfaceDescriptor i;
        i.name = QStringLiteral("ISDM");
        // The list begins as a copy of the shared operations, so the two added below belong to
        // this interface alone.
        i.operations = data_module::dataPacketOperations();
        // Answers with a small number, an unsigned byte, and not with the stored text itself.
        i.operations.push_back({QStringLiteral("XmlArmazenado"),
                                {param("grupo", ElementKind::String), param("chave", ElementKind::String)},
                                result(ElementKind::UnsignedByte)});
        // customwhere is carried as the caller gives it; no code of ours builds it from typed input.
        ParamDescriptor notas = result(ElementKind::Array);
        // Has to come before the entry below, which copies notas; a type set later would not reach
        // the operation.
        notas.arrayType = &nfeStructArray;
        // Both ends of the period are text, like the dates in the struct, while limit is an
        // integer.
        i.operations.push_back({QStringLiteral("ConsultaNotasDestinadas"),
                                {param("grupo", ElementKind::String), param("cnpj", ElementKind::String),
                                 param("datainicial", ElementKind::String), param("datafinal", ElementKind::String),
                                 param("limit", ElementKind::Int), param("customwhere", ElementKind::String)},
                                notas});
        return i;
    }();
    return descriptor;
}

void registerWS_MDE(Registry& registry)
{
    if (!registry.enterModuleRegistration(moduleName()))
        return;
    auto& interfaces = registry.interfaces();
    interfaces.registerInterface(isdm(), NamespaceRef::literal(QStringLiteral("urn:U_SDM-ISDM")), QStringLiteral("utf-8"));
    // The operation's name replaces the placeholder, so XmlArmazenado has the action
    // urn:U_SDM-ISDM#XmlArmazenado.
    interfaces.registerDefaultSOAPAction(isdm(), QStringLiteral("urn:U_SDM-ISDM#%operationName%"));
    auto& types = registry.types();
    // Namespace, name and factory repeat what the descriptor holds; a rename has to change both,
    // and the array's item name as well.
    types.registerXSClass(NFeStruct::staticDescriptor(), structNamespace(), QStringLiteral("NFeStruct"), {},
                          NFeStruct::staticDescriptor().create, false);
    types.registerXSInfo(nfeStructArray(), structNamespace(), QStringLiteral("NFeStructArray"));
}

// Passes on the name that registration entered; it removes nothing itself and leaves the work to
// the registry.
void finalizeWS_MDE(Registry& registry)
{
    registry.finalizeModule(moduleName());
}

} // namespace services::mde
