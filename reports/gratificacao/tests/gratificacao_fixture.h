/*
 * Lets tests run the gratification report statements and compare the result as plain text rows. A
 * test either reads the demo data as it stands or calls clearGratificacao and then
 * addSettlementDriver for each driver it needs, before it passes a statement and a filter to rows.
 * The inserts go through the inherited exec, while rows opens its own query by database name, so
 * both have to reach the same database.
 */
#pragma once

#include "platform/db/query.h"
#include "platform/format/datetime.h"
#include "reports/gratificacao/gratificacao_filtros.h"
#include "runtime/tests/runtime_fixture.h"

#include <QStringList>
#include <vector>

// The runtime on a fresh sample database with the gratification demo data.
class GratificacaoFixture : public RuntimeFixture {
protected:
    using Filtros = quadrel::gratificacao::Filtros;

    // November 2026, every company, settlement and driver.
    static Filtros novembro()
    {
        Filtros filtros;
        filtros.dataInicio = platform::fmt::DateTime::fromDate(2026, 11, 1);
        filtros.dataFim = platform::fmt::DateTime::fromDate(2026, 11, 30);
        return filtros;
    }

    // Runs a report statement and returns the chosen columns of every row as text
    // (numbers without trailing zeros, nulls as "").
    static std::vector<QStringList> rows(const QStringList& sql, const Filtros& filtros, const QStringList& columns)
    {
        platform::db::Query query;
        query.setDatabaseName(QStringLiteral("Data_Base"));
        query.setSql(sql);
        // The filter values belong to the statement's parameters, so they are bound after setSql
        // and before open.
        quadrel::gratificacao::bindFiltros(query, filtros);
        query.open();
        std::vector<QStringList> result;
        for (; !query.eof(); query.next()) {
            QStringList row;
            for (const QString& column : columns) {
                const platform::db::Field field = query.fieldByName(column);
                const QVariant value = field.value();
                // Null is tested before the type, so a null amount gives "" and not "0". A double
                // keeps 12 significant digits: 20500.0 becomes "20500", but a longer amount would
                // be rounded.
                if (field.isNull())
                    row << QString();
                else if (value.typeId() == QMetaType::Double)
                    row << QString::number(value.toDouble(), 'g', 12);
                else
                    row << value.toString();
            }
            result.push_back(row);
        }
        return result;
    }

    // Empties the gratification tables, for a fixture of a test's own.
    void clearGratificacao()
    {
        // Rows that refer to others go first: trip links, settlement drivers, settlements, then
        // vehicles, CT-es and trips. Employees and entities stay, so driver 501 can be used
        // straight after.
        for (const char* table : {"tolva_fis.apuracao_gratificacao_viagens", "tolva_fis.apuracao_gratificacaomotorista",
                                  "tolva_fis.apuracao_gratificacao", "tolva_fis.cte_veiculo", "tolva_fis.cte",
                                  "tolva_fis.cte_viagem"})
            exec(QStringLiteral("delete from %1").arg(QLatin1String(table)));
    }

    // One settlement driver with its trips, each trip on a CT-e of its own carried by `equipamento`.
    void addSettlementDriver(int apuracao, int agm, int motorista, int categoria, double bruto, double gratificacao,
                             const std::vector<std::pair<int, double>>& tripsAndFreight, int equipamento = 101)
    {
        // A second driver of the same settlement keeps the row already there. The dates equal the
        // bounds of novembro(), so the default filter finds it.
        exec(QStringLiteral("insert or ignore into tolva_fis.apuracao_gratificacao values (%1, 1, '2026-11-01 00:00:00', '2026-11-30 00:00:00', null)")
                 .arg(apuracao));
        exec(QStringLiteral("insert into tolva_fis.apuracao_gratificacaomotorista values (%1, %2, %3, %4, %5, %6)")
                 .arg(agm).arg(apuracao).arg(motorista).arg(categoria).arg(bruto).arg(gratificacao));
        for (const auto& [trip, freight] : tripsAndFreight) {
            exec(QStringLiteral("insert into tolva_fis.cte_viagem values (%1, '2026-11-10 00:00:00', '2026-11-12 00:00:00', %2)").arg(trip).arg(equipamento));
            exec(QStringLiteral("insert into tolva_fis.cte (id_cte, codigo_empresa, numero_documento, tomador_papel, remetente_id_entidade) "
                                "values (%1, 1, %1, 0, 1)").arg(trip));
            exec(QStringLiteral("insert into tolva_fis.cte_veiculo values (%1, %1, %2)").arg(trip).arg(equipamento));
            // One arg call fills every %1, so the trip number serves as several ids at once and
            // must not repeat between calls.
            exec(QStringLiteral("insert into tolva_fis.apuracao_gratificacao_viagens values (%1, %2, %1, %1, %3)")
                     .arg(trip).arg(agm).arg(freight));
        }
    }
};
