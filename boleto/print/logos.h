#pragma once

#include <QImage>
#include <QString>

namespace boleto::impressao {

// The bank logos of the slip layouts, drawn by the package itself: the bank's name in its
// colours, sized for the name box of a slip header (136 × 33 pixels at 96 per inch).
QImage logoBanco(const QString& logo);

} // namespace boleto::impressao
