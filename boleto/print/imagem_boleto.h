#pragma once

#include <QImage>
#include <QString>

namespace boleto {
class TTitulo;
}

namespace boleto::impressao {

// Page 1 of the general layout (whatever the slip's bank) at 192 pixels per inch (twice the
// layout's design unit, so the barcode scans), one bit per pixel.
QImage ImagemBoleto(TTitulo& titulo);
// The compensation form with its barcode, cut from the page that holds it at the place where
// the form starts, whichever optional parts print above it.
QImage ImagemFichaCompensacao(TTitulo& titulo);
// The three numbers (system decimal separator) added, as text in the general number format.
QString ModuloHsbc(const QString& valor1, const QString& valor2, const QString& valor3);

} // namespace boleto::impressao
