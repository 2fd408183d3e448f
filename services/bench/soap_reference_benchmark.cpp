// Reading RPC/encoded answers whose values are multi-reference (href/id) values, at N = 1,000 and
// 10,000: N structs placed after the response with one reference each, a chain of N references
// to one struct, and N references to one struct that holds a large text. The time and the peak
// memory per struct must not grow with N; each case reports both. N = 100, 1,000 and 3,000 structs
// after the response under a namespace declaration of 1 and 8 MB (and 30 MB) that they do not use,
// and 100 and 1,000 that each use it: what each further struct costs, in time and peak memory, must
// not grow with the declaration. The answers of a WCF host (twenty declarations on the envelope,
// or a default namespace of 1.5 kB on the body, around structs whose text holds a character
// reference) and an answer of typed structs, typical and at the input limit, read against a plain
// QXmlStreamReader pass over them in pairs (see plain_xml_pass.h); hostile answers read against a
// plain answer of their size: of 8 and 16 MB, deep declarations of many prefixes around 1,000
// places, each holding a struct; of 1 and 4 MB, the most declarations in force the reader allows
// around empty elements; and the input check alone.
#include "plain_xml_pass.h"
#include "platform/soap/rpc_envelope.h"
#include "platform/soap/xml_reader.h"
#include "services/WS_CEP/isdm_cep.h"

#include <QFile>

#include <malloc.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

namespace {

using namespace platform::soap;

class NoTransport : public Transport {
public:
    QByteArray send(const QByteArray&, const QString&, const QString&) override { return {}; }
};

Registry& benchRegistry()
{
    static Registry registry;
    static const bool ready = (services::cep::registerWS_CEP(registry), true);
    (void)ready;
    return registry;
}

QByteArray address(const QByteArray& street)
{
    return "<cod_munic>4205407</cod_munic><cep>88000-000</cep><endereco>" + street
        + "</endereco><uf>SC</uf><nome_munic>Florianopolis</nome_munic><bairro>Centro</bairro>";
}

QByteArray answer(const QByteArray& items, const QByteArray& after, const QByteArray& declaration = {})
{
    return "<?xml version=\"1.0\"?><SOAP-ENV:Envelope" + declaration + " xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
           "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\"><SOAP-ENV:Body>"
           "<NS1:ConsultaCepResponse xmlns:NS1=\"urn:U_SDM-ISDMCep\" xmlns:NS2=\"urn:ActionWebService\">"
           "<return xsi:type=\"SOAP-ENC:Array\">" + items + "</return></NS1:ConsultaCepResponse>" + after
        + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

// The items and the structs after the response: N structs, each referred to by one item, each
// carrying the attributes given and the street street + its number.
std::pair<QByteArray, QByteArray> itemsAndStructs(int n, const QByteArray& attributes, const QByteArray& street)
{
    QByteArray items, after;
    for (int i = 0; i < n; ++i) {
        const QByteArray id = "m" + QByteArray::number(i);
        items += "<item href=\"#" + id + "\"/>";
        after += "<multiRef id=\"" + id + "\"" + attributes + ">" + address(street + QByteArray::number(i)) + "</multiRef>";
    }
    return {items, after};
}

// N structs after the response, each referred to by one item; with used, each struct uses the
// declaration (which then is to be of the prefix big).
QByteArray structsAfterTheBody(int n, const QByteArray& declaration = {}, bool used = false)
{
    const QByteArray attributes = QByteArray(" xmlns:NS2=\"urn:ActionWebService\" xsi:type=\"NS2:CepStruct\"")
        + (used ? " big:note=\"x\"" : "");
    const auto [items, after] = itemsAndStructs(n, attributes, "Rua ");
    return answer(items, after, declaration);
}

// The answers of a WCF host that references are read in: twenty declarations of its namespaces on
// the envelope and N structs whose street holds a character reference; or a default namespace of
// 1.5 kB on the body, which the response and each struct undeclare.
QByteArray twentyDeclarationsAroundStructs(int n)
{
    QByteArray declared;
    for (int d = 1; d <= 20; ++d)
        declared += " xmlns:ns" + QByteArray::number(d) + "=\"http://schemas.datacontract.org/2004/07/Empresa.Servicos.Integracao.Modelo"
            + (d < 10 ? "0" : "") + QByteArray::number(d) + "\"";
    const auto [items, after] = itemsAndStructs(n, {}, "Pra&#231;a ");
    return answer(items, after, declared);
}

QByteArray longDefaultNamespaceAroundStructs(int n)
{
    const auto [items, after] = itemsAndStructs(n, " xmlns=\"\"", "Pra&#231;a ");
    QByteArray envelope = answer(items, after);
    envelope.replace("<SOAP-ENV:Body>", "<SOAP-ENV:Body xmlns=\"urn:" + QByteArray(1536, 'b') + "\">");
    envelope.replace("xmlns:NS2=\"urn:ActionWebService\">", "xmlns:NS2=\"urn:ActionWebService\" xmlns=\"\">");
    return envelope;
}

// A hostile answer within the input limits, of about the bytes given: 100 levels after the
// response, each declaring 250 prefixes of its own, and below them 1,000 places side by side,
// each declaring a prefix and holding a struct that an item refers to; the namespaces are as long
// as it takes to come to the size.
QByteArray deepDeclarationsAroundPlaces(qsizetype bytes)
{
    const int levels = 100, prefixes = 250, places = 1000;
    auto build = [&](qsizetype namespaceLength) {
        const auto [items, structs] = itemsAndStructs(places, {}, "Rua ");
        const QByteArray ns = "urn:" + QByteArray(namespaceLength, 'n');
        QByteArray open, close;
        for (int level = 0; level < levels; ++level) {
            open += level == 0 ? "<level id=\"top\"" : "<level";
            for (int p = 0; p < prefixes; ++p)
                open += " xmlns:p" + QByteArray::number(level) + "_" + QByteArray::number(p) + "=\"" + ns + "\"";
            open += ">";
            close += "</level>";
        }
        QByteArray inside = structs;
        inside.replace("<multiRef ", "<place xmlns:s=\"urn:s\"><multiRef ").replace("</multiRef>", "</multiRef></place>");
        return answer(items, open + inside + close);
    };
    return build(std::max<qsizetype>(0, (bytes - build(0).size()) / (levels * prefixes)));
}

// A hostile answer without references, of about the bytes given: as many namespace declarations in
// force as the reader allows, on two levels after the response (the envelope holds four of them),
// and below them empty elements as many as fit, each of whose names the stream reader looks up
// among all of them.
QByteArray declarationsAroundEmptyElements(qsizetype bytes)
{
    const int declarations = kDefaultMaxDeclarationsInForce - 4;
    QByteArray open = "<level id=\"top\"";
    for (int d = 0; d < declarations; ++d) {
        if (d == declarations / 2)
            open += "><level";
        open += " xmlns:p" + QByteArray::number(d) + "=\"urn:d\"";
    }
    open += ">";
    const QByteArray close = "</level></level>";
    const qsizetype around = answer({}, open + close).size();
    return answer({}, open + QByteArray("<a/>").repeated(std::max<qsizetype>(0, (bytes - around) / 4)) + close);
}

// One item whose reference leads through N - 1 further references to the struct.
QByteArray chainOfReferences(int n)
{
    QByteArray after;
    for (int i = 0; i + 1 < n; ++i)
        after += "<multiRef id=\"c" + QByteArray::number(i) + "\" href=\"#c" + QByteArray::number(i + 1) + "\"/>";
    after += "<multiRef id=\"c" + QByteArray::number(n - 1) + "\">" + address("Rua A") + "</multiRef>";
    return answer("<item href=\"#c0\"/>", after);
}

// N items that all refer to one struct whose street is 1 MB long.
QByteArray referencesToOneLargeTarget(int n)
{
    QByteArray items;
    for (int i = 0; i < n; ++i)
        items += "<item href=\"#big\"/>";
    return answer(items, "<multiRef id=\"big\">" + address(QByteArray(1 << 20, 'a')) + "</multiRef>");
}

// N structs in the array itself, every accessor naming its type, as RPC servers send them.
QByteArray typedStructs(int n)
{
    QByteArray items;
    for (int i = 0; i < n; ++i) {
        const QByteArray number = QByteArray::number(i);
        items += "<item xsi:type=\"NS2:CepStruct\"><cod_munic xsi:type=\"xsd:string\">4205407</cod_munic>"
                 "<cep xsi:type=\"xsd:string\">88000-" + number + "</cep><endereco xsi:type=\"xsd:string\">Rua "
            + number + "</endereco><uf xsi:type=\"xsd:string\">SC</uf><nome_munic xsi:type=\"xsd:string\">"
                       "Florianopolis</nome_munic><bairro xsi:type=\"xsd:string\">Centro</bairro></item>";
    }
    return "<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
           "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\"><SOAP-ENV:Body>"
           "<NS1:ConsultaCepResponse xmlns:NS1=\"urn:U_SDM-ISDMCep\" xmlns:NS2=\"urn:ActionWebService\">"
           "<return xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"NS2:CepStruct[" + QByteArray::number(n) + "]\">"
        + items + "</return></NS1:ConsultaCepResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

// As many typed structs as come to about the bytes given.
int typedStructsOfSize(qsizetype bytes)
{
    const qsizetype perStruct = (typedStructs(2000).size() - typedStructs(1000).size()) / 1000;
    return int((bytes - typedStructs(0).size()) / perStruct);
}

double megabytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// Starts the process's peak memory over from what it holds now, with the heap's free memory
// handed back first, so that every case's peak counts the memory it takes.
void resetPeak()
{
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

void readAnswer(benchmark::State& state, const QByteArray& envelope, int structs)
{
    NoTransport transport;
    ReadOptions options;
    options.maxReferences = 2 * structs + 16;
    const RpcClient client(benchRegistry(), transport, options);
    resetPeak();
    const double before = megabytes("VmRSS:");
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        RpcResponse response = client.readResponse(services::cep::isdmCep(), QStringLiteral("ConsultaCep"), envelope);
        if (std::get<RpcStructs>(response.result).empty())
            state.SkipWithError("no structs read");
        benchmark::DoNotOptimize(response);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double peak = megabytes("VmHWM:") - before;
    state.counters["answer_kb"] = double(envelope.size()) / 1024.0;
    state.counters["us_per_struct"] = seconds * 1e6 / double(state.iterations()) / structs;
    state.counters["peak_kb_per_struct"] = peak * 1024.0 / structs;
}

void BM_StructsAfterTheBody(benchmark::State& state)
{
    const int n = int(state.range(0));
    readAnswer(state, structsAfterTheBody(n), n);
}

void BM_ChainOfReferences(benchmark::State& state)
{
    const int n = int(state.range(0));
    readAnswer(state, chainOfReferences(n), n);
}

void BM_ReferencesToOneLargeTarget(benchmark::State& state)
{
    const int n = int(state.range(0));
    readAnswer(state, referencesToOneLargeTarget(n), n);
}

// N structs after the response (state.range(1)) under a declaration on the envelope of
// state.range(0) MB that none of them uses, or (state.range(2) 1) that each uses.
void BM_StructsUnderALargeDeclaration(benchmark::State& state)
{
    const int n = int(state.range(1));
    const QByteArray envelope = structsAfterTheBody(n, " xmlns:big=\"urn:" + QByteArray(int(state.range(0)) << 20, 'x') + "\"",
                                                    state.range(2) != 0);
    NoTransport transport;
    ReadOptions options;
    options.maxReferences = 2 * n + 16;
    const RpcClient client(benchRegistry(), transport, options);
    resetPeak();
    const double before = megabytes("VmRSS:");
    std::vector<double> beyond;
    double seconds = 0;
    for (auto _ : state) {
        const double start = threadSeconds();
        {
            RpcResponse response = client.readResponse(services::cep::isdmCep(), QStringLiteral("ConsultaCep"), envelope);
            if (std::get<RpcStructs>(response.result).size() != std::size_t(n))
                state.SkipWithError("not every struct read");
            benchmark::DoNotOptimize(response);
        }
        const double middle = threadSeconds();
        plainXmlPass(envelope);
        const double read = middle - start;
        seconds += read;
        beyond.push_back(read - (threadSeconds() - middle));
    }
    state.counters["answer_kb"] = double(envelope.size()) / 1024.0;
    state.counters["us_per_struct"] = seconds * 1e6 / double(state.iterations()) / n;
    state.counters["us_per_struct_beyond_plain"] = medianOf(beyond) * 1e6 / n;
    state.counters["peak_mb"] = megabytes("VmHWM:") - before;
}

// The reader against the plain pass (goal: at most 1.2).
void rpcReadAgainstPlainPass(benchmark::State& state, const QByteArray& envelope, int structs)
{
    NoTransport transport;
    const RpcClient client(benchRegistry(), transport);
    readAgainstPlainPass(
        state,
        [&] {
            RpcResponse response = client.readResponse(services::cep::isdmCep(), QStringLiteral("ConsultaCep"), envelope);
            if (std::get<RpcStructs>(response.result).size() != std::size_t(structs))
                state.SkipWithError("not every struct read");
            benchmark::DoNotOptimize(response);
        },
        [&] { plainXmlPass(envelope); });
    state.counters["answer_kb"] = double(envelope.size()) / 1024.0;
}

void BM_RpcReadAgainstPlainPass(benchmark::State& state)
{
    rpcReadAgainstPlainPass(state, typedStructs(int(state.range(0))), int(state.range(0)));
}

// The answers of a WCF host read through references against the plain pass: state.range(0) structs
// under twenty declarations (shape 0) or a long default namespace (shape 1).
void BM_ReferencesUnderDeclarationsAgainstPlainPass(benchmark::State& state)
{
    const int n = int(state.range(1));
    rpcReadAgainstPlainPass(state, state.range(0) == 0 ? twentyDeclarationsAroundStructs(n) : longDefaultNamespaceAroundStructs(n), n);
}

// As many structs as fit in the input limit.
void BM_RpcReadAgainstPlainPassAtTheLimit(benchmark::State& state)
{
    int structs = typedStructsOfSize(ReadOptions().maxBytes);
    while (typedStructs(structs).size() > ReadOptions().maxBytes)
        structs -= structs / 100 + 1;
    rpcReadAgainstPlainPass(state, typedStructs(structs), structs);
}

// A hostile answer, of hostileStructs structs, against a plain answer of typed structs of its
// size, both read by the reader in pairs (goal: a few times at most), and the peak memory of each
// read alone.
void hostileAgainstAPlainAnswer(benchmark::State& state, const QByteArray& hostile, std::size_t hostileStructs,
                                const ReadOptions& options = {})
{
    const int structs = typedStructsOfSize(hostile.size());
    const QByteArray plain = typedStructs(structs);
    NoTransport transport;
    const RpcClient client(benchRegistry(), transport, options);
    auto read = [&](const QByteArray& envelope, std::size_t expected) {
        RpcResponse response = client.readResponse(services::cep::isdmCep(), QStringLiteral("ConsultaCep"), envelope);
        if (std::get<RpcStructs>(response.result).size() != expected)
            state.SkipWithError("not every struct read");
        benchmark::DoNotOptimize(response);
    };
    readAgainstPlainPass(state, [&] { read(hostile, hostileStructs); }, [&] { read(plain, std::size_t(structs)); });
    auto peakOf = [&](const QByteArray& envelope, std::size_t expected) {
        resetPeak();
        const double before = megabytes("VmRSS:");
        read(envelope, expected);
        return megabytes("VmHWM:") - before;
    };
    const double hostilePeak = peakOf(hostile, hostileStructs);
    const double plainPeak = peakOf(plain, std::size_t(structs));
    state.counters["answer_kb"] = double(hostile.size()) / 1024.0;
    state.counters["plain_answer_kb"] = double(plain.size()) / 1024.0;
    state.counters["peak_mb"] = hostilePeak;
    state.counters["plain_peak_mb"] = plainPeak;
    state.counters["peak_vs_plain"] = hostilePeak / plainPeak;
}

// The answer of deep declarations around places of state.range(0) MB. Its 25,000 declarations in
// force are far more than the reader allows: it is read with the limit raised to hold them, for
// what finding the declarations of each target costs.
void BM_DeepDeclarationsAgainstAPlainAnswer(benchmark::State& state)
{
    ReadOptions options;
    options.maxDeclarationsInForce = 100 * 250 + 5;
    hostileAgainstAPlainAnswer(state, deepDeclarationsAroundPlaces(qsizetype(state.range(0)) << 20), 1000, options);
}

// The answer of empty elements under the most declarations the reader allows, of state.range(0) MB.
void BM_DeclarationsAroundEmptyElementsAgainstAPlainAnswer(benchmark::State& state)
{
    hostileAgainstAPlainAnswer(state, declarationsAroundEmptyElements(qsizetype(state.range(0)) << 20), 0);
}

// The input check alone (size and attribute limits) on the same answer.
void BM_InputCheck(benchmark::State& state)
{
    const QByteArray envelope = typedStructs(20000);
    const ReadOptions options;
    for (auto _ : state)
        MessageReader::checkInput(envelope, options);
    state.counters["answer_kb"] = double(envelope.size()) / 1024.0;
    state.SetBytesProcessed(int64_t(state.iterations()) * envelope.size());
}

BENCHMARK(BM_StructsAfterTheBody)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChainOfReferences)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferencesToOneLargeTarget)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StructsUnderALargeDeclaration)->ArgNames({"declaration_mb", "structs", "used"})->Args({1, 100, 0})->Args({1, 1000, 0})
    ->Args({8, 100, 0})->Args({8, 1000, 0})->Args({30, 100, 0})->Args({1, 3000, 0})->Args({8, 3000, 0})
    ->Args({1, 100, 1})->Args({30, 100, 1})->Args({1, 1000, 1})->Args({8, 1000, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RpcReadAgainstPlainPass)->ArgName("structs")->Arg(100)->Arg(20000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReferencesUnderDeclarationsAgainstPlainPass)->ArgNames({"shape", "structs"})->Args({0, 100})->Args({0, 1000})
    ->Args({1, 1000})->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_RpcReadAgainstPlainPassAtTheLimit)->Unit(benchmark::kMillisecond)->Iterations(int(kLeastPairs));
BENCHMARK(BM_DeepDeclarationsAgainstAPlainAnswer)->ArgName("mb")->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond)
    ->Iterations(int(kLeastPairs));
BENCHMARK(BM_DeclarationsAroundEmptyElementsAgainstAPlainAnswer)->ArgName("mb")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)
    ->Iterations(int(kLeastPairs));
BENCHMARK(BM_InputCheck)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
