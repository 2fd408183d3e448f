#pragma once

#include <QString>
#include <QStringList>

// The statements of the inventory-count report.
namespace quadrel::conferencia {

// Q_Empresa: the companies the user may work on, "(NN) legal name".
QStringList sqlEmpresas();

// The store-rooms of the company bound as :codigo_empresa, with their active flag.
QString sqlPesquisaAlmoxarifado();
// The families, and the groups of the family bound as :codigo_familia.
QString sqlPesquisaFamilia();
QString sqlPesquisaGrupo();

// Q_Relatorio: recorded stock at the base date beside the counted stock of the work table,
// by product, with the line, family and total differences. Parameters :data_base,
// :codigo_empresa, :codigo_almoxarifado, :codigo_familia, :codigo_grupo (0: every family or group).
QStringList sqlRelatorio();

} // namespace quadrel::conferencia
