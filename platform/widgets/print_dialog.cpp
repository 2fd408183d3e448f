/*
 * Runs the print dialog modally on the caller's printer, with page ranges enabled.
 */
#include "platform/widgets/print_dialog.h"

#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

namespace platform::widgets {

bool askForPrinter(QPrinter& printer, int pageCount, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    // A pageCount of 0 gives the range 1 to 1, so the upper bound stays at or above the lower.
    dialog.setMinMax(1, std::max(1, pageCount));
    return dialog.exec() == QDialog::Accepted;
}

} // namespace platform::widgets
