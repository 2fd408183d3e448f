// The invoice-mirror exports called by the host across the library boundary: the window, its
// queries and its print component cross as the shared interface only, and an error of a
// layout comes back to the host.
#include "host/plugin_library.h"
#include "janela_de_teste.h"
#include "mirror_fixture.h"

namespace {

// Runs the invoice-mirror exports through a loaded plug-in library and checks them against the
// layouts linked into the test. The constructor hands the session's database handle to the library
// before any export is called, since the library's queries depend on it. The destructor calls
// libExit while both the library and the session still exist, because members and the base fixture
// are destroyed only after its body.
class MirrorExports : public MirrorFixture {
protected:
    MirrorExports()
        : library_(QStringLiteral(QUADREL_MIRROR_LIBRARY_PATH))
    {
        auto handle = session_.handle();
        library_.dbSync(handle);
    }
    ~MirrorExports() override { library_.libExit(); }

    host::PluginLibrary library_;
};

TEST_F(MirrorExports, EachExportPrintsAsTheLayoutItCalls)
{
    for (const host::EspelhoDemo& demo : host::espelhosDemo()) {
        gravacao_->clear();
        for (const host::ChamadaEspelho& chamada : demo.chamadas)
            imprime(library_.resolveEspelho(demo.exportacao), chamada.empresa, chamada.notas);
        // The log must be copied before the recording is cleared for the direct run.
        const QString viaBiblioteca = gravacao_->log();

        gravacao_->clear();
        // Both runs share one printer, so the page sizes are set back before the direct calls; a
        // size left over from the first run could make the logs differ.
        janela_.printer().setTamanhoQteLinhas(72);
        janela_.printer().setTamanhoQteColunas(170);
        janela_.printer().setTamanhoQteLPP(6);
        // Any firm not named here falls to the Ravessa layout, so a new demo firm needs its own
        // branch.
        const QuadrelEspelhoEntry local = demo.firma == "cordalis" ? &quadrel::espelho::ImprimeEspelhoCordalis
            : demo.firma == "pradomar"                             ? &quadrel::espelho::ImprimeEspelhoPradomar
            : demo.firma == "tesqui"                               ? &quadrel::espelho::ImprimeEspelhoTesqui
            : demo.firma == "lumbrid"                              ? &quadrel::espelho::ImprimeEspelhoLumbrid
                                                                   : &quadrel::espelho::ImprimeEspelhoRavessa;
        for (const host::ChamadaEspelho& chamada : demo.chamadas)
            imprime(local, chamada.empresa, chamada.notas);
        // Without this check, two runs that printed nothing would compare as equal.
        EXPECT_FALSE(viaBiblioteca.isEmpty());
        EXPECT_EQ(viaBiblioteca, gravacao_->log()) << demo.firma.toStdString();
        janela_.printer().setTamanhoQteLinhas(72);
        janela_.printer().setTamanhoQteColunas(170);
        janela_.printer().setTamanhoQteLPP(6);
    }
}

TEST_F(MirrorExports, AnErrorOfTheLayoutReachesTheHostWithTheJobClosed)
{
    JanelaDeTeste janela(janela_);
    // Hiding a field the layout reads makes it fail partway through.
    static_cast<ConsultaDeTeste&>(janela.Q_Imprime_Nota()).esconde(QStringLiteral("CEP_CLIENTE"));
    try {
        imprime(library_.resolveEspelho("ex_impressao_nota_espelho_ravessa"), 3, {3001}, &janela);
        FAIL() << "no error reached the host";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Field 'CEP_CLIENTE' not found");
    }
    EXPECT_FALSE(janela_.printer().Aberto());
    // One job without output shows that the error came after the job was opened but before
    // anything was printed.
    ASSERT_EQ(gravacao_->jobs().size(), 1u);
    EXPECT_FALSE(job().hasOutput());
}

} // namespace
