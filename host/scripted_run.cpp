#include "host/scripted_run.h"

#include "host/espelho_demo.h"
#include "host/host_session.h"
#include "host/modal_answerer.h"
#include "host/plugin_library.h"

#include <QDir>
#include <QFileInfo>
#include <memory>

namespace host {

int runScripted(const HostOptions& options, const std::function<void(const QString&)>& say, const EspelhoSource& espelhos)
{
    SampleDatabase sample(options.databaseFolder);
    HostSession session(sample);
    say(QStringLiteral("database: %1").arg(sample.mainFile()));

    session.setCurrentCompany(options.company);
    session.writeSessionParameters(HostSession::defaultParameters(sample, options.language, options.company));
    say(QStringLiteral("session rows written: %1").arg(session.countSessionRows(QStringLiteral("*BDE*"))));

    ModalAnswerer answerer;
    auto library = std::make_unique<PluginLibrary>(options.libraryPath);
    say(QStringLiteral("loaded: %1").arg(options.libraryPath));

    auto handle = session.handle();
    library->dbSync(handle);
    say(QStringLiteral("DBSync done: language %1, session rows left %2")
            .arg(library->diagnostics(QStringLiteral("language")))
            .arg(session.countSessionRows(QStringLiteral("*BDE*"))));
    say(QStringLiteral("current company: %1").arg(library->diagnostics(QStringLiteral("company"))));

    library->diagnostics(QStringLiteral("raise:no such table: TOLVA.NOTA_FISCAL_DEMO"));
    for (const QString& seen : answerer.takeSeen())
        say(QStringLiteral("error form shown: %1").arg(seen));

    // The gratification report of the demo month, through the real form, into PDF files
    // next to the sample database.
    const QDir out = QFileInfo(sample.folder()).absoluteDir();
    for (const char* mode : {"analitico", "sintetico"}) {
        const QString pdf = out.filePath(QStringLiteral("gratificacao-%1.pdf").arg(QLatin1String(mode)));
        say(QStringLiteral("gratificacao %1: %2")
                .arg(QLatin1String(mode), library->diagnostics(QStringLiteral("demo:gratificacao:%1:%2").arg(QLatin1String(mode), pdf))));
        for (const QString& seen : answerer.takeSeen())
            say(QStringLiteral("message shown: %1").arg(seen));
    }

    // The invoice mirrors of the demo invoices, as text grids and PDF files.
    const EspelhoResolver entrada = espelhos(session);
    for (const EspelhoDemo& demo : espelhosDemo()) {
        const auto jobs = imprimeEspelhoDemo(session, demo, entrada(demo.exportacao));
        gravaEspelho(jobs, out.absolutePath(), demo.firma);
        int paginas = 0;
        for (const auto& job : jobs)
            paginas += int(job.pages.size());
        say(QStringLiteral("espelho %1: %2 página(s) em %3").arg(demo.firma).arg(paginas)
                .arg(out.filePath(QStringLiteral("espelho-%1.txt").arg(demo.firma))));
    }

    library->libExit();
    say(QStringLiteral("LibExit done: %1").arg(library->diagnostics(QStringLiteral("globals"))));
    library.reset();
    say(QStringLiteral("unloaded"));
    return 0;
}

} // namespace host
