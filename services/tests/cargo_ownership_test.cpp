// What a message object frees when it is destroyed, and in which order. Run under AddressSanitizer
// and LeakSanitizer by the sanitizer check, which also catches any double free.
#include "generic_filler.h"

#include "cargo_types.h"
#include "services/cargo_registration.h"

#include <gtest/gtest.h>

namespace {

using namespace platform::soap;
namespace Carga = cargo::Dominio_ObjetosDeValor_Embarcador_Carga;
namespace Pessoas = cargo::Dominio_ObjetosDeValor_Embarcador_Pessoas;

// Turns each release event into a readable line and keeps its address, so a test can check the
// order by text and the uniqueness by address. It must outlive the releaseOwned call it is passed
// to.
struct Recorder : ReleaseListener {
    // Messages appear under their type's name, decimals and arrays under the name of the field
    // that held them.
    std::vector<QString> events;
    std::vector<const void*> addresses;
    void released(const ReleaseEvent& e) override
    {
        // Indexed by the numeric value of e.what, so the words must stay in the order of that
        // enumeration.
        static const char* kinds[] = {"message", "decimal", "dateTime", "array"};
        events.push_back(QString::fromLatin1(kinds[int(e.what)]) + u' ' + e.name);
        // Array events come without an address. That is why the first test expects eight events
        // but seven addresses.
        if (e.address)
            addresses.push_back(e.address);
    }
};

// Builds an item that owns a decimal and a message. Releasing it gives three events: the two owned
// objects, then the item itself.
std::unique_ptr<Carga::DivisaoCapacidadeModeloVeicular> divisao()
{
    auto d = std::make_unique<Carga::DivisaoCapacidadeModeloVeicular>();
    d->setCapacidade(std::make_unique<XSDecimal>(u"10"));
    d->setUnidadeDeMedida(std::make_unique<Carga::UnidadeDeMedida>());
    return d;
}

TEST(CargoOwnership, ArraysFirstThenSingleObjectsEachExactlyOnce)
{
    Carga::ModeloVeicular modelo;
    // The decimal is set before the array but must be released after it, which shows that the
    // order of the setter calls does not decide the order of release.
    modelo.setQuantidadeExtraExcedenteTolerado(std::make_unique<XSDecimal>(u"1.5"));
    Carga::ArrayOfDivisaoCapacidadeModeloVeicular items;
    items.append(divisao());
    items.append(divisao());
    modelo.setDivisaoCapacidade(std::move(items));

    Recorder recorder;
    // Frees what modelo owns and not modelo itself, which is on the stack and therefore has no
    // event of its own.
    releaseOwned(modelo, &recorder);
    const std::vector<QString> expected = {
        "decimal Capacidade", "message UnidadeDeMedida", "message DivisaoCapacidadeModeloVeicular",
        "decimal Capacidade", "message UnidadeDeMedida", "message DivisaoCapacidadeModeloVeicular",
        "array DivisaoCapacidade", "decimal QuantidadeExtraExcedenteTolerado"};
    EXPECT_EQ(recorder.events, expected);
    // Two items with three objects each, plus the decimal on the model, make 7 distinct addresses.
    EXPECT_EQ(std::set<const void*>(recorder.addresses.begin(), recorder.addresses.end()).size(), 7u);
    // Nothing is left to free twice.
    EXPECT_TRUE(modelo.DivisaoCapacidade().empty());
    EXPECT_EQ(modelo.QuantidadeExtraExcedenteTolerado(), nullptr);
    // The destructor of modelo still runs at the end of the test, so a second release has to find
    // nothing.
    Recorder again;
    releaseOwned(modelo, &again);
    EXPECT_TRUE(again.events.empty());
}

TEST(CargoOwnership, EmptyFieldsAndEmptySlotsArePassedOver)
{
    Pessoas::Pessoa empty;
    Recorder nothing;
    releaseOwned(empty, &nothing);
    EXPECT_TRUE(nothing.events.empty());

    Pessoas::GrupoPessoa grupo;
    Carga::ArrayOfModeloVeicular modelos;
    modelos.append(std::make_unique<Carga::ModeloVeicular>());
    // An array may hold a null slot. Of the three slots two give a message event, and the array
    // itself is still reported once.
    modelos.append(nullptr);
    modelos.append(std::make_unique<Carga::ModeloVeicular>());
    grupo.setModelosVeiculares(std::move(modelos));
    Recorder recorder;
    releaseOwned(grupo, &recorder);
    EXPECT_EQ(recorder.events, (std::vector<QString>{"message ModeloVeicular", "message ModeloVeicular", "array ModelosVeiculares"}));
}

TEST(CargoOwnership, NestingWithoutFixedDepthIsFreedLevelByLevel)
{
    auto outer = std::make_unique<Pessoas::Pessoa>();
    Pessoas::Pessoa* level = outer.get();
    // Each round adds one bank record and one person, so 50 rounds give 100 owned objects. The
    // outermost person is not among them.
    for (int i = 0; i < 50; ++i) {
        auto dados = std::make_unique<Pessoas::DadosBancarios>();
        auto portador = std::make_unique<Pessoas::Pessoa>();
        // The raw pointer is taken before the move, since portador is null afterwards. The person
        // it points to stays at the same address.
        Pessoas::Pessoa* next = portador.get();
        dados->setPortadorConta(std::move(portador));
        level->setDadosBancarios(std::move(dados));
        level = next;
    }
    Recorder recorder;
    releaseOwned(*outer, &recorder);
    EXPECT_EQ(recorder.addresses.size(), 100u);
    EXPECT_EQ(recorder.events.front(), u"message Pessoa"); // the innermost first
    // An owner is reported after what it owns, so the bank record held directly by the outermost
    // person comes last.
    EXPECT_EQ(recorder.events.back(), u"message DadosBancarios");
}

TEST(CargoOwnership, ReplacingANestedObjectHandsThePreviousOneBack)
{
    Pessoas::Pessoa pessoa;
    auto first = std::make_unique<Pessoas::DadosBancarios>();
    Pessoas::DadosBancarios* raw = first.get();
    // The setter returns the object it replaces, which is null the first time because the field
    // was empty.
    EXPECT_EQ(pessoa.setDadosBancarios(std::move(first)), nullptr);
    std::unique_ptr<Pessoas::DadosBancarios> previous = pessoa.setDadosBancarios(std::make_unique<Pessoas::DadosBancarios>());
    EXPECT_EQ(previous.get(), raw);
    // previous still owns the first object, so its address cannot have been reused and the
    // comparison is meaningful.
    EXPECT_NE(pessoa.DadosBancarios(), raw);
}

TEST(CargoOwnership, AVoyageReleasesItsSchedulesThenItsOwnObjects)
{
    Carga::Viagem viagem;
    viagem.setNavio(std::make_unique<Carga::Navio>());
    viagem.setPortoAtracacao(std::make_unique<Carga::Porto>());
    viagem.setTerminalAtracacao(std::make_unique<Carga::TerminalPorto>());
    Carga::ArrayOfSchedule schedules;
    for (int i = 0; i < 2; ++i) {
        // append returns access to the stored element, so the schedule can be filled in place
        // before the array is moved into the voyage.
        auto schedule = schedules.append(std::make_unique<Carga::Schedule>());
        schedule->setPortoAtracacao(std::make_unique<Carga::Porto>());
        schedule->setTerminalAtracacao(std::make_unique<Carga::TerminalPorto>());
    }
    viagem.setSchedules(std::move(schedules));
    Recorder recorder;
    releaseOwned(viagem, &recorder);
    // The array was set last but is released first. Inside it, each schedule follows its own port
    // and terminal.
    const std::vector<QString> expected = {
        "message Porto", "message TerminalPorto", "message Schedule", "message Porto", "message TerminalPorto", "message Schedule",
        "array Schedules", "message Navio", "message Porto", "message TerminalPorto"};
    EXPECT_EQ(recorder.events, expected);
    // Two schedules with three objects each, plus the voyage's own three, make 9. The tenth event
    // is the array, which has no address.
    EXPECT_EQ(std::set<const void*>(recorder.addresses.begin(), recorder.addresses.end()).size(), 9u);
}

TEST(CargoOwnership, AResultFreesItsPageAndThePageItsItems)
{
    namespace Dud = cargo::DUD_WebService;
    namespace WsCTe = cargo::Dominio_ObjetosDeValor_WebService_CTe;
    Dud::RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU retorno;
    auto pagina = std::make_unique<Dud::PaginacaoOfCTepIzbOyUQ>();
    WsCTe::ArrayOfCTe itens;
    itens.append(std::make_unique<WsCTe::CTe>());
    itens.append(std::make_unique<WsCTe::CTe>());
    pagina->setItens(std::move(itens));
    // A plain number owns nothing and leaves no event in the expected list.
    pagina->setNumeroTotalDeRegistro(2);
    retorno.setObjeto(std::move(pagina));
    Recorder recorder;
    releaseOwned(retorno, &recorder);
    EXPECT_EQ(recorder.events, (std::vector<QString>{"message CTe", "message CTe", "array Itens", "message PaginacaoOfCTepIzbOyUQ"}));
    EXPECT_EQ(retorno.Objeto(), nullptr);
}

TEST(CargoOwnership, TrailersNestWithoutFixedDepthAndAreFreedOnce)
{
    namespace Frota = cargo::Dominio_ObjetosDeValor_Embarcador_Frota;
    auto cavalo = std::make_unique<Frota::Veiculo>();
    Frota::Veiculo* level = cavalo.get();
    for (int i = 0; i < 20; ++i) {
        Frota::ArrayOfVeiculo reboques;
        // The pointer stays valid when the array is moved below, because the move transfers
        // ownership of the vehicle without relocating it.
        Frota::Veiculo* next = reboques.append(std::make_unique<Frota::Veiculo>());
        next->setModelo(std::make_unique<Frota::Modelo>());
        level->setReboques(std::move(reboques));
        level = next;
    }
    Recorder recorder;
    releaseOwned(*cavalo, &recorder);
    // The 20 array events have no address and are not in this count.
    EXPECT_EQ(recorder.addresses.size(), 40u); // twenty trailers, each with its model
    EXPECT_EQ(std::set<const void*>(recorder.addresses.begin(), recorder.addresses.end()).size(), 40u);
}

TEST(CargoOwnership, EveryFilledTypeIsDestroyedCleanly)
{
    // There is no expectation in this loop: outside the sanitizers it shows no more than that each
    // type can be created, filled and destroyed. It covers the ordinary destructor path, without a
    // listener.
    for (const auto& entry : services::cargoCatalog().types) {
        std::unique_ptr<Remotable> object = entry.descriptor->create();
        services::testing::fillAll(*object, {3, 3});
        object.reset(); // the sanitizers report any leak or double free
    }
}

} // namespace
