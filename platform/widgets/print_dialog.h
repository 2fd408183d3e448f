#pragma once

class QPrinter;
class QWidget;

namespace platform::widgets {

// Asks the user for a printer and a page range out of pageCount pages; false when cancelled.
// The range chosen is left in the printer (0 for either bound when the user chose every page).
bool askForPrinter(QPrinter& printer, int pageCount, QWidget* parent);

} // namespace platform::widgets
