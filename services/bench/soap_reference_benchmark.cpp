// Reading RPC/encoded answers whose values are multi-reference (href/id) values, at N = 1,000 and
// 10,000: N structs placed after the response with one reference each, a chain of N references
// to one struct, and N references to one struct that holds a large text. The time and the peak
// memory per struct must not grow with N; each case reports both. And an answer of structs read in
// turn with a plain QXmlStreamReader pass over it, with their ratio, and the input check alone on it.
#include "plain_xml_pass.h"
#include "platform/soap/rpc_envelope.h"
#include "platform/soap/xml_reader.h"
#include "services/WS_CEP/isdm_cep.h"

#include <QFile>

#include <malloc.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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

QByteArray answer(const QByteArray& items, const QByteArray& after)
{
    return "<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
           "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\"><SOAP-ENV:Body>"
           "<NS1:ConsultaCepResponse xmlns:NS1=\"urn:U_SDM-ISDMCep\" xmlns:NS2=\"urn:ActionWebService\">"
           "<return xsi:type=\"SOAP-ENC:Array\">" + items + "</return></NS1:ConsultaCepResponse>" + after
        + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

// N structs after the response, each referred to by one item.
QByteArray structsAfterTheBody(int n)
{
    QByteArray items, after;
    for (int i = 0; i < n; ++i) {
        const QByteArray id = "m" + QByteArray::number(i);
        items += "<item href=\"#" + id + "\"/>";
        after += "<multiRef id=\"" + id + "\" xmlns:NS2=\"urn:ActionWebService\" xsi:type=\"NS2:CepStruct\">" + address("Rua " + QByteArray::number(i)) + "</multiRef>";
    }
    return answer(items, after);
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

// The reader against the plain pass, run in turn on an answer of 20,000 structs: the median of
// each, and their ratio (goal: at most 1.2).
void BM_RpcReadAgainstPlainPass(benchmark::State& state)
{
    constexpr int structs = 20000;
    const QByteArray envelope = typedStructs(structs);
    NoTransport transport;
    const RpcClient client(benchRegistry(), transport);
    std::vector<double> read, plain;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        {
            RpcResponse response = client.readResponse(services::cep::isdmCep(), QStringLiteral("ConsultaCep"), envelope);
            if (std::get<RpcStructs>(response.result).size() != structs)
                state.SkipWithError("not every struct read");
            benchmark::DoNotOptimize(response);
        }
        const auto middle = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(plainXmlPass(envelope));
        const auto end = std::chrono::steady_clock::now();
        read.push_back(std::chrono::duration<double>(middle - start).count());
        plain.push_back(std::chrono::duration<double>(end - middle).count());
    }
    auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    state.counters["answer_kb"] = double(envelope.size()) / 1024.0;
    state.counters["read_ms"] = median(read) * 1e3;
    state.counters["plain_ms"] = median(plain) * 1e3;
    state.counters["read_vs_plain"] = median(read) / median(plain);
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
BENCHMARK(BM_RpcReadAgainstPlainPass)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_InputCheck)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
