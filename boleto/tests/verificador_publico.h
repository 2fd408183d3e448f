#pragma once

// An independent check of a slip barcode and typeable line against the public rules of the
// Brazilian bank-slip standard, written apart from the package: the general check digit
// (modulo 11 over the other 43 digits, weights 2 to 9, results 0, 10 and 11 written as 1), the
// three field check digits of the typeable line (modulo 10, weights 2 and 1 from the right,
// digits of the products added) and the due-date factor read back to a date.
#include <QDate>
#include <QString>

namespace verificador {

// Empty when the barcode and line agree with the rules and with each other; otherwise what is wrong.
QString confere(const QString& codigoBarras, const QString& linhaDigitavel);

// The due date the barcode's factor stands for, in the 9000-day cycle that holds `referencia`
// (the factor counts days from 07/10/1997 and from 1000 on runs in cycles of 9000 days); an
// invalid date for the factor 0000 (no due date).
QDate vencimento(const QString& codigoBarras, const QDate& referencia);

} // namespace verificador
