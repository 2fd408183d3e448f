// The stand-in host: opens the sample database, writes the session rows, loads a
// plug-in library, hands it the session and calls its exports, the way the
// business application does.
#include "host/host_session.h"
#include "host/host_window.h"
#include "host/scripted_run.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <cstdio>
#include <memory>

// Returns the scripted pass's own result, the event loop's exit code, or 1 when a standard
// exception gets out of either path.
int main(int argc, char** argv)
{
    // Must exist before any widget, and before the parser handles the command line.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quadrel-host"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Stand-in host for the Quadrel plug-in libraries"));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("database"), QStringLiteral("Folder of the sample database."), QStringLiteral("folder"),
                      QDir::current().filePath(QStringLiteral("out/sample"))});
    parser.addOption({QStringLiteral("library"), QStringLiteral("Plug-in library to load (may be given more than once)."),
                      QStringLiteral("path")});
    parser.addOption({QStringLiteral("language"), QStringLiteral("Interface language: 1, 2 or 3."), QStringLiteral("n"), QStringLiteral("1")});
    parser.addOption({QStringLiteral("company"), QStringLiteral("Current company of the session."), QStringLiteral("code"), QStringLiteral("1")});
    parser.addOption({QStringLiteral("scripted"), QStringLiteral("Run the scripted pass without a person at the screen.")});
    // Ends the program by itself for the help option or an unknown option, so the code below sees
    // only options it knows.
    parser.process(app);

    host::HostOptions options;
    options.databaseFolder = parser.value(QStringLiteral("database"));
    // Keeps the order of the command line; without the option the list is empty and no plug-in is
    // loaded.
    options.libraryPaths = parser.values(QStringLiteral("library"));
    // Text that is not a whole number becomes 0 here, and so does the company below; neither is
    // checked against a range.
    options.language = parser.value(QStringLiteral("language")).toInt();
    options.company = parser.value(QStringLiteral("company")).toInt();

    // Covers building the window too, where opening the database or loading a library can throw.
    try {
        if (parser.isSet(QStringLiteral("scripted")))
            return host::runScripted(options, [](const QString& line) { std::printf("%s\n", qPrintable(line)); });
        host::HostWindow window(options);
        window.show();
        return app.exec();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quadrel-host: %s\n", error.what());
        return 1;
    }
}
