/*
 * Builds the run-time descriptions of the sample messages, their arrays and their enumeration, and
 * enters them in a registry. Each description is a constant static built on the first call of its
 * function and then shared by every registry in the process, so nothing in it may belong to one
 * registry. Element lists tie an XML name to a member pointer, and where an element holds an array
 * or a message they add the function that yields its description. The test fixture passes each new
 * registry through registerSamples before it reads or writes a message.
 */
#include "sample_types.h"

namespace soap_samples {

using namespace platform::soap;

// The parameter only selects the overload and its value is not read, so callers pass Cor{}. The
// names stand in the order of the enumerators (Vermelho 0, Poupança 1, Azul 2); change both lists
// together.
const EnumDescriptor& descriptorOf(Cor)
{
    static const EnumDescriptor d{QStringLiteral("Cor"), QStringLiteral("Cor"), NamespaceRef::literal(kSampleNamespace),
                                  {QStringLiteral("Vermelho"), QStringLiteral("Poupança"), QStringLiteral("Azul")}};
    return d;
}

// This array type belongs to the serialization arrays namespace, not to the sample one, and is
// registered there too. The second null is the place where arrayOfCorDescriptor gives its
// enumeration; int items have none to give.
const ArrayDescriptor& arrayOfIntDescriptor()
{
    static const ArrayDescriptor d{QStringLiteral("ArrayOfint"), QStringLiteral("ArrayOfint"),
                                   NamespaceRef::serializationArrays(), ItemKind::Int, nullptr, nullptr, QStringLiteral("int")};
    return d;
}

const ArrayDescriptor& arrayOfAnyDescriptor()
{
    static const ArrayDescriptor d{QStringLiteral("ArrayOfanyType"), QStringLiteral("ArrayOfanyType"),
                                   NamespaceRef::serializationArrays(), ItemKind::AnyType, nullptr, nullptr, QStringLiteral("anyType")};
    return d;
}

const ArrayDescriptor& arrayOfCorDescriptor()
{
    // descriptorOf takes an argument while this place holds a function called with none, so a
    // lambda without captures supplies Cor{}. The enumeration's description is therefore fetched
    // when asked for, not while this one is built.
    static const ArrayDescriptor d{QStringLiteral("ArrayOfCor"), QStringLiteral("ArrayOfCor"), NamespaceRef::literal(kSampleNamespace),
                                   ItemKind::Enumeration, nullptr, [] () -> const EnumDescriptor& { return descriptorOf(Cor{}); },
                                   QStringLiteral("Cor")};
    return d;
}

const TypeDescriptor& Reserva::staticDescriptor()
{
    // The lambda fills a local description and returns it complete, so the static can be const and
    // no caller sees a half-filled element list.
    static const TypeDescriptor d = [] {
        TypeDescriptor t;
        t.internalName = t.xmlName = QStringLiteral("Reserva");
        t.ns = NamespaceRef::literal(kSampleNamespace);
        t.create = []() -> std::unique_ptr<Remotable> { return std::make_unique<Reserva>(); };
        // With no flags the element is required: a Reserva that is not nil and has no Codigo is
        // refused with "missing required element Codigo in Reserva". Nome and Quando may be nil
        // but are not marked optional. No second member pointer is given because this class has no
        // Specified flags.
        t.elements.push_back(makeElement<ElementKind::Int, &Reserva::Codigo>(QStringLiteral("Codigo"), 0));
        t.elements.push_back(makeElement<ElementKind::String, &Reserva::Nome>(QStringLiteral("Nome"), flag::Nillable));
        t.elements.push_back(makeElement<ElementKind::DateTime, &Reserva::Quando>(QStringLiteral("Quando"), flag::Nillable));
        return t;
    }();
    return d;
}

const TypeDescriptor& Amostra::staticDescriptor()
{
    static const TypeDescriptor d = [] {
        TypeDescriptor t;
        t.internalName = t.xmlName = QStringLiteral("Amostra");
        t.ns = NamespaceRef::literal(kSampleNamespace);
        t.create = []() -> std::unique_ptr<Remotable> { return std::make_unique<Amostra>(); };
        // Elements with both flags have three states: absent, present as nil, and present with a
        // value. Dados, Grande, Razao and Valor are optional only.
        const unsigned on = flag::Optional | flag::Nillable;
        t.elements.push_back(makeElement<ElementKind::Array, &Amostra::FCores, &Amostra::FCores_Specified>(QStringLiteral("Cores"), on));
        // back() is the element just added, so this line must directly follow its push_back; an
        // element put between them would receive the array type instead.
        t.elements.back().arrayType = &arrayOfCorDescriptor;
        t.elements.push_back(makeElement<ElementKind::Bytes, &Amostra::FDados, &Amostra::FDados_Specified>(QStringLiteral("Dados"), flag::Optional));
        t.elements.push_back(makeElement<ElementKind::Message, &Amostra::FFilho, &Amostra::FFilho_Specified>(QStringLiteral("Filho"), on));
        // An Amostra may hold another, so the description refers to itself. Only the function's
        // address is stored: calling it here would enter the initialization of d again while it is
        // still running, which is undefined behaviour.
        t.elements.back().messageType = &Amostra::staticDescriptor;
        t.elements.push_back(makeElement<ElementKind::Long, &Amostra::FGrande, &Amostra::FGrande_Specified>(QStringLiteral("Grande"), flag::Optional));
        t.elements.push_back(makeElement<ElementKind::Array, &Amostra::FNumeros, &Amostra::FNumeros_Specified>(QStringLiteral("Numeros"), on));
        t.elements.back().arrayType = &arrayOfIntDescriptor;
        t.elements.push_back(makeElement<ElementKind::AnyType, &Amostra::FQualquer, &Amostra::FQualquer_Specified>(QStringLiteral("Qualquer"), on));
        t.elements.push_back(makeElement<ElementKind::Double, &Amostra::FRazao, &Amostra::FRazao_Specified>(QStringLiteral("Razao"), flag::Optional));
        t.elements.push_back(makeElement<ElementKind::Message, &Amostra::FReserva, &Amostra::FReserva_Specified>(QStringLiteral("Reserva"), on));
        t.elements.back().messageType = &Reserva::staticDescriptor;
        t.elements.push_back(makeElement<ElementKind::Decimal, &Amostra::FValor, &Amostra::FValor_Specified>(QStringLiteral("Valor"), flag::Optional));
        t.elements.push_back(makeElement<ElementKind::Array, &Amostra::FVarios, &Amostra::FVarios_Specified>(QStringLiteral("Varios"), on));
        t.elements.back().arrayType = &arrayOfAnyDescriptor;
        return t;
    }();
    return d;
}

void registerSamples(Registry& registry)
{
    // A false result leaves the registry as it is, with none of the registrations below made.
    if (!registry.enterModuleRegistration(QStringLiteral("Amostras")))
        return;
    RemotableTypeRegistry& types = registry.types();
    const NamespaceRef ns = NamespaceRef::literal(kSampleNamespace);
    types.registerXSInfo(descriptorOf(Cor{}), ns, QStringLiteral("Cor"));
    types.registerXSInfo(arrayOfIntDescriptor(), NamespaceRef::serializationArrays(), QStringLiteral("ArrayOfint"));
    types.registerXSInfo(arrayOfAnyDescriptor(), NamespaceRef::serializationArrays(), QStringLiteral("ArrayOfanyType"));
    types.registerXSInfo(arrayOfCorDescriptor(), ns, QStringLiteral("ArrayOfCor"));
    types.registerXSClass(Reserva::staticDescriptor(), ns, QStringLiteral("Reserva"), {}, Reserva::staticDescriptor().create, false);
    types.registerXSClass(Amostra::staticDescriptor(), ns, QStringLiteral("Amostra"), {}, Amostra::staticDescriptor().create, false);
    // The item names repeat those in the array descriptions (Cor, int, anyType), and the property
    // names those of the elements; a rename has to be made in both places.
    types.registerExternalPropName(Amostra::staticDescriptor(), QStringLiteral("Cores"), QStringLiteral("[ArrayItemName=\"Cor\"]"));
    types.registerExternalPropName(Amostra::staticDescriptor(), QStringLiteral("Numeros"), QStringLiteral("[ArrayItemName=\"int\"]"));
    types.registerExternalPropName(Amostra::staticDescriptor(), QStringLiteral("Varios"), QStringLiteral("[ArrayItemName=\"anyType\"]"));
}

} // namespace soap_samples
