#include "libraries/common/diagnostics.h"

#include "platform/db/sqlite/function_names.h"
#include "platform/format/format_settings.h"
#include "platform/soap/registry.h"
#include "platform/ui/application.h"
#include "platform/ui/guard.h"
#include "runtime/data_module.h"
#include "runtime/library_globals.h"
#include "runtime/library_lifecycle.h"
#include "runtime/session_routines.h"

#include <QStringList>
#include <stdexcept>
#include <string>
#include <vector>

namespace quadrel {

namespace {
struct ExtraQuery {
    QString prefix;
    std::function<QString(const QString&)> handler;
};

std::vector<ExtraQuery>& extraQueries()
{
    static std::vector<ExtraQuery> queries;
    return queries;
}

bool isSecret(const QString& name)
{
    return name.contains(QStringLiteral("PASSWORD"), Qt::CaseInsensitive);
}

QString answer(const QString& query)
{
    if (query == QLatin1String("language"))
        return DataModule_Library ? QString::number(DataModule_Library->siLangDispatcher_Main.activeLanguage()) : QString();
    if (query == QLatin1String("company"))
        return EmpresaCorrente().toString();
    if (query == QLatin1String("params")) {
        if (!DataModule_Library)
            return QString();
        QStringList names;
        for (const QString& line : DataModule_Library->Database1.params())
            names << line.section(QLatin1Char('='), 0, 0);
        return names.join(QLatin1Char(','));
    }
    if (query.startsWith(QLatin1String("param:"))) {
        const QString name = query.mid(6);
        if (isSecret(name))
            return QStringLiteral("(hidden)");
        return DataModule_Library ? DataModule_Library->Database1.paramValue(name) : QString();
    }
    if (query == QLatin1String("globals")) {
        return singleInstancesState();
    }
    if (query == QLatin1String("shortDateFormat"))
        return platform::fmt::formatSettings().shortDateFormat;
    if (query.startsWith(QLatin1String("shortDateFormat="))) {
        platform::fmt::formatSettings().shortDateFormat = query.mid(16);
        return platform::fmt::formatSettings().shortDateFormat;
    }
    // Identities of the library's own platform objects, to tell two loaded libraries apart.
    if (query == QLatin1String("application"))
        return QString::number(reinterpret_cast<quintptr>(&platform::ui::Application::instance()), 16);
    if (query == QLatin1String("applicationOwner"))
        return QString::number(reinterpret_cast<quintptr>(platform::ui::Application::instance().owner()), 16);
    if (query == QLatin1String("sqlFunctionPrefix"))
        return platform::db::sqlite::localFunctionPrefix();
    if (query == QLatin1String("soapRegistry"))
        return QString::number(reinterpret_cast<quintptr>(&platform::soap::registry()), 16);
    if (query == QLatin1String("exceptionHandler"))
        return platform::ui::Application::instance().hasExceptionHandler() ? QStringLiteral("set") : QStringLiteral("none");
    if (query.startsWith(QLatin1String("soapType:"))) {
        // "soapType:<namespace>|<xml name>": whether the type is registered.
        const QStringList parts = query.mid(9).split(QLatin1Char('|'));
        const auto& types = platform::soap::registry().types();
        const bool found = parts.size() == 2 && (types.findClass(parts[0], parts[1]) || types.findSimpleType(parts[0], parts[1]));
        return found ? QStringLiteral("registered") : QStringLiteral("unknown");
    }
    if (query.startsWith(QLatin1String("soapModule:"))) {
        // "soapModule:<module>": whether the binding module registered itself at load.
        return platform::soap::registry().moduleRegistered(query.mid(11)) ? QStringLiteral("registered")
                                                                          : QStringLiteral("unknown");
    }
    if (query.startsWith(QLatin1String("raise:"))) {
        const std::string text = query.mid(6).toStdString();
        platform::ui::guarded(nullptr, [&] { throw std::runtime_error(text); });
        return QStringLiteral("raised");
    }
    for (const ExtraQuery& extra : extraQueries())
        if (query.startsWith(extra.prefix))
            return extra.handler(query.mid(extra.prefix.size()));
    return QStringLiteral("unknown query");
}
} // namespace

void registerDiagnosticsQuery(const QString& prefix, std::function<QString(const QString& argument)> handler)
{
    extraQueries().push_back({prefix, std::move(handler)});
}

const char* diagnostics(const char* query)
{
    static std::string lastAnswer;
    try {
        lastAnswer = answer(QString::fromUtf8(query ? query : "")).toStdString();
    } catch (const std::exception& error) {
        lastAnswer = std::string("error: ") + error.what();
    }
    return lastAnswer.c_str();
}

} // namespace quadrel
