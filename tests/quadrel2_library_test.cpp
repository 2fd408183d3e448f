// The second library as the host sees it, alone and beside the first one.
#include "platform/db/sqlite/function_names.h"
#include "tests/library_fixture.h"

#include <QApplication>
#include <QWidget>
#include <sqlite3.h>

namespace {

// The library's window of that name, wherever the library's application object keeps it.
QWidget* libraryWidget(const QString& name, bool visibleOnly = false)
{
    for (QWidget* widget : QApplication::allWidgets())
        if (widget->objectName() == name && (!visibleOnly || widget->isVisible()))
            return widget;
    return nullptr;
}

class Quadrel2Library : public LibraryFixture {
protected:
    Quadrel2Library() : LibraryFixture(QUADREL2_LIBRARY_PATH) {}
};

TEST_F(Quadrel2Library, StartUpCreatesItsDialogsInItsOwnOrder)
{
    EXPECT_EQ(ask("shortDateFormat"), "dd/mm/yyyy");
    EXPECT_EQ(ask("globals"), "F_PesquisaGlobal=set,F_PesquisaGlobal2=set,F_PesquisaGlobal5=set,"
                              "F_PesquisaGlobal5Report=set,F_Erro=set,DataModule_Library=set");
    const QString ns = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Carga";
    EXPECT_EQ(ask("soapType:" + ns + "|ModeloVeicular"), "registered");
}

// Of the other providers' bindings the second library carries the cargo insurance only.
TEST_F(Quadrel2Library, RegistersTheCargoModulesAndTheCargoInsuranceBinding)
{
    for (const char* module : {"U_AverbacaoSeguroATM", "WSCargas", "WSNFe", "WSCTe", "WSMDFe"})
        EXPECT_EQ(ask(QStringLiteral("soapModule:") + module), "registered") << module;
    for (const char* module : {"WS_CEP", "WS_MDE", "ApisulLogProd", "ApisulLog", "U_RoterizacaoVisilogWS", "WSIntegracaoRavex",
                               "WSIntegracaoSafeTrace", "InvoiceCareServices1", "WS_PamCard"})
        EXPECT_EQ(ask(QStringLiteral("soapModule:") + module), "unknown") << module;
}

TEST_F(Quadrel2Library, DBSyncAttachesToTheHostSession)
{
    session_.setCurrentCompany(2);
    session_.writeSessionRow("*BDE*LANGUAGE", "3", 1);
    dbSync();
    EXPECT_EQ(ask("language"), "3");
    EXPECT_EQ(ask("company"), "2");
    EXPECT_EQ(ask("exceptionHandler"), "set");
    EXPECT_EQ(session_.countSessionRows("*BDE*"), 0);
}

TEST_F(Quadrel2Library, TheReportShowsModalAndNonModal)
{
    dbSync();
    library_->callReport("Ex_F_RConferenciaInventario", false);
    QWidget* form = libraryWidget("F_RConferenciaInventario", true);
    ASSERT_NE(form, nullptr) << "a non-modal call returns with the window open";
    EXPECT_EQ(form->windowTitle(), "Relatório de Conferência de Inventário");
    form->close();

    // The host's answerer closes the modal window; the call returns after it.
    library_->callReport("Ex_F_RConferenciaInventario", true);
    const QStringList seen = answerer_.takeSeen();
    ASSERT_EQ(seen.size(), 1);
    EXPECT_TRUE(seen[0].startsWith("F_RConferenciaInventario [Relatório de Conferência de Inventário]")) << seen[0].toStdString();
}

TEST_F(Quadrel2Library, TheMultiSelectionDialogOutlivesLibExitAndGoesWithTheUnload)
{
    dbSync();
    library_->libExit();
    EXPECT_EQ(ask("globals"), "F_PesquisaGlobal=nil,F_PesquisaGlobal2=nil,F_PesquisaGlobal5=nil,"
                              "F_PesquisaGlobal5Report=set,F_Erro=nil,DataModule_Library=nil");
    EXPECT_NE(libraryWidget("F_PesquisaGlobal5Report"), nullptr);
    EXPECT_EQ(libraryWidget("F_PesquisaGlobal5"), nullptr);
    library_.reset();
    EXPECT_EQ(libraryWidget("F_PesquisaGlobal5Report"), nullptr);
}

// What the five entry points print is checked with the mirror layouts; here, that the
// library carries them under the names the host binds.
TEST_F(Quadrel2Library, CarriesTheFiveInvoiceMirrorEntryPoints)
{
    for (const char* entry : {"ex_impressao_nota_espelho_cordalis", "ex_impressao_nota_espelho_pradomar",
                              "ex_impressaonotaespelhotesqui", "ex_impressao_nota_espelho_lumbrid",
                              "ex_impressao_nota_espelho_ravessa"})
        EXPECT_TRUE(library_->hasExport(entry)) << entry;
}

// Both libraries in one host: each keeps its own application object, format settings,
// SOAP registries and SQL functions.
TEST_F(Quadrel2Library, BesideTheFirstLibraryEachKeepsItsOwnPlatform)
{
    host::PluginLibrary first(QString::fromUtf8(QUADREL_LIBRARY_PATH));
    session_.setCurrentCompany(2);
    auto handle = session_.handle();
    session_.writeSessionRow("*BDE*LANGUAGE", "2", 1);
    first.dbSync(handle);
    dbSync();

    for (const char* identity : {"application", "applicationOwner", "soapRegistry", "sqlFunctionPrefix"})
        EXPECT_NE(first.diagnostics(identity), ask(identity)) << identity;
    EXPECT_NE(ask("sqlFunctionPrefix"), platform::db::sqlite::localFunctionPrefix()) << "nor the host's";

    EXPECT_EQ(ask("shortDateFormat=yyyy-mm-dd"), "yyyy-mm-dd");
    EXPECT_EQ(first.diagnostics("shortDateFormat"), "dd/mm/yyyy");
    EXPECT_EQ(first.diagnostics("language"), "2");
    EXPECT_EQ(ask("language"), "1");

    // The first library goes; the second still runs its statements on the shared connection.
    first.libExit();
    EXPECT_EQ(ask("company"), "2");
    EXPECT_EQ(ask("globals").count("=set"), 6);
}

} // namespace

// A host whose connection carries no functions of its own, as a real one: each library
// registers its own, and one library leaving takes none of the other's along.
TEST(Quadrel2LibraryOnAPlainConnection, EachLibraryKeepsItsOwnSqlFunctions)
{
    QTemporaryDir temp;
    host::SampleDatabase sample(temp.path());
    host::HostSession session(sample); // creates the sample and the session rows' tables
    session.setCurrentCompany(3);
    sqlite3* plain = nullptr;
    ASSERT_EQ(sqlite3_open(sample.mainFile().toUtf8().constData(), &plain), SQLITE_OK);

    auto first = std::make_unique<host::PluginLibrary>(QString::fromUtf8(QUADREL_LIBRARY_PATH));
    host::PluginLibrary second(QString::fromUtf8(QUADREL2_LIBRARY_PATH));
    QuadrelDatabaseHandle handle{"sqlite", plain, "Default"};
    first->dbSync(handle);
    second.dbSync(handle);
    EXPECT_EQ(first->diagnostics("company"), "0") << "no company set on this connection";
    EXPECT_EQ(second.diagnostics("company"), "0");

    first->libExit();
    first.reset();
    EXPECT_EQ(second.diagnostics("company"), "0");
    second.libExit();
    sqlite3_close(plain);
}
