#pragma once

#include <QString>

namespace quadrel::gratificacao::bench {

// Fills the gratification tables of a sample database with `trips` settled trips:
// settlements of November 2026 for the three sample companies, 20 trips per settlement
// driver, a CT-e per trip carried by a trailer and a tractor unit. The same seed always
// gives the same data. Existing gratification rows are removed first.
void geraViagens(const QString& mainFile, int trips, unsigned seed = 20261101u);

} // namespace quadrel::gratificacao::bench
