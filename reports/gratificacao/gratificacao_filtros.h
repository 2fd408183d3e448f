#pragma once

#include "platform/format/datetime.h"

namespace platform::db {
class Query;
}

namespace quadrel::gratificacao {

// What the report is asked for; 0 in a code means all.
struct Filtros {
    double codigoEmpresa = 0;
    platform::fmt::DateTime dataInicio;
    platform::fmt::DateTime dataFim;
    double codigoMotorista = 0;
    double apuracao = 0;
};

// Binds the five parameters of both report queries.
void bindFiltros(platform::db::Query& query, const Filtros& filtros);

} // namespace quadrel::gratificacao
