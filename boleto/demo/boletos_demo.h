#pragma once

#include "boleto/cobranca.h"

#include <QImage>
#include <QString>
#include <vector>

namespace boleto::demo {

// One slip for each of the 29 banks, with the numbers each bank's rules need, all due on
// 15/03/2026 for 1,234.56.
std::vector<TTitulo> titulosDemo();

// The symbol of a barcode on a white margin wide enough for a scanner to find its ends.
QImage imagemComMargem(const QString& codigoBarras);

// Writes boletos.txt (bank code, barcode and typeable line digits, tab-separated, one line a
// slip) and boleto-<bank>.png for each demo slip into `pasta`; returns the lines written.
QStringList escreveDemo(const QString& pasta);

} // namespace boleto::demo
