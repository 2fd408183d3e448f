// Writing and reading a large nested message (a party group with thousands of vehicle models, each
// with capacity divisions and units), against a plain QXmlStreamWriter / QXmlStreamReader pass over
// the same document as the baseline. Reports bytes per second and the process's peak memory; the
// writer against the plain writer in pairs, on a typical and a large message; and the reader
// against the plain pass in pairs (see plain_xml_pass.h), on a typical answer and on one at the
// input limit.
#include "cargo_types.h"
#include "plain_xml_pass.h"
#include "services/cargo_registration.h"

#include "platform/soap/registry.h"
#include "platform/soap/xml_reader.h"
#include "platform/soap/xml_writer.h"

#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <benchmark/benchmark.h>


namespace {

using namespace platform::soap;
namespace Carga = cargo::Dominio_ObjetosDeValor_Embarcador_Carga;
namespace Pessoas = cargo::Dominio_ObjetosDeValor_Embarcador_Pessoas;

// At this size the message holds 4,000 models and 20,000 divisions, each division with its own
// unit.
constexpr int kModels = 4000;
constexpr int kTypicalModels = 40;
constexpr int kDivisions = 5;

// Only the plain writer uses these two names. They must match the namespaces of the generated
// types, or its document differs from the one MessageWriter writes.
const QString kPessoas = QStringLiteral("http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Pessoas");
const QString kCarga = QStringLiteral("http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Carga");

// The comma expression registers the types during the first call and yields true, so the static
// flag makes it happen once. All benchmarks share this registry.
Registry& benchRegistry()
{
    static Registry registry;
    static const bool ready = (services::registerWSCargas(registry), true);
    (void)ready;
    return registry;
}

// Builds the message from counters alone, with no random values, so the same number of models
// gives the same document on every run. The comparisons with plainWrite and the search for a size
// at the limit depend on that.
std::unique_ptr<Pessoas::GrupoPessoa> largeMessage(int models = kModels)
{
    auto grupo = std::make_unique<Pessoas::GrupoPessoa>();
    grupo->setCodigoIntegracao(QStringLiteral("GRUPO-1"));
    grupo->setDescricao(QStringLiteral("Grupo de transportadoras"));
    Carga::ArrayOfModeloVeicular modelos;
    for (int m = 0; m < models; ++m) {
        auto modelo = std::make_unique<Carga::ModeloVeicular>();
        modelo->setCodigoIntegracao(QStringLiteral("MOD-%1").arg(m));
        modelo->setCodigoInterno(m);
        modelo->setDescricao(QStringLiteral("Carreta baú refrigerada %1").arg(m));
        Carga::ArrayOfDivisaoCapacidadeModeloVeicular divisoes;
        for (int d = 0; d < kDivisions; ++d) {
            auto divisao = std::make_unique<Carga::DivisaoCapacidadeModeloVeicular>();
            // The division's number goes into the whole part: d = 2 gives the decimal 1002.250.
            divisao->setCapacidade(std::make_unique<XSDecimal>(QStringLiteral("%1.250").arg(1000 + d)));
            divisao->setCodigo(d);
            divisao->setPiso(d % 2);
            auto unidade = std::make_unique<Carga::UnidadeDeMedida>();
            unidade->setCodigo(3);
            unidade->setUnidadeMedida(cargo::Dominio_Enumeradores::UnidadeMedida::KG);
            divisao->setUnidadeDeMedida(std::move(unidade));
            // Ownership passes from the inside out: the unit to its division, the division to the
            // list, the list to the model. A moved pointer is empty afterwards, so every setter
            // call must come before its move.
            divisoes.append(std::move(divisao));
        }
        modelo->setDivisaoCapacidade(std::move(divisoes));
        modelo->setQuantidadeExtraExcedenteTolerado(std::make_unique<XSDecimal>(u"0.05"));
        modelo->setTipoModeloVeicular(cargo::Dominio_ObjetosDeValor_Embarcador_Enumeradores::TipoModeloVeicularCarga::Reboque);
        modelos.append(std::move(modelo));
    }
    grupo->setModelosVeiculares(std::move(modelos));
    return grupo;
}

// The same document written directly with QXmlStreamWriter, from the same objects.
QByteArray plainWrite(const Pessoas::GrupoPessoa& grupo)
{
    // The order of the calls below is the order of elements in the document and must stay that of
    // MessageWriter, because the benchmarks compare both results byte for byte. Automatic
    // formatting stays off, so no white space comes between elements.
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    w.writeStartElement(kPessoas, QStringLiteral("GrupoPessoa"));
    w.writeNamespace(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"), QStringLiteral("xsi"));
    w.writeNamespace(QStringLiteral("http://www.w3.org/2001/XMLSchema"), QStringLiteral("xs"));
    w.writeTextElement(kPessoas, QStringLiteral("CodigoIntegracao"), grupo.CodigoIntegracao());
    w.writeTextElement(kPessoas, QStringLiteral("Descricao"), grupo.Descricao());
    w.writeStartElement(kPessoas, QStringLiteral("ModelosVeiculares"));
    // Declares the namespace on the list itself, with a prefix chosen by Qt. Without this line
    // each ModeloVeicular would find it undeclared and carry its own declaration.
    w.writeNamespace(kCarga);
    const auto& modelos = grupo.ModelosVeiculares();
    for (std::size_t m = 0; m < modelos.size(); ++m) {
        const Carga::ModeloVeicular& modelo = *modelos.at(m);
        w.writeStartElement(kCarga, QStringLiteral("ModeloVeicular"));
        w.writeTextElement(kCarga, QStringLiteral("CodigoIntegracao"), modelo.CodigoIntegracao());
        w.writeTextElement(kCarga, QStringLiteral("CodigoInterno"), QString::number(modelo.CodigoInterno()));
        w.writeTextElement(kCarga, QStringLiteral("Descricao"), modelo.Descricao());
        w.writeStartElement(kCarga, QStringLiteral("DivisaoCapacidade"));
        const auto& divisoes = modelo.DivisaoCapacidade();
        for (std::size_t d = 0; d < divisoes.size(); ++d) {
            const Carga::DivisaoCapacidadeModeloVeicular& divisao = *divisoes.at(d);
            w.writeStartElement(kCarga, QStringLiteral("DivisaoCapacidadeModeloVeicular"));
            // The pointer is used unchecked, as are those of the unit and the tolerated excess:
            // this works for messages from largeMessage, which sets all three.
            w.writeTextElement(kCarga, QStringLiteral("Capacidade"), divisao.Capacidade()->text());
            w.writeTextElement(kCarga, QStringLiteral("Codigo"), QString::number(divisao.Codigo()));
            w.writeTextElement(kCarga, QStringLiteral("Piso"), QString::number(divisao.Piso()));
            w.writeStartElement(kCarga, QStringLiteral("UnidadeDeMedida"));
            w.writeTextElement(kCarga, QStringLiteral("Codigo"), QString::number(divisao.UnidadeDeMedida()->Codigo()));
            // Written as fixed text, like "Reboque" below, so a change of either enum value in
            // largeMessage needs the same change here.
            w.writeTextElement(kCarga, QStringLiteral("UnidadeMedida"), QStringLiteral("KG"));
            w.writeEndElement();
            w.writeEndElement();
        }
        w.writeEndElement();
        w.writeTextElement(kCarga, QStringLiteral("QuantidadeExtraExcedenteTolerado"), modelo.QuantidadeExtraExcedenteTolerado()->text());
        w.writeTextElement(kCarga, QStringLiteral("TipoModeloVeicular"), QStringLiteral("Reboque"));
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

// Reads the highest resident memory of the process so far from Linux's status file, or gives 0 if
// the file or the line is absent. The value is in kB: "VmHWM: 204800 kB" loses its six-character
// label and becomes 200.
double peakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// Call it after the timed loop, when the number of iterations is final: 10 iterations over
// 2,000,000 bytes count as 20,000,000. The peak belongs to the whole process, so it includes the
// memory of benchmarks that ran earlier.
void report(benchmark::State& state, qsizetype bytes)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
    state.counters["document_bytes"] = double(bytes);
    state.counters["peak_rss_mb"] = peakMegabytes();
}

void BM_WriteMessage(benchmark::State& state)
{
    const auto grupo = largeMessage();
    const MessageWriter writer(benchRegistry());
    qsizetype bytes = 0;
    // The message and the writer exist before the loop, so their construction is not timed.
    for (auto _ : state) {
        QByteArray xml = writer.writeDocument(*grupo);
        bytes = xml.size();
        benchmark::DoNotOptimize(xml);
    }
    report(state, bytes);
}

void BM_WriteBaselineQXmlStreamWriter(benchmark::State& state)
{
    const auto grupo = largeMessage();
    // The baseline means something only if both writers produce identical bytes. After
    // SkipWithError the timed loop does not run.
    if (plainWrite(*grupo) != MessageWriter(benchRegistry()).writeDocument(*grupo))
        state.SkipWithError("the baseline does not write the same document");
    qsizetype bytes = 0;
    for (auto _ : state) {
        QByteArray xml = plainWrite(*grupo);
        bytes = xml.size();
        benchmark::DoNotOptimize(xml);
    }
    report(state, bytes);
}

// The writer against the plain QXmlStreamWriter pass, in pairs (write_vs_plain).
void BM_WriteAgainstQXmlStreamWriter(benchmark::State& state)
{
    const auto grupo = largeMessage(int(state.range(0)));
    const MessageWriter writer(benchRegistry());
    if (plainWrite(*grupo) != writer.writeDocument(*grupo))
        state.SkipWithError("the baseline does not write the same document");
    // Both sides hand back a whole QByteArray, so each bears the cost of allocating its result.
    readAgainstPlainPass(
        state, [&] { benchmark::DoNotOptimize(writer.writeDocument(*grupo)); },
        [&] { benchmark::DoNotOptimize(plainWrite(*grupo)); }, "write");
}

void BM_ReadMessage(benchmark::State& state)
{
    const QByteArray xml = MessageWriter(benchRegistry()).writeDocument(*largeMessage());
    const MessageReader reader(benchRegistry());
    for (auto _ : state) {
        // The object read is destroyed at the end of each iteration, so the time includes freeing
        // the whole tree.
        auto grupo = reader.read<Pessoas::GrupoPessoa>(xml);
        benchmark::DoNotOptimize(grupo.get());
    }
    report(state, xml.size());
}

void BM_ReadBaselineQXmlStreamReader(benchmark::State& state)
{
    const QByteArray xml = MessageWriter(benchRegistry()).writeDocument(*largeMessage());
    for (auto _ : state)
        benchmark::DoNotOptimize(plainXmlPass(xml));
    report(state, xml.size());
}

// The document of as many models as fit in the input limit.
QByteArray documentAtTheLimit()
{
    const ReadOptions limits;
    const MessageWriter writer(benchRegistry());
    // An average over 1,000 models, which spreads the outer elements among them. Later models have
    // longer numbers (MOD-999 against MOD-1000), so the estimate can come out too low and the
    // first document too large.
    const qsizetype perModel = writer.writeDocument(*largeMessage(1000)).size() / 1000;
    int models = int(limits.maxBytes / perModel);
    QByteArray xml = writer.writeDocument(*largeMessage(models));
    // Drops about one percent of the models at a time and writes the document again: 5,000 becomes
    // 4,949. The added 1 keeps the loop moving below 100 models, where the division gives 0.
    while (xml.size() > limits.maxBytes)
        xml = writer.writeDocument(*largeMessage(models -= models / 100 + 1));
    return xml;
}

// The reader against the plain pass on the same document (goal: at most 1.2).
void documentReadAgainstPlainPass(benchmark::State& state, const QByteArray& xml)
{
    // The reader is built once, outside both timed functions, so its construction does not weigh
    // on the ratio.
    const MessageReader reader(benchRegistry());
    readAgainstPlainPass(
        state,
        [&] {
            auto grupo = reader.read<Pessoas::GrupoPessoa>(xml);
            benchmark::DoNotOptimize(grupo.get());
        },
        [&] { plainXmlPass(xml); });
    state.counters["document_kb"] = double(xml.size()) / 1024.0;
}

void BM_ReadAgainstPlainPass(benchmark::State& state)
{
    documentReadAgainstPlainPass(state, MessageWriter(benchRegistry()).writeDocument(*largeMessage(int(state.range(0)))));
}

void BM_ReadAgainstPlainPassAtTheLimit(benchmark::State& state)
{
    documentReadAgainstPlainPass(state, documentAtTheLimit());
}

BENCHMARK(BM_WriteMessage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteBaselineQXmlStreamWriter)->Unit(benchmark::kMillisecond);
// Each Arg makes a separate run, one typical and one large. The minimum time lets the short run
// gather many more pairs than kLeastPairs.
BENCHMARK(BM_WriteAgainstQXmlStreamWriter)->ArgName("models")->Arg(kTypicalModels)->Arg(kModels)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReadMessage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBaselineQXmlStreamReader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAgainstPlainPass)->ArgName("models")->Arg(kTypicalModels)->Arg(kModels)->Unit(benchmark::kMillisecond)->MinTime(2.0);
// Fixes the iterations at 15, so the loop alone yields the least number of pairs and none are
// added after it.
BENCHMARK(BM_ReadAgainstPlainPassAtTheLimit)->Unit(benchmark::kMillisecond)->Iterations(int(kLeastPairs));

} // namespace

// Defines main. The BENCHMARK lines above register their functions while static objects are
// initialized, before main starts.
BENCHMARK_MAIN();
