// libFuzzer target of the message reader: any input either reads into a complete object, which then
// writes and reads back to the same bytes, or raises a SoapError. Anything else is a finding.
#include "cargo_types.h"
#include "sample_types.h"
#include "services/cargo_registration.h"

#include "platform/soap/envelope.h"
#include "platform/soap/errors.h"
#include "platform/soap/xml_reader.h"
#include "platform/soap/xml_writer.h"

#include <cstdlib>

namespace {

using namespace platform::soap;

// Built on the first input and shared by the later ones, so registration is paid for once per
// process. The registry is declared before the flag because the flag's initializer fills it.
Registry& fuzzRegistry()
{
    static Registry registry;
    static const bool ready = [] {
        services::registerWSCargas(registry);
        soap_samples::registerSamples(registry);
        return true;
    }();
    (void)ready;
    return registry;
}

// Compares two written forms rather than the input, which may differ in prefixes or white space
// and still be valid. The abort turns a mismatch into a crash that libFuzzer reports.
void checkRoundTrip(const Registry& registry, const Remotable& object)
{
    const QByteArray first = MessageWriter(registry).writeDocument(object);
    std::unique_ptr<Remotable> again = MessageReader(registry).readDocument(first, object.descriptor());
    if (MessageWriter(registry).writeDocument(*again) != first)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Registry& registry = fuzzRegistry();
    const QByteArray xml(reinterpret_cast<const char*>(data), qsizetype(size));
    const TypeDescriptor* types[] = {
        &cargo::Dominio_ObjetosDeValor_Embarcador_Pessoas::Pessoa::staticDescriptor(),
        &cargo::Dominio_ObjetosDeValor_Embarcador_Carga::ModeloVeicular::staticDescriptor(),
        &cargo::Dominio_ObjetosDeValor_Embarcador_Carga::TipoOperacao::staticDescriptor(),
        &soap_samples::Amostra::staticDescriptor(),
    };
    // The try block sits inside the loop, so a SoapError for one root type does not keep the input
    // from the remaining ones.
    for (const TypeDescriptor* type : types) {
        try {
            // The braces set only the first read option; the others keep their defaults.
            std::unique_ptr<Remotable> object = MessageReader(registry, ReadOptions{32}).readDocument(xml, *type);
            checkRoundTrip(registry, *object);
        } catch (const SoapError&) {
        }
    }
    return 0;
}
