// The stand-in host: opens the sample database, writes the session rows, loads a
// plug-in library, hands it the session and calls its exports, the way the
// business application does.
#include "host/espelho_em_processo.h"
#include "host/host_session.h"
#include "host/host_window.h"
#include "host/scripted_run.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quadrel-host"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Stand-in host for the Quadrel plug-in libraries"));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("database"), QStringLiteral("Folder of the sample database."), QStringLiteral("folder"),
                      QDir::current().filePath(QStringLiteral("out/sample"))});
    parser.addOption({QStringLiteral("library"), QStringLiteral("Plug-in library to load."), QStringLiteral("path")});
    parser.addOption({QStringLiteral("language"), QStringLiteral("Interface language: 1, 2 or 3."), QStringLiteral("n"), QStringLiteral("1")});
    parser.addOption({QStringLiteral("company"), QStringLiteral("Current company of the session."), QStringLiteral("code"), QStringLiteral("1")});
    parser.addOption({QStringLiteral("mirror-library"),
                      QStringLiteral("Plug-in library whose exports print the invoice mirrors; without it the layouts linked "
                                     "into this host print them."),
                      QStringLiteral("path")});
    parser.addOption({QStringLiteral("scripted"), QStringLiteral("Run the scripted pass without a person at the screen.")});
    parser.process(app);

    host::HostOptions options;
    options.databaseFolder = parser.value(QStringLiteral("database"));
    options.libraryPath = parser.value(QStringLiteral("library"));
    options.language = parser.value(QStringLiteral("language")).toInt();
    options.company = parser.value(QStringLiteral("company")).toInt();

    // Where the invoice-mirror entry points come from: a loaded library's exports, or the
    // layouts linked into this host.
    const QString mirrorLibrary = parser.value(QStringLiteral("mirror-library"));
    const host::EspelhoSource espelhos = [mirrorLibrary, &options](host::HostSession& session) -> host::EspelhoResolver {
        if (mirrorLibrary.isEmpty()) {
            auto layouts = std::make_shared<host::EspelhosEmProcesso>(session);
            return [layouts](const char* exportacao) { return layouts->entrada(exportacao); };
        }
        // LibExit before the unload, as the business application does.
        std::shared_ptr<host::PluginLibrary> library(new host::PluginLibrary(mirrorLibrary), [](host::PluginLibrary* loaded) {
            loaded->libExit();
            delete loaded;
        });
        session.writeSessionParameters(host::HostSession::defaultParameters(host::SampleDatabase(options.databaseFolder),
                                                                            options.language, options.company));
        auto handle = session.handle();
        library->dbSync(handle);
        return [library](const char* exportacao) { return library->resolveEspelho(exportacao); };
    };

    try {
        if (parser.isSet(QStringLiteral("scripted")))
            return host::runScripted(options, [](const QString& line) { std::printf("%s\n", qPrintable(line)); }, espelhos);
        host::HostWindow window(options, espelhos);
        window.show();
        return app.exec();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quadrel-host: %s\n", error.what());
        return 1;
    }
}
