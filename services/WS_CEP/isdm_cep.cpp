/*
 * Describes a postal-code service, the address struct it returns and the array that holds those
 * structs, then registers all three. The descriptors refer to one another through functions: the
 * interface's results point to the array, and the array points to the struct. Each is built on
 * first use, so their order in the source does not matter. Registration enters the module, adds
 * the interface with its action, and then adds the struct and the array.
 */
#include "services/WS_CEP/isdm_cep.h"

#include "platform/soap/field_access.h"
#include "services/data_module/data_packet_operations.h"

namespace services::cep {
namespace {

using namespace platform::soap;
using data_module::param;
using data_module::result;

const QString& moduleName()
{
    static const QString name = QStringLiteral("WS_CEP");
    return name;
}

// The struct and its array live in this namespace, while the interface is registered under
// urn:U_SDM-ISDMCep; the two must not be merged.
NamespaceRef structNamespace()
{
    return NamespaceRef::literal(QStringLiteral("urn:ActionWebService"));
}

} // namespace

// Accessors of an encoded struct are unqualified.
const TypeDescriptor& CepStruct::staticDescriptor()
{
    static const TypeDescriptor descriptor = [] {
        constexpr unsigned plain = flag::Unqualified;
        TypeDescriptor t;
        t.internalName = QStringLiteral("urn:ActionWebService.CepStruct");
        t.xmlName = QStringLiteral("CepStruct");
        t.ns = structNamespace();
        // Gives the runtime a way to make an empty struct from the descriptor alone; the caller
        // owns the new object.
        t.create = []() -> std::unique_ptr<Remotable> { return std::make_unique<CepStruct>(); };
        // Each entry ties an XML name to a member of the struct. A new member also needs an entry
        // here, or the descriptor does not know of it.
        t.elements = {
            makeElement<ElementKind::String, &CepStruct::cod_munic>(QStringLiteral("cod_munic"), plain),
            makeElement<ElementKind::String, &CepStruct::cep>(QStringLiteral("cep"), plain),
            makeElement<ElementKind::String, &CepStruct::endereco>(QStringLiteral("endereco"), plain),
            makeElement<ElementKind::String, &CepStruct::uf>(QStringLiteral("uf"), plain),
            makeElement<ElementKind::String, &CepStruct::nome_munic>(QStringLiteral("nome_munic"), plain),
            makeElement<ElementKind::String, &CepStruct::bairro>(QStringLiteral("bairro"), plain),
        };
        return t;
    }();
    return descriptor;
}

// The item type is given as a function, and the last name, CepStruct, is that of the items.
const ArrayDescriptor& cepStructArray()
{
    static const ArrayDescriptor descriptor{QStringLiteral("urn:ActionWebService.CepStructArray"),
                                            QStringLiteral("CepStructArray"), structNamespace(), ItemKind::Message,
                                            &CepStruct::staticDescriptor, nullptr, QStringLiteral("CepStruct")};
    return descriptor;
}

const InterfaceDescriptor& isdmCep()
{
    static const InterfaceDescriptor descriptor = [] {
        InterfaceDescriptor i;
        i.name = QStringLiteral("ISDMCep");
        // The shared data-packet operations come first and the two address queries are added after
        // them.
        i.operations = data_module::dataPacketOperations();
        // One result descriptor serves both queries. Its array type must be set before the entries
        // below, because each takes a copy.
        ParamDescriptor enderecos = result(ElementKind::Array);
        enderecos.arrayType = &cepStructArray;
        i.operations.push_back({QStringLiteral("ConsultaCep"),
                                {param("pHashAut", ElementKind::String), param("cep", ElementKind::String),
                                 param("pInfo", ElementKind::String)},
                                enderecos});
        i.operations.push_back({QStringLiteral("ConsultaEndereco"),
                                {param("pHashAut", ElementKind::String), param("endereco", ElementKind::String),
                                 param("bairro", ElementKind::String), param("nome_munic", ElementKind::String),
                                 param("uf", ElementKind::String), param("limit", ElementKind::Int),
                                 param("pInfo", ElementKind::String)},
                                enderecos});
        return i;
    }();
    return descriptor;
}

// When the registry refuses entry, neither the interface nor the types are added.
void registerWS_CEP(Registry& registry)
{
    if (!registry.enterModuleRegistration(moduleName()))
        return;
    auto& interfaces = registry.interfaces();
    interfaces.registerInterface(isdmCep(), NamespaceRef::literal(QStringLiteral("urn:U_SDM-ISDMCep")), QStringLiteral("utf-8"));
    // ConsultaCep is sent with the action urn:U_SDM-ISDMCep#ConsultaCep.
    interfaces.registerDefaultSOAPAction(isdmCep(), QStringLiteral("urn:U_SDM-ISDMCep#%operationName%"));
    auto& types = registry.types();
    // The class is registered with the same namespace, name and factory that its descriptor holds,
    // so a change to one has to be made in both places.
    types.registerXSClass(CepStruct::staticDescriptor(), structNamespace(), QStringLiteral("CepStruct"), {},
                          CepStruct::staticDescriptor().create, false);
    types.registerXSInfo(cepStructArray(), structNamespace(), QStringLiteral("CepStructArray"));
}

void finalizeWS_CEP(Registry& registry)
{
    registry.finalizeModule(moduleName());
}

} // namespace services::cep
