/*
 * Fills tolva_fis with repeatable November 2026 trips in one transaction. Connection owns the
 * SQLite handle and turns SQL errors into exceptions, while Random draws amounts, days and
 * vehicles from the seed. Settlements, drivers and trips are nested loops that share one running
 * trip counter, and that counter ends all three. An exception before COMMIT closes the connection
 * with the transaction open, so SQLite rolls back and the old rows stay.
 */
#include "gratificacao_generator.h"

#include <QDir>
#include <QFileInfo>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <string>

namespace quadrel::gratificacao::bench {

namespace {

struct Connection {
    sqlite3* db = nullptr;
    // Closing a null handle is harmless, and sqlite3_open normally leaves a handle even when it
    // fails, so a failed open is released here too.
    ~Connection() { sqlite3_close(db); }

    void exec(const std::string& sql)
    {
        char* error = nullptr;
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string message = error ? error : "unknown error";
            sqlite3_free(error);
            throw std::runtime_error("generator: " + message);
        }
    }
};

// A small linear congruential generator: the data must not depend on the library's rand().
struct Random {
    unsigned state;
    unsigned next(unsigned bound)
    {
        // The recurrence relies on unsigned wrap-around. The low bits of such a generator repeat
        // quickly, so eight are dropped before the remainder: from state 0, next(5) reaches
        // 1013904223, shifts it to 3960563 and returns 3. The bound must not be 0.
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % bound;
    }
};

} // namespace

void geraViagens(const QString& mainFile, int trips, unsigned seed)
{
    Connection c;
    if (sqlite3_open(mainFile.toUtf8().constData(), &c.db) != SQLITE_OK)
        throw std::runtime_error("generator: cannot open " + mainFile.toStdString());
    const QDir folder = QFileInfo(mainFile).absoluteDir();
    for (const char* schema : {"tolva", "tolva_fis", "tolva_ven", "tolva_fro", "tolva_rh", "tolva_fin"})
        c.exec("ATTACH DATABASE '" + folder.filePath(QString::fromLatin1(schema) + ".db").toStdString() + "' AS " + schema);
    // These come before BEGIN because SQLite refuses to change synchronous inside a transaction.
    c.exec("PRAGMA tolva_fis.synchronous = OFF; PRAGMA tolva_fis.journal_mode = MEMORY");
    c.exec("BEGIN");
    for (const char* table : {"apuracao_gratificacao_viagens", "apuracao_gratificacaomotorista", "apuracao_gratificacao",
                              "cte_veiculo", "cte", "cte_viagem"})
        c.exec(std::string("DELETE FROM tolva_fis.") + table);

    const int drivers[] = {501, 502, 503, 504, 505};
    const int tractors[] = {101, 103, 105, 106};
    const int trailers[] = {102, 104, 107};
    Random random{seed};
    const int tripsPerDriver = 20;
    const int driversPerSettlement = 5;
    int trip = 0;
    int agm = 0;
    // With 130 trips, settlement 1 takes 100 (5 drivers of 20) and settlement 2 the other 30: 20
    // for driver 503 and 10 for 504. With zero trips the tables are just emptied.
    for (int settlement = 1; trip < trips; ++settlement) {
        c.exec("INSERT INTO tolva_fis.apuracao_gratificacao VALUES (" + std::to_string(settlement) + ", "
               + std::to_string(1 + settlement % 3) + ", '2026-11-01 00:00:00', '2026-11-30 00:00:00', NULL)");
        for (int d = 0; d < driversPerSettlement && trip < trips; ++d) {
            ++agm;
            const int driver = drivers[(settlement + d) % 5];
            double freight = 0;
            std::string trips_sql;
            for (int t = 0; t < tripsPerDriver && trip < trips; ++t) {
                ++trip;
                const double value = 1000 + random.next(20000);
                freight += value;
                const std::string id = std::to_string(trip);
                // Days run from 10 to 28, so they need no zero padding and stay inside the
                // settlement's period.
                const std::string day = std::to_string(10 + random.next(19));
                const std::string date = "'2026-11-" + day + " 00:00:00'";
                c.exec("INSERT INTO tolva_fis.cte_viagem VALUES (" + id + ", " + date + ", '2026-11-" + day
                       + " 18:00:00', 101)");
                c.exec("INSERT INTO tolva_fis.cte VALUES (" + id + ", 1, " + id + ", " + date + ", " + date + ", " + date
                       + ", 'Carne bovina resfriada', " + std::to_string(random.next(5))
                       + ", 1, 5, 3, 4, 2, 6, " + std::to_string(1 + random.next(5)) + ", " + std::to_string(1 + random.next(5)) + ")");
                // Trip n takes ids 2n and 2n+1, so trip 1 gets 2 and 3, trip 2 gets 4 and 5, and
                // none clash.
                c.exec("INSERT INTO tolva_fis.cte_veiculo VALUES (" + std::to_string(2 * trip) + ", " + id + ", "
                       + std::to_string(trailers[random.next(3)]) + "), (" + std::to_string(2 * trip + 1) + ", " + id + ", "
                       + std::to_string(tractors[random.next(4)]) + ")");
                trips_sql += (trips_sql.empty() ? "" : ", ") + std::string("(") + id + ", " + std::to_string(agm) + ", " + id
                             + ", " + id + ", " + std::to_string(value) + ")";
            }
            // Written after the driver's trips because it stores their summed freight and 2% of
            // that sum.
            c.exec("INSERT INTO tolva_fis.apuracao_gratificacaomotorista VALUES (" + std::to_string(agm) + ", "
                   + std::to_string(settlement) + ", " + std::to_string(driver) + ", " + std::to_string(1 + d % 3) + ", "
                   + std::to_string(freight) + ", " + std::to_string(freight * 0.02) + ")");
            // The loop conditions give each driver at least one trip, so the VALUES list is not
            // empty.
            c.exec("INSERT INTO tolva_fis.apuracao_gratificacao_viagens VALUES " + trips_sql);
        }
    }
    c.exec("COMMIT");
}

} // namespace quadrel::gratificacao::bench
