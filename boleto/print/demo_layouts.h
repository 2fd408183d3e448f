#pragma once

#include "boleto/cobranca.h"
#include "boleto/print/layout_boleto.h"

#include <QStringList>

namespace boleto::impressao::demo {

// A demo slip for the layout: the demo slip of bank 237, 021, 104 or 399 (unregistered), with
// addresses, a place of payment and instructions, on one page: the payer's receipt, the
// registration form (where the layout has room for it) and the compensation form.
TTitulo tituloDemo(TipoLayout tipo);

// Writes boleto-<layout>.pdf and boleto-<layout>.png (page 1 at 100 pixels per inch) for each
// of the four layouts into `pasta`; returns the PDF paths.
QStringList escreveLayoutsDemo(const QString& pasta);

} // namespace boleto::impressao::demo
