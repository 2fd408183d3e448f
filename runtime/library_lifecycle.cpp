/*
 * Drives the library from load to unload. CarregaBiblioteca runs the initialization and keeps its
 * error in loadError; IniciaBiblioteca keeps the instance lists in libraryInstances, which LibExit
 * and singleInstancesState walk later. DBSync needs a completed start and a live data module, so
 * it belongs after these two and before LibExit. FinalizaBiblioteca goes through LibExit again and
 * then frees what the owner still holds.
 */
#include "runtime/library_lifecycle.h"

#include "platform/format/format_settings.h"
#include "platform/format/number_conversion.h"
#include "platform/ui/application.h"
#include "platform/ui/messages.h"
#include "runtime/data_module.h"
#include "runtime/error_form.h"
#include "runtime/library_globals.h"
#include "runtime/session_routines.h"

#include <QApplication>
#include <QStringList>
#include <stdexcept>

namespace quadrel {

namespace {
// The lists the start-up block was given.
const LibraryInstances* libraryInstances = nullptr;
// What stopped the library's initialization.
QString loadError;

void routeToErrorForm(QObject* sender, const std::exception& error)
{
    // LibExit clears the handler before the form goes, and the global is checked
    // so that nothing can reach a freed form.
    if (F_Erro)
        F_Erro->Translate(sender, error);
    else
        platform::ui::showMessage(QString::fromUtf8(error.what()));
}
} // namespace

void CarregaBiblioteca(const std::function<void()>& inicializa)
{
    try {
        inicializa();
    } catch (const std::exception& error) {
        loadError = QString::fromUtf8(error.what());
    } catch (...) {
        // The text must not be empty, because an empty loadError reads as a completed start.
        loadError = QStringLiteral("an unknown error");
    }
}

QString ErroDeCarga()
{
    return loadError;
}

void IniciaBiblioteca(const LibraryInstances& instances)
{
    // Kept before the first create, so that if one throws, LibExit can still release the listed
    // objects already made.
    libraryInstances = &instances;
    QWidget* owner = platform::ui::Application::instance().owner();
    for (const SingleInstance& instance : instances.creation)
        instance.create(owner);
    platform::fmt::formatSettings().shortDateFormat = QStringLiteral("dd/mm/yyyy");
}

void DBSync(const QuadrelDatabaseHandle* handle)
{
    // Tested before the data module: a failed start can leave that global null too, and the
    // message would then blame LibExit.
    if (!loadError.isEmpty())
        throw std::runtime_error("DBSync: the library could not start: " + loadError.toStdString());
    if (!handle)
        throw std::invalid_argument("DBSync: no database handle was given");
    if (!DataModule_Library)
        throw std::logic_error("DBSync: the library has been finished by LibExit");

    auto& application = platform::ui::Application::instance();
    application.createHandle();
    application.setExceptionHandler(&routeToErrorForm);

    platform::db::Database& database = DataModule_Library->Database1;
    database.close();
    database.attach(*handle);

    // The parameters are read through the session just attached, so they come too late for that
    // attach; hence the detach and second attach.
    QString lines;
    ParametrosDaSessao(lines);

    database.detach();
    database.setParams(lines.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts));
    database.attach(*handle);

    // A hand-over line "LANGUAGE=2" gives 2; text that is no number gives 1.
    const int language = platform::fmt::strToIntDef(database.paramValue(QStringLiteral("LANGUAGE")), 1);
    DataModule_Library->siLangDispatcher_Main.setActiveLanguage(language);
}

void LibExit()
{
    platform::ui::Application::instance().clearExceptionHandler();
    if (!libraryInstances)
        return;
    // For a global already cleared, freeGlobal deletes a null pointer, which does nothing.
    for (const SingleInstance& instance : libraryInstances->release)
        instance.release();
}

QString singleInstancesState()
{
    QStringList state;
    if (libraryInstances)
        for (const SingleInstance& instance : libraryInstances->creation)
            state << QStringLiteral("%1=%2").arg(QLatin1String(instance.global), instance.alive() ? "set" : "nil");
    return state.join(QLatin1Char(','));
}

void FinalizaBiblioteca()
{
    // At process exit the host's QApplication may be gone already; widgets can no longer be
    // freed then, and the operating system takes the memory back.
    if (!QApplication::instance())
        return;
    // Goes first, so that the listed globals are null before the owner destroys the rest.
    LibExit();
    platform::ui::Application::instance().destroyOwnedObjects();
}

} // namespace quadrel
