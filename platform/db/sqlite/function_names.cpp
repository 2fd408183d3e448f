#include "platform/db/sqlite/function_names.h"

#include <QtGlobal>

namespace platform::db::sqlite {

namespace {
// Its address differs in every copy of this file that is loaded.
const char copyAnchor = 0;
const QLatin1String SharedPrefix("quadrel_");
} // namespace

// Built on each call: the unload of a library tears down its statics before its application
// object, whose last database connection still needs the names to withdraw its functions.
QString localFunctionPrefix()
{
    return SharedPrefix + QString::number(reinterpret_cast<quintptr>(&copyAnchor), 36) + QLatin1Char('_');
}

QString localFunctionName(const QString& sharedName)
{
    if (!sharedName.startsWith(SharedPrefix))
        return sharedName;
    return localFunctionPrefix() + sharedName.mid(SharedPrefix.size());
}

} // namespace platform::db::sqlite
