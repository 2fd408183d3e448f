/*
 * Copies one set of report filters into a query's named parameters, so that both report queries
 * are bound alike.
 */
#include "reports/gratificacao/gratificacao_filtros.h"

#include "platform/db/query.h"

namespace quadrel::gratificacao {

void bindFiltros(platform::db::Query& query, const Filtros& filtros)
{
    // The query must declare all five names. A code of 0 is bound as 0 and not as null, so the SQL
    // itself has to treat it as "all".
    query.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(filtros.codigoEmpresa);
    query.paramByName(QStringLiteral("DATA_INICIO")).setAsDateTime(filtros.dataInicio);
    query.paramByName(QStringLiteral("DATA_FIM")).setAsDateTime(filtros.dataFim);
    query.paramByName(QStringLiteral("CODIGO_MOTORISTA")).setAsFloat(filtros.codigoMotorista);
    query.paramByName(QStringLiteral("APURACAO_GRATIFICACAO")).setAsFloat(filtros.apuracao);
}

} // namespace quadrel::gratificacao
