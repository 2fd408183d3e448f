#pragma once

#include "boleto/print/layout_boleto.h"

#include <QStringList>

namespace boleto::impressao {

// Places every band and component of the layout's kind: the slip grid, captions, data labels
// with their design placeholders, logo images (hidden, without picture) and the barcode box.
void desenha(LayoutBoleto& layout);

// The logos the general layout carries, and the image that shows a logo in a band ("" when
// the band has none for it).
const QStringList& logosTBoleto();
QString nomeImagemLogo(const QString& logo, Banda banda);

} // namespace boleto::impressao
