// libFuzzer target of the message reader and the response reader. A document is read into the
// registered type that its document element names (every declared type is reachable so); a SOAP
// envelope is read as the response of each operation of the test binding's interface. Whatever
// reads into an object must write and read back to the same bytes; anything else must raise a
// SoapError. A crash, a sanitizer report or an abort is a finding. The input first meets the
// limits production applies before it parses, so the harness spends no time where production
// would refuse at once.
//
// With SOAP_FUZZ_SEEDS set to a folder, the target first writes one filled document of every
// declared type and one response of every operation there, as seeds for the run.
#include "amostras_modules.h"
#include "amostras_types.h"
#include "cargo_types.h"
#include "generic_filler.h"
#include "sample_types.h"
#include "services/WSIntegracaoRavex/sivirafull.h"
#include "services/WS_PamCard/wstransacional.h"
#include "services/cargo_registration.h"

#include "platform/soap/envelope.h"
#include "platform/soap/errors.h"
#include "platform/soap/xml_reader.h"
#include "platform/soap/xml_writer.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

#include <cstdlib>

namespace {

using namespace platform::soap;

Registry& fuzzRegistry()
{
    static Registry registry;
    static const bool ready = [] {
        services::registerWSCargas(registry);
        services::registerWSNFe(registry);
        services::registerWSCTe(registry);
        services::registerWSMDFe(registry);
        services::registerWSAmostras(registry);
        services::ravex::registerWSIntegracaoRavex(registry);
        services::pamcard::registerWS_PamCard(registry);
        soap_samples::registerSamples(registry);
        return true;
    }();
    (void)ready;
    return registry;
}

struct NullTransport : Transport {
    QByteArray send(const QByteArray&, const QString&, const QString&) override { return {}; }
};

void checkRoundTrip(const Registry& registry, const Remotable& object)
{
    const QByteArray first = MessageWriter(registry).writeDocument(object);
    std::unique_ptr<Remotable> again = MessageReader(registry).readDocument(first, object.descriptor());
    if (MessageWriter(registry).writeDocument(*again) != first)
        std::abort();
}

QByteArray responseEnvelope(const Registry& registry, const QString& ns, const QString& operation, const Remotable& result)
{
    QByteArray body;
    XmlOutput writer(&body);
    MessageWriter(registry).writeElement(writer, &result, ns, operation + QStringLiteral("Result"));
    return "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><s:Body><o:"
        + operation.toUtf8() + "Response xmlns:o=\"" + ns.toUtf8() + "\">" + body + "</o:" + operation.toUtf8() + "Response></s:Body></s:Envelope>";
}

void writeSeeds(const QString& folder)
{
    const Registry& registry = fuzzRegistry();
    QDir().mkpath(folder);
    int n = 0;
    auto save = [&](const QByteArray& bytes) {
        QFile file(QDir(folder).filePath(QStringLiteral("seed-%1.xml").arg(++n, 4, 10, QChar(u'0'))));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    };
    for (const auto* catalog : {&services::cargoCatalog(), &services::amostrasCatalog(), &services::ravexCatalog(),
                                &services::pamcardCatalog()}) {
        for (const auto& entry : catalog->types) {
            std::unique_ptr<Remotable> object = entry.descriptor->create();
            services::testing::fillAll(*object, {1, 1});
            save(MessageWriter(registry).writeDocument(*object));
        }
        for (const auto& entry : catalog->interfaces) {
            const auto iface = registry.interfaces().find(*entry.descriptor);
            for (const OperationDescriptor& op : entry.descriptor->operations) {
                // The seeds are the document-style answers of a message.
                if (!(iface->options & invoke::Document) || !op.hasResult || op.result.kind != ElementKind::Message)
                    continue;
                std::unique_ptr<Remotable> result = op.result.messageType().create();
                services::testing::fillAll(*result, {1, 1});
                save(responseEnvelope(registry, iface->namespaceUri, op.name, *result));
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* folder = std::getenv("SOAP_FUZZ_SEEDS"))
        writeSeeds(QString::fromLocal8Bit(folder));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Registry& registry = fuzzRegistry();
    const QByteArray xml(reinterpret_cast<const char*>(data), qsizetype(size));
    const ReadOptions options{.maxDepth = 32, .maxBytes = 1 << 20, .maxAttributes = 64};

    // The production path first: its size and attribute limits refuse an input before any parser
    // sees it (the parser's cost grows with the square of one element's attributes).
    try {
        MessageReader::checkInput(xml, options);
    } catch (const SoapError&) {
        return 0;
    }
    QXmlStreamReader probe(xml);
    while (!probe.atEnd() && !probe.isStartElement())
        probe.readNext();
    if (!probe.isStartElement())
        return 0;
    if (probe.name() == u"Envelope" && probe.namespaceUri() == soapEnvelopeNamespace()) {
        NullTransport transport;
        const SoapClient client(registry, transport, options);
        for (const auto& entry : services::amostrasCatalog().interfaces) {
            for (const OperationDescriptor& op : entry.descriptor->operations) {
                try {
                    std::unique_ptr<Remotable> result = client.readResponse(*entry.descriptor, op.name, xml);
                    if (result)
                        checkRoundTrip(registry, *result);
                } catch (const SoapError&) {
                }
            }
        }
        return 0;
    }
    const ClassEntry* entry = registry.types().findClass(probe.namespaceUri(), probe.name());
    if (!entry)
        return 0;
    try {
        std::unique_ptr<Remotable> object = MessageReader(registry, options).readDocument(xml, *entry->type);
        checkRoundTrip(registry, *object);
    } catch (const SoapError&) {
    }
    return 0;
}
