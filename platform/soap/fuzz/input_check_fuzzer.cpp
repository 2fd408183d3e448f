// libFuzzer target of the input check that every reader runs before the stream reader sees an
// input. The input's first byte is the attribute limit (so that small limits, walked tag by tag,
// and larger ones, mostly proved by the stretches between tags, are both exercised); the rest is
// the input. The stream reader then reads it as the readers do, up to an error or a DTD (which
// they refuse):
// - an input the check lets through has no element the stream reader reports with more
//   attributes, namespace declarations included, than the limit;
// - an input the check refuses for its attributes, when the stream reader reads it whole without
//   an error or a DTD, has such an element.
#include "platform/soap/errors.h"
#include "platform/soap/xml_reader.h"

#include <QXmlStreamReader>

#include <cstdio>
#include <cstdlib>

namespace {

// The most attributes of one element the stream reader reports, and whether it read the input
// whole, without an error or a DTD.
struct Reading {
    qsizetype mostAttributes = 0;
    bool whole = true;
};

Reading readAsTheReadersDo(const QByteArray& xml)
{
    Reading reading;
    QXmlStreamReader reader(xml);
    reader.setNamespaceProcessing(true);
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::Invalid) {
            reading.whole = false;
            break;
        }
        if (token == QXmlStreamReader::StartElement)
            reading.mostAttributes = qMax(reading.mostAttributes,
                                          reader.attributes().size() + reader.namespaceDeclarations().size());
    }
    return reading;
}

[[noreturn]] void fault(const char* what, int limit, qsizetype most)
{
    std::fprintf(stderr, "input check: %s (limit %d, most attributes of one element read: %lld)\n", what, limit,
                 static_cast<long long>(most));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const int limit = data[0];
    const QByteArray xml(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    bool refused = false;
    try {
        platform::soap::MessageReader::checkInput(xml, platform::soap::ReadOptions{.maxAttributes = limit});
    } catch (const platform::soap::XmlReadError&) {
        refused = true;
    }
    const Reading reading = readAsTheReadersDo(xml);
    if (!refused && reading.mostAttributes > limit)
        fault("let through an element over the limit", limit, reading.mostAttributes);
    if (refused && reading.whole && reading.mostAttributes <= limit)
        fault("refused a well-formed input with no element over the limit", limit, reading.mostAttributes);
    return 0;
}
