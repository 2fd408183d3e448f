#include "host/scripted_run.h"

#include "host/espelho_demo.h"
#include "host/host_session.h"
#include "host/modal_answerer.h"
#include "host/plugin_library.h"
#include "platform/files/file_error.h"

#include <QDir>
#include <QFileInfo>
#include <memory>
#include <vector>

namespace host {

namespace {

void sayMessages(ModalAnswerer& answerer, const std::function<void(const QString&)>& say, const QString& what)
{
    for (const QString& seen : answerer.takeSeen())
        say(QStringLiteral("%1: %2").arg(what, seen));
}

// The reports of whichever library this is, through the real forms, into PDF files
// next to the sample database.
void runReports(PluginLibrary& library, const SampleDatabase& sample, ModalAnswerer& answerer,
                const std::function<void(const QString&)>& say)
{
    const QDir out = QFileInfo(sample.folder()).absoluteDir();
    if (library.hasExport("Ex_F_RFaturamentoBrutoGratificacaoMotorista")) {
        for (const char* mode : {"analitico", "sintetico"}) {
            const QString pdf = out.filePath(QStringLiteral("gratificacao-%1.pdf").arg(QLatin1String(mode)));
            say(QStringLiteral("gratificacao %1: %2")
                    .arg(QLatin1String(mode),
                         library.diagnostics(QStringLiteral("demo:gratificacao:%1:%2").arg(QLatin1String(mode), pdf))));
            sayMessages(answerer, say, QStringLiteral("message shown"));
        }
    }
    if (library.hasExport("Ex_F_RConferenciaInventario")) {
        // The report reads the sample counted-stock file, written again first; without it the
        // report is not run, and the run goes on.
        QString contagem;
        try {
            contagem = sample.countedStockDemoFile();
        } catch (const platform::files::FileError& error) {
            say(QStringLiteral("conferencia-inventario: not written: %1").arg(QString::fromStdString(error.what())));
        }
        if (!contagem.isEmpty()) {
            const QString pdf = out.filePath(QStringLiteral("conferencia-inventario.pdf"));
            say(QStringLiteral("conferencia-inventario: %1")
                    .arg(library.diagnostics(QStringLiteral("demo:conferencia:%1|%2").arg(contagem, pdf))));
            sayMessages(answerer, say, QStringLiteral("message shown"));
        }
    }
}

// The invoice mirrors of the demo invoices, through the library's entry points, as text
// grids and PDF files next to the sample database.
void runMirrors(PluginLibrary& library, HostSession& session, const SampleDatabase& sample,
                const std::function<void(const QString&)>& say)
{
    if (!library.hasExport("ex_impressao_nota_espelho_cordalis"))
        return;
    const QDir out = QFileInfo(sample.folder()).absoluteDir();
    for (const EspelhoDemo& demo : espelhosDemo()) {
        // An invoice the library refuses, or any error of a call, is told; the other calls print.
        const auto jobs = imprimeEspelhoDemo(session, demo, library.resolveEspelho(demo.exportacao), [&](const QString& erro) {
            say(QStringLiteral("espelho %1: not printed: %2").arg(demo.firma, erro));
        });
        try {
            gravaEspelho(jobs, out.absolutePath(), demo.firma);
        } catch (const platform::files::FileError& error) {
            say(QStringLiteral("espelho %1: not written: %2").arg(demo.firma, QString::fromStdString(error.what())));
            continue;
        }
        int paginas = 0;
        for (const auto& job : jobs)
            paginas += int(job.pages.size());
        say(QStringLiteral("espelho %1: %2 página(s) em %3")
                .arg(demo.firma)
                .arg(paginas)
                .arg(out.filePath(QStringLiteral("espelho-%1.txt").arg(demo.firma))));
    }
}

} // namespace

int runScripted(const HostOptions& options, const std::function<void(const QString&)>& say)
{
    SampleDatabase sample(options.databaseFolder);
    HostSession session(sample);
    say(QStringLiteral("database: %1").arg(sample.mainFile()));
    session.setCurrentCompany(options.company);

    ModalAnswerer answerer;
    // Both libraries may be loaded at once, each with its own application object.
    std::vector<std::unique_ptr<PluginLibrary>> libraries;
    for (const QString& path : options.libraryPaths) {
        libraries.push_back(std::make_unique<PluginLibrary>(path));
        say(QStringLiteral("loaded: %1").arg(path));
    }

    for (auto& library : libraries) {
        session.writeSessionParameters(HostSession::defaultParameters(sample, options.language, options.company));
        say(QStringLiteral("session rows written: %1").arg(session.countSessionRows(QStringLiteral("*BDE*"))));
        auto handle = session.handle();
        library->dbSync(handle);
        say(QStringLiteral("DBSync done (%1): language %2, session rows left %3")
                .arg(QFileInfo(library->path()).fileName(), library->diagnostics(QStringLiteral("language")))
                .arg(session.countSessionRows(QStringLiteral("*BDE*"))));
        say(QStringLiteral("current company: %1").arg(library->diagnostics(QStringLiteral("company"))));
    }

    if (!libraries.empty()) {
        libraries.front()->diagnostics(QStringLiteral("raise:no such table: TOLVA.NOTA_FISCAL_DEMO"));
        sayMessages(answerer, say, QStringLiteral("error form shown"));
    }
    for (auto& library : libraries) {
        runReports(*library, sample, answerer, say);
        runMirrors(*library, session, sample, say);
    }

    for (auto& library : libraries) {
        library->libExit();
        say(QStringLiteral("LibExit done (%1): %2")
                .arg(QFileInfo(library->path()).fileName(), library->diagnostics(QStringLiteral("globals"))));
    }
    libraries.clear();
    say(QStringLiteral("unloaded"));
    return 0;
}

} // namespace host
