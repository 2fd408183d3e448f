// The five invoice-mirror entry points. Each receives a reference to the host's
// variable that holds its invoice-mirror window and passes it on to the firm's layout.
#include "libraries/common/export_macro.h"
#include "mirror/impressao_espelho.h"

#include "mirror/mirror_exports.inc"
