#include "runtime/library_lifecycle.h"

#include "forms/pesquisa_global.h"
#include "forms/pesquisa_global2.h"
#include "forms/pesquisa_global5.h"
#include "platform/format/format_settings.h"
#include "platform/format/number_conversion.h"
#include "platform/ui/application.h"
#include "platform/ui/messages.h"
#include "runtime/data_module.h"
#include "runtime/error_form.h"
#include "runtime/library_globals.h"
#include "runtime/session_routines.h"

#include <QApplication>

#include <stdexcept>

namespace quadrel {

namespace {
template <class T>
void freeGlobal(T*& global)
{
    T* object = global;
    global = nullptr;
    delete object;
}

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

void IniciaBiblioteca()
{
    auto& application = platform::ui::Application::instance();
    QWidget* owner = application.owner();
    F_PesquisaGlobal5 = new TF_PesquisaGlobal5(owner);
    F_PesquisaGlobal2 = new TF_PesquisaGlobal2(owner);
    F_PesquisaGlobal = new TF_PesquisaGlobal(owner);
    F_Erro = platform::ui::Form::create<TF_Erro>(owner);
    DataModule_Library = new TDataModule_Library(owner);
    platform::fmt::formatSettings().shortDateFormat = QStringLiteral("dd/mm/yyyy");
}

void DBSync(const QuadrelDatabaseHandle* handle)
{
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

    QString lines;
    ParametrosDaSessao(lines);

    database.detach();
    database.setParams(lines.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts));
    database.attach(*handle);

    const int language = platform::fmt::strToIntDef(database.paramValue(QStringLiteral("LANGUAGE")), 1);
    DataModule_Library->siLangDispatcher_Main.setActiveLanguage(language);
}

void LibExit()
{
    platform::ui::Application::instance().clearExceptionHandler();
    freeGlobal(F_PesquisaGlobal5);
    freeGlobal(F_PesquisaGlobal2);
    freeGlobal(F_PesquisaGlobal);
    freeGlobal(F_Erro);
    freeGlobal(DataModule_Library);
}

void FinalizaBiblioteca()
{
    // At process exit the host's QApplication may be gone already; widgets can no longer be
    // freed then, and the operating system takes the memory back.
    if (!QApplication::instance())
        return;
    LibExit();
    platform::ui::Application::instance().destroyOwnedObjects();
}

} // namespace quadrel
